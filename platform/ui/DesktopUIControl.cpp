#include "platform/ui/Controls.h"

#include <QWidget>

#include "platform/runtime/MainThread.h"
#include "platform/ui/DesktopWindow.h"
#include "platform/ui/PropertyFields.h"

namespace platform {

DesktopUIControl::~DesktopUIControl() {
  if (!widget_) return;
  // No signal of the widget reaches this control any more. The widget goes at
  // the event loop's next turn, which is safe from any thread and from inside
  // one of the widget's own handlers.
  QObject::disconnect(widget_, nullptr, nullptr, nullptr);
  widget_->deleteLater();
}

void DesktopUIControl::Constructor() {
  RequireMainThread("DesktopUIControl.Constructor");
  if (widget_) return;
  widget_ = MakeWidget(owner_ ? owner_->Content() : nullptr);
  // The window deletes the widgets of its content area with itself.
  QObject::connect(widget_, &QObject::destroyed, [this] { widget_ = nullptr; });
  Sync();
}

void DesktopUIControl::Enabled(bool enabled) {
  RequireMainThread("DesktopUIControl.Enabled");
  enabled_ = enabled;
  Sync();
}

void DesktopUIControl::Visible(bool visible) {
  RequireMainThread("DesktopUIControl.Visible");
  visible_ = visible;
  Sync();
}

void DesktopUIControl::Sync() {
  if (!widget_) return;
  RequireMainThread("Setting a control's property");
  widget_->setGeometry(static_cast<int>(left_), static_cast<int>(top_), static_cast<int>(width_),
                       static_cast<int>(height_));
  widget_->setEnabled(enabled_);
  const Variant tooltip = stored_.Get("Tooltip");
  widget_->setToolTip(tooltip.IsNull() ? QString() : QString::fromStdString(tooltip.StringValue()));
  // Outside a window the widget stays hidden rather than open a window of its own.
  widget_->setVisible(visible_ && widget_->parentWidget());
}

PropertyTable DesktopUIControl::CommonProperties() {
  using C = DesktopUIControl;
  using detail::Field;
  using detail::Kept;
  const auto sync = &C::Sync;
  const auto keep = [](const char* name, PropertyType type) { return Kept(name, type, &C::stored_); };
  return {
      keep("AllowAutoDeactivate", PropertyType::Boolean),
      {"Enabled", PropertyType::Boolean,
       [](Object& o, const Variant& v) { static_cast<C&>(o).Enabled(v.BooleanValue()); }},
      Field("Height", &C::height_, sync),
      keep("Index", PropertyType::Integer),
      keep("InitialParent", PropertyType::String),
      Field("Left", &C::left_, sync),
      keep("LockBottom", PropertyType::Boolean),
      keep("LockLeft", PropertyType::Boolean),
      keep("LockRight", PropertyType::Boolean),
      keep("LockTop", PropertyType::Boolean),
      Field("Name", &C::name_, sync),
      keep("TabIndex", PropertyType::Integer),
      keep("TabPanelIndex", PropertyType::Integer),
      keep("TabStop", PropertyType::Boolean),
      Kept("Tooltip", PropertyType::String, &C::stored_, sync),
      Field("Top", &C::top_, sync),
      keep("Transparent", PropertyType::Boolean),
      {"Visible", PropertyType::Boolean,
       [](Object& o, const Variant& v) { static_cast<C&>(o).Visible(v.BooleanValue()); }},
      Field("Width", &C::width_, sync),
  };
}

const PropertyTable* DesktopUIControl::DeclaredProperties() const {
  static const PropertyTable table = CommonProperties();
  return &table;
}

}  // namespace platform
