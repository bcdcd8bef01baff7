#pragma once
// The Qt menu bar of a window, built from the application's menu bar. The main
// thread only, where the chosen items' handlers run too.

#include "platform/ui/Menus.h"

class QMainWindow;

namespace platform::detail {

// Gives the window a menu bar showing `bar` (none when bar is nil). Each
// top-level item is a menu; choosing an item leads to the application
// object's ChooseMenuItem with the item's name.
void InstallMenuBar(QMainWindow& window, const Ref<DesktopMenuBar>& bar);

}  // namespace platform::detail
