#pragma once
// Menu items and the menu bar. A menu bar is a menu item whose children are
// the top-level menus. Every operation runs on the main thread only: the
// setters, AddMenu and Child raise ThreadAccessingUIException elsewhere; the
// other getters do not check.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace platform {

class DesktopMenuItem : public Object {
 public:
  void Constructor() {}

  const std::string& Name() const { return name_; }
  void Name(const std::string& name);
  bool AutoEnabled() const { return autoEnabled_; }
  void AutoEnabled(bool on);
  std::int64_t Index() const { return index_; }
  void Index(std::int64_t index);
  const std::string& Text() const { return text_; }
  void Text(const std::string& text);
  bool Visible() const { return visible_; }
  void Visible(bool visible);
  const std::string& Shortcut() const { return shortcut_; }
  void Shortcut(const std::string& shortcut);

  // Appends an item as the last child.
  void AddMenu(const Ref<DesktopMenuItem>& item);
  // The child with that Name, or nil.
  Ref<DesktopMenuItem> Child(const std::string& name) const;
  std::int64_t Count() const { return static_cast<std::int64_t>(children_.size()); }
  Ref<DesktopMenuItem> MenuAt(std::int64_t index) const;

 private:
  std::string name_;
  bool autoEnabled_ = true;
  std::int64_t index_ = -1;
  std::string text_;
  bool visible_ = true;
  std::string shortcut_;
  std::vector<Ref<DesktopMenuItem>> children_;
};

class DesktopMenuBar : public DesktopMenuItem {};

}  // namespace platform
