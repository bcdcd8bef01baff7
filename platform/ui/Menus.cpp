/*
 * Holds a menu item's setters, each checking for the main thread before storing, and the child
 * list that forms the menu tree: AddMenu appends to it, Child searches it by name and MenuAt
 * indexes it with a bounds check.
 */
#include "platform/ui/Menus.h"

#include "platform/runtime/MainThread.h"

namespace platform {

void DesktopMenuItem::Name(const std::string& name) {
  RequireMainThread("DesktopMenuItem.Name");
  name_ = name;
}

void DesktopMenuItem::AutoEnabled(bool on) {
  RequireMainThread("DesktopMenuItem.AutoEnabled");
  autoEnabled_ = on;
}

void DesktopMenuItem::Index(std::int64_t index) {
  RequireMainThread("DesktopMenuItem.Index");
  index_ = index;
}

void DesktopMenuItem::Text(const std::string& text) {
  RequireMainThread("DesktopMenuItem.Text");
  text_ = text;
}

void DesktopMenuItem::Visible(bool visible) {
  RequireMainThread("DesktopMenuItem.Visible");
  visible_ = visible;
}

void DesktopMenuItem::Shortcut(const std::string& shortcut) {
  RequireMainThread("DesktopMenuItem.Shortcut");
  shortcut_ = shortcut;
}

void DesktopMenuItem::AddMenu(const Ref<DesktopMenuItem>& item) {
  RequireMainThread("DesktopMenuItem.AddMenu");
  // A nil child is refused here, so Child and the menu-bar builder can dereference every entry
  // without a check.
  if (!item) throw NilObjectException("a nil menu item was added");
  children_.push_back(item);
}

Ref<DesktopMenuItem> DesktopMenuItem::Child(const std::string& name) const {
  RequireMainThread("DesktopMenuItem.Child");
  // When names repeat, the first match in insertion order wins; an empty list or no match gives
  // nil.
  for (const auto& child : children_)
    if (child->Name() == name) return child;
  return nullptr;
}

Ref<DesktopMenuItem> DesktopMenuItem::MenuAt(std::int64_t index) const {
  // MenuAt makes no thread check. With 2 children, index 2 raises "outside 0 to 1"; with none, any
  // index raises "outside 0 to -1".
  if (index < 0 || index >= Count())
    throw OutOfBoundsException("menu index " + std::to_string(index) + " is outside 0 to " +
                               std::to_string(Count() - 1));
  return children_[static_cast<std::size_t>(index)];
}

}  // namespace platform
