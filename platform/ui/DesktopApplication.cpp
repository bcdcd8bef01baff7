/*
 * Keeps the process's one application object, its menu handlers and its list of open windows.
 * Start-up stores the object with _RegisterAppObject and other code fetches it with _GetAppObject.
 * Handlers are keyed by item name; ChooseMenuItem finds the handler, looks up the item's Index by
 * searching the menu bar, and runs the handler with exceptions reported. Windows join the list
 * through _WindowOpened and leave it through _WindowClosed, and the MenuBar setter installs the
 * new bar in every listed window that has a widget.
 */
#include "platform/ui/DesktopApplication.h"

#include <algorithm>

#include "platform/runtime/MainThread.h"
#include "platform/runtime/Unhandled.h"
#include "platform/testing/Seams.h"
#include "platform/ui/DesktopWindow.h"
#include "platform/ui/MenuBarView.h"
#include "platform/ui/ProcessLifecycle.h"

namespace platform {
namespace {

// Registered once at start-up on the main thread, read from then on.
Ref<DesktopApplication>& AppObject() {
  // A function-local static, so it exists from the first call and holds nil until something is
  // registered.
  static Ref<DesktopApplication> app;
  return app;
}

// A test's planted fault; set and used on the main thread only.
std::function<void()>& AppObjectFault() {
  static std::function<void()> fault;
  return fault;
}

// The Index of the item of that name under `menu`, at any depth; -1 if none.
std::int64_t IndexOf(const DesktopMenuItem& menu, const std::string& name) {
  // Depth-first: an item's submenus are searched before its next sibling, so with duplicate names
  // the first match in that order wins.
  for (std::int64_t i = 0; i < menu.Count(); ++i) {
    const Ref<DesktopMenuItem> item = menu.MenuAt(i);
    if (item->Name() == name) return item->Index();
    if (std::int64_t found = IndexOf(*item, name); found != -1) return found;
  }
  return -1;
}

}  // namespace

void _RegisterAppObject(const Ref<DesktopApplication>& app) {
  // The planted fault runs before the store, so a fault that throws leaves the previous object in
  // place.
  if (AppObjectFault()) AppObjectFault()();
  AppObject() = app;
}
Ref<DesktopApplication> _GetAppObject() { return AppObject(); }

DesktopApplication::DesktopApplication() = default;
DesktopApplication::~DesktopApplication() = default;

// Plain stores with no checks; a later call overwrites every field.
void DesktopApplication::_x_SetVersionData(std::int64_t major, std::int64_t minor, std::int64_t bug,
                                           std::int64_t nonRelease, std::int64_t stage,
                                           const std::string& shortVersion,
                                           const std::string& longVersion,
                                           const std::string& packageInfo) {
  major_ = major;
  minor_ = minor;
  bug_ = bug;
  nonRelease_ = nonRelease;
  stage_ = stage;
  shortVersion_ = shortVersion;
  longVersion_ = longVersion;
  packageInfo_ = packageInfo;
}

void DesktopApplication::MenuBar(const Ref<DesktopMenuBar>& bar) {
  RequireMainThread("DesktopApplication.MenuBar");
  menuBar_ = bar;
  for (const auto& window : windows_)
    if (window->Widget()) detail::InstallMenuBar(*window->Widget(), bar);
}

void DesktopApplication::_AddMenuHandler(const std::string& itemName,
                                         std::function<bool(std::int64_t)> handler) {
  // A second handler under the same name replaces the first.
  menuHandlers_[itemName] = std::move(handler);
}

bool DesktopApplication::HasMenuHandler(const std::string& itemName) const {
  return menuHandlers_.count(itemName) != 0;
}

bool DesktopApplication::ChooseMenuItem(const std::string& itemName) {
  auto it = menuHandlers_.find(itemName);
  if (it == menuHandlers_.end()) return false;
  const auto handler = it->second;  // the handler may route items anew
  // Without a menu bar, or when the name is not in it, the handler still runs and gets -1.
  const std::int64_t index = menuBar_ ? IndexOf(*menuBar_, itemName) : -1;
  bool handled = false;
  // If the handler throws, the exception is reported and the result stays false.
  RunReportingExceptions([&] { handled = handler(index); });
  return handled;
}

Ref<DesktopWindow> DesktopApplication::WindowAt(std::int64_t index) const {
  // With two windows, index 2 gives "window 2 is outside 0 to 1"; with none, any index is outside
  // "0 to -1".
  if (index < 0 || index >= WindowCount())
    throw OutOfBoundsException("window " + std::to_string(index) + " is outside 0 to " +
                               std::to_string(WindowCount() - 1));
  return windows_[static_cast<std::size_t>(index)];
}

void DesktopApplication::_WindowOpened(const Ref<DesktopWindow>& window) {
  // A window reported as opened twice is listed once.
  if (std::find(windows_.begin(), windows_.end(), window) == windows_.end())
    windows_.push_back(window);
}

void DesktopApplication::_WindowClosed(DesktopWindow* window) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [window](const auto& w) { return w.get() == window; });
  if (it == windows_.end()) return;
  // The window may go with this reference: let it go once the list is whole.
  Ref<DesktopWindow> closed = std::move(*it);
  windows_.erase(it);
}

// An empty function clears the fault, because the registration tests it before calling it.
void testing::SetAppObjectFault(std::function<void()> fault) { AppObjectFault() = std::move(fault); }

}  // namespace platform
