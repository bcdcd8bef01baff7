/*
 * Gives the progress wheel a busy-wheel widget and only the properties that every control
 * declares.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/BusyWheel.h"

namespace platform {

const PropertyTable* ProgressWheel::DeclaredProperties() const {
  return DesktopUIControl::DeclaredProperties();
}

QWidget* ProgressWheel::MakeWidget(QWidget* parent) { return new detail::BusyWheel(parent); }

}  // namespace platform
