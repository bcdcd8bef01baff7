/*
 * A push button's property changes land in caption_ or stored_ and then call Sync, which copies
 * the caption, the default flag and the font onto the QPushButton once it exists. Clicks raise the
 * Action event, and exceptions from the handler are reported instead of leaving the Qt slot.
 * Cancel, FontUnit and MacButtonStyle are only stored, so they can be read back but change nothing
 * shown.
 */
#include "platform/ui/Controls.h"

#include <QApplication>
#include <QPushButton>

#include "platform/runtime/MainThread.h"
#include "platform/runtime/Unhandled.h"
#include "platform/ui/PropertyFields.h"

namespace platform {
namespace {

// A value that was never set counts as false.
bool Flag(const StoredProperties& stored, const char* name) {
  const Variant v = stored.Get(name);
  return !v.IsNull() && v.BooleanValue();
}

}  // namespace

void PushButton::Caption(const std::string& caption) {
  RequireMainThread("PushButton.Caption");
  caption_ = caption;
  Sync();
}

bool PushButton::HasEventHandler(const std::string& event) const {
  return event == Action.Name() && Action.IsBound();
}

QWidget* PushButton::MakeWidget(QWidget* parent) {
  auto* button = new QPushButton(parent);
  // Qt clicks no disabled button, so a disabled one raises nothing.
  QObject::connect(button, &QPushButton::clicked, [this] {
    // The strong reference keeps the button alive while its handler runs, even if the handler
    // drops every other reference.
    Ref<PushButton> self(this);
    RunReportingExceptions([&] { Action.Raise(self); });
  });
  return button;
}

void PushButton::Sync() {
  DesktopUIControl::Sync();
  // Before the widget exists, only the base class's work runs; the stored values wait for a later
  // Sync.
  if (!widget_) return;
  auto* button = static_cast<QPushButton*>(widget_);
  button->setText(QString::fromStdString(caption_));
  button->setDefault(Flag(stored_, "Default"));
  // "System" is the desktop's own control font at its own size; another
  // font name is used at the size given, in points.
  QFont font = QApplication::font(button);
  const Variant name = stored_.Get("FontName");
  // Example: a FontName of "System" or "" keeps the desktop font and ignores FontSize; FontName
  // "Mono" with FontSize 0 changes the family but keeps the default size.
  if (!name.IsNull() && !name.StringValue().empty() && name.StringValue() != "System") {
    font.setFamily(QString::fromStdString(name.StringValue()));
    const Variant size = stored_.Get("FontSize");
    if (!size.IsNull() && size.DoubleValue() > 0) font.setPointSizeF(size.DoubleValue());
  }
  font.setBold(Flag(stored_, "Bold"));
  font.setItalic(Flag(stored_, "Italic"));
  font.setUnderline(Flag(stored_, "Underline"));
  button->setFont(font);
}

const PropertyTable* PushButton::DeclaredProperties() const {
  // Built once on the first call, starting from the properties common to all controls; the table
  // lists Caption as a member and the rest as stored values.
  static const PropertyTable table = [] {
    using P = PushButton;
    using detail::Field;
    using detail::Kept;
    const auto sync = &P::Sync;
    PropertyTable t = CommonProperties();
    for (const char* name : {"Bold", "Default", "Italic", "Underline"})
      t.push_back(Kept(name, PropertyType::Boolean, &P::stored_, sync));
    t.push_back(Kept("Cancel", PropertyType::Boolean, &P::stored_));
    t.push_back(Field("Caption", &P::caption_, sync));
    t.push_back(Kept("FontName", PropertyType::String, &P::stored_, sync));
    t.push_back(Kept("FontSize", PropertyType::Single, &P::stored_, sync));
    t.push_back(Kept("FontUnit", PropertyType::Byte, &P::stored_));
    t.push_back(Kept("MacButtonStyle", PropertyType::Integer, &P::stored_));
    return t;
  }();
  return &table;
}

}  // namespace platform
