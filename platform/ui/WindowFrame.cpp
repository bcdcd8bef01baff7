#include "platform/ui/WindowFrame.h"

namespace platform::detail {

void WindowFrame::closeEvent(QCloseEvent* event) {
  // A copy: closing may let the owner go, which clears onClose.
  if (auto notify = onClose) notify();
  QMainWindow::closeEvent(event);
}

}  // namespace platform::detail
