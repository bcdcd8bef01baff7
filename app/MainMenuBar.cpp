/*
 * Builds the menu bar on first use. The first MainMenuBar() call makes the bar, and its
 * Constructor runs Untitled0. That adds FileMenu to the bar and then the about entry under
 * FileMenu, which it finds again by name.
 */
#include "app/MainMenuBar.h"

namespace tonloom7::MainMenuBar {

using platform::DesktopMenuItem;
using platform::Ref;

namespace {

// A new menu entry with its properties, in the order they are set.
Ref<DesktopMenuItem> MenuEntry(const char* name, std::int64_t index) {
  auto item = platform::New<DesktopMenuItem>();
  item->Constructor();
  item->Name(name);
  item->AutoEnabled(true);
  item->Index(index);
  // Every entry gets this text, FileMenu included, because the helper takes no text parameter.
  item->Text("About Tonloom 7");
  item->Visible(true);
  item->Shortcut("");
  return item;
}

}  // namespace

Ref<class MainMenuBar> _implicitInstance;

platform::ClassInfo MainMenuBar::BuildClassRecord() {
  platform::ClassInfo c;
  c.name = "MainMenuBar.MainMenuBar";
  c.shortName = "MainMenuBar";
  c.methods = {{"Constructor", false, {}}, {"Untitled0", false, {}}};
  return c;
}

void MainMenuBar::Constructor() { Untitled0(); }

void MainMenuBar::Untitled0() {
  AddMenu(MenuEntry("FileMenu", 0));
  Ref<DesktopMenuItem> about = MenuEntry("about", 1);
  // Finds FileMenu by the name MenuEntry gave it; renaming that entry would make this raise.
  Ref<DesktopMenuItem> fileMenu = Child("FileMenu");
  if (!fileMenu) throw platform::NilObjectException("the menu bar has no menu named FileMenu");
  fileMenu->AddMenu(about);
}

Ref<class MainMenuBar> MainMenuBar() {
  if (!_implicitInstance) {
    auto bar = platform::New<class MainMenuBar>();
    bar->Constructor();
    // The instance is stored only after Constructor returns. If construction raises, the instance
    // stays unset and the next call builds the bar again.
    _implicitInstance = bar;
  }
  return _implicitInstance;
}

}  // namespace tonloom7::MainMenuBar
