/*
 * Builds a Qt menu bar by walking the application's menu item tree recursively. Items with
 * children become submenus, and leaves become actions whose trigger passes the item's name to the
 * application object's ChooseMenuItem. Text and visibility are read once, when the bar is built.
 */
#include "platform/ui/MenuBarView.h"

#include <QMainWindow>
#include <QMenuBar>

#include "platform/ui/DesktopApplication.h"

namespace platform::detail {
namespace {

QString TextOf(const DesktopMenuItem& item) { return QString::fromStdString(item.Text()); }

void Fill(QMenu& menu, const DesktopMenuItem& parent) {
  for (std::int64_t i = 0; i < parent.Count(); ++i) {
    const Ref<DesktopMenuItem> item = parent.MenuAt(i);
    QAction* action;
    // An item with children is a submenu, and its action is the submenu's menuAction, so the
    // visibility set below hides or shows the whole submenu.
    if (item->Count() > 0) {
      QMenu* submenu = menu.addMenu(TextOf(*item));
      Fill(*submenu, *item);
      action = submenu->menuAction();
    } else {
      action = menu.addAction(TextOf(*item));
      // Captures the name by value rather than the item, and looks up the application object when
      // the action fires; with no application object the click does nothing.
      QObject::connect(action, &QAction::triggered, [name = item->Name()] {
        if (Ref<DesktopApplication> app = _GetAppObject()) app->ChooseMenuItem(name);
      });
    }
    action->setVisible(item->Visible());
  }
}

}  // namespace

void InstallMenuBar(QMainWindow& window, const Ref<DesktopMenuBar>& bar) {
  if (!bar) {
    window.setMenuBar(nullptr);
    return;
  }
  // The window is the bar's parent, and setMenuBar replaces any bar installed earlier.
  auto* menuBar = new QMenuBar(&window);
  for (std::int64_t i = 0; i < bar->Count(); ++i) {
    const Ref<DesktopMenuItem> top = bar->MenuAt(i);
    QMenu* menu = menuBar->addMenu(TextOf(*top));
    Fill(*menu, *top);
    menu->menuAction()->setVisible(top->Visible());
  }
  window.setMenuBar(menuBar);
}

}  // namespace platform::detail
