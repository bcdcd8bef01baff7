#pragma once
// The window's widgets: the top-level frame, which says when it closes however
// it is closed, and the content area, whose size hint is the content size the
// window declares, so that the frame fits around it. Qt widgets: the main
// thread only; onClose runs there.

#include <QMainWindow>
#include <functional>

namespace platform::detail {

class WindowFrame : public QMainWindow {
 public:
  std::function<void()> onClose;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

class ContentArea : public QWidget {
 public:
  using QWidget::QWidget;
  QSize hint;
  QSize sizeHint() const override { return hint; }
};

}  // namespace platform::detail
