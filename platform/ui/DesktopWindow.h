#pragma once
// DesktopWindow: a top-level window with a content area of a set size and a
// table of named members (its controls and non-visual objects).
//
// Threads: the main thread, where the calls marked so raise
// ThreadAccessingUIException elsewhere; the member lookups are for any
// thread. Nothing here checks for a stop of a calling run: a stopped run's
// member lookup goes on.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/PropertySet.h"

class QWidget;
class QMainWindow;

namespace platform {

class DesktopUIControl;

// A colour from a 0xAARRGGBB value; alpha 0 is opaque.
class ColorGroup : public Object {
 public:
  explicit ColorGroup(std::uint64_t value) : value_(value) {}
  int Red() const { return static_cast<int>((value_ >> 16) & 0xFF); }
  int Green() const { return static_cast<int>((value_ >> 8) & 0xFF); }
  int Blue() const { return static_cast<int>(value_ & 0xFF); }
  int Alpha() const { return static_cast<int>((value_ >> 24) & 0xFF); }

 private:
  std::uint64_t value_;
};

class DesktopWindow : public Object {
 public:
  DesktopWindow();
  ~DesktopWindow() override;

  // Builds the window: raises CreateControls, then Layout, then the Opening
  // event of each member control in member order. From then on the window is
  // open, and shown when Visible; the application holds it until it closes.
  // Main thread only.
  void Constructor();
  void Show();
  // Closes the window: stops every thread member and waits for it, then lets
  // the window go. The application quits when its last window has closed.
  // Main thread only, as Show is.
  void Close();

  // A new object of class T made for this window. Any thread; a control's
  // widget is made later, by its Constructor on the main thread.
  template <class T, class... Args>
  Ref<T> __New(Args&&... args) {
    Ref<T> object = New<T>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<DesktopUIControl, T>) object->_SetOwner(this);
    return object;
  }

  // Registers an object as a member under a name. Main thread only.
  void _AddControl(const std::string& name, const Ref<Object>& member);
  // The member registered under a name, or nil. Any thread may ask, without
  // a lock: the table is complete before any other thread can ask.
  Ref<Object> _ControlByName(const std::string& name) const;
  std::vector<std::string> MemberNames() const;  // in registration order; likewise

  // The setter raises off the main thread, and so does a property set once
  // the window is built; the getters read fields only the main thread writes.
  Ref<ColorGroup> BackgroundColor() const { return background_; }
  void BackgroundColor(const Ref<ColorGroup>& color);

  const std::string& Title() const { return title_; }
  std::int64_t Width() const { return width_; }
  std::int64_t Height() const { return height_; }
  std::int64_t MinimumWidth() const { return minWidth_; }
  std::int64_t MinimumHeight() const { return minHeight_; }
  std::int64_t MaximumWidth() const { return maxWidth_; }
  std::int64_t MaximumHeight() const { return maxHeight_; }
  bool HasCloseButton() const { return hasClose_; }
  bool HasMinimizeButton() const { return hasMinimize_; }
  bool HasMaximizeButton() const { return hasMaximize_; }
  bool Resizeable() const { return resizeable_; }
  const StoredProperties& Stored() const { return stored_; }
  const PropertyTable* DeclaredProperties() const override;

  // The top-level widget and the content area, for the platform and for
  // tests; Qt widgets, for the main thread only.
  QMainWindow* Widget() const { return window_; }
  QWidget* Content() const { return content_; }

 protected:
  // The window's event implementations; the base's do nothing.
  virtual void CreateControls() {}
  virtual void Layout() {}

 private:
  void Sync();
  // What closing does, however the window is closed; once only.
  void Closed();
  void Place(DesktopUIControl& control);

  QMainWindow* window_ = nullptr;
  QWidget* content_ = nullptr;
  std::vector<std::pair<std::string, Ref<Object>>> members_;
  Ref<ColorGroup> background_;
  StoredProperties stored_;
  std::string title_;
  std::int64_t width_ = 300, height_ = 300;
  std::int64_t minWidth_ = 64, minHeight_ = 64, maxWidth_ = 32000, maxHeight_ = 32000;
  bool hasClose_ = true, hasMinimize_ = true, hasMaximize_ = true, resizeable_ = true;
  bool visible_ = true;
  bool open_ = false;  // from the end of Constructor until closed
};

}  // namespace platform
