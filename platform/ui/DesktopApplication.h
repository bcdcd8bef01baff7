#pragma once
// DesktopApplication: the one application object, with its version data, its
// menu bar and the routing of menu items to handlers by the item's name.
//
// Threads: the main thread. Only the MenuBar setter checks (it raises
// ThreadAccessingUIException elsewhere); the rest is unsynchronised. The
// version data, set at start-up, may be read from any thread after.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/Menus.h"

namespace platform {

class DesktopWindow;

class DesktopApplication : public Object {
 public:
  DesktopApplication();
  ~DesktopApplication() override;

  void _x_SetVersionData(std::int64_t major, std::int64_t minor, std::int64_t bug,
                         std::int64_t nonRelease, std::int64_t stage,
                         const std::string& shortVersion, const std::string& longVersion,
                         const std::string& packageInfo);
  std::int64_t MajorVersion() const { return major_; }
  std::int64_t MinorVersion() const { return minor_; }
  std::int64_t BugVersion() const { return bug_; }
  std::int64_t NonReleaseVersion() const { return nonRelease_; }
  std::int64_t StageCode() const { return stage_; }
  const std::string& ShortVersion() const { return shortVersion_; }
  const std::string& LongVersion() const { return longVersion_; }
  const std::string& PackageInfo() const { return packageInfo_; }

  // Installed in every window made from then on (on macOS, the global menu bar).
  Ref<DesktopMenuBar> MenuBar() const { return menuBar_; }
  void MenuBar(const Ref<DesktopMenuBar>& bar);

  // Routes the menu item of that name to a handler; the handler's result
  // tells whether it handled the choice.
  void _AddMenuHandler(const std::string& itemName, std::function<bool(std::int64_t)> handler);
  bool HasMenuHandler(const std::string& itemName) const;
  // What choosing the item does: runs its handler, reporting any exception
  // (a message box that it waits on).
  bool ChooseMenuItem(const std::string& itemName);

  // The open windows; a window is held here while it is open.
  std::int64_t WindowCount() const { return static_cast<std::int64_t>(windows_.size()); }
  Ref<DesktopWindow> WindowAt(std::int64_t index) const;
  void _WindowOpened(const Ref<DesktopWindow>& window);
  void _WindowClosed(DesktopWindow* window);

 private:
  std::int64_t major_ = 0, minor_ = 0, bug_ = 0, nonRelease_ = 0, stage_ = 0;
  std::string shortVersion_, longVersion_, packageInfo_;
  Ref<DesktopMenuBar> menuBar_;
  std::map<std::string, std::function<bool(std::int64_t)>> menuHandlers_;
  std::vector<Ref<DesktopWindow>> windows_;
};

// The application object made at start-up, or nil before it. Any thread
// once start-up has made it.
Ref<DesktopApplication> _GetAppObject();

}  // namespace platform
