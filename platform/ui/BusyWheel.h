#pragma once
// The busy wheel's widget: spokes that turn while the widget is shown. Its
// timer runs only while the widget is visible, so a hidden wheel costs nothing.
// A Qt widget: the main thread only.

#include <QWidget>

class QTimer;

namespace platform::detail {

class BusyWheel : public QWidget {
 public:
  explicit BusyWheel(QWidget* parent);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  static constexpr int kSpokes = 12;
  QTimer* timer_;
  int head_ = 0;  // the spoke drawn darkest
};

}  // namespace platform::detail
