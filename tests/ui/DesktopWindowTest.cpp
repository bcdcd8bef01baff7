// The window: its frame from a property set, the order in which it raises its
// hooks and events, its members in the content area, its menu bar, closing.
#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include "ui/UiWindow.h"

namespace uitest {
namespace {

// In the default set, with Resizeable false, the minimum size equals the maximum size, so the
// frame is fixed. The resizeable 320 by 200 set is not fixed. In both cases the content area takes
// the set's Width and Height.
TEST_F(UiTest, FrameFollowsTheWindowSet) {
  struct Case {
    PropertySet set;
    QSize content;
    bool fixed;
  } cases[] = {
      {WindowSet(), {300, 300}, true},
      {WindowSet(320, 200, true), {320, 200}, false},
  };
  for (const auto& c : cases) {
    Ref<UiWindow> w = New<UiWindow>();
    w->windowSet = c.set;
    w->Constructor();
    w->Show();
    QMainWindow* frame = w->Widget();
    EXPECT_EQ(w->Content()->size(), c.content);
    EXPECT_EQ(frame->minimumSize() == frame->maximumSize(), c.fixed);
    EXPECT_EQ(frame->windowTitle(), "Window under test");
    // Only the title and button hints are compared. The set allows a close button only, so the
    // min/max hint must be absent.
    const Qt::WindowFlags buttons = Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                    Qt::WindowMinMaxButtonsHint | Qt::CustomizeWindowHint;
    EXPECT_EQ(frame->windowFlags() & buttons,
              Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // Stored keeps the raw values that the property set gave.
    EXPECT_EQ(w->Stored().Get("Type").IntegerValue(), 6);
    // The colour given before the set turned HasBackgroundColor off is the one shown.
    EXPECT_TRUE(w->Content()->autoFillBackground());
    // Layout gives white as the background before it applies the set.
    EXPECT_EQ(w->Content()->palette().color(QPalette::Window), QColor(Qt::white));
    w->Close();
  }
}

// Opening is raised by the select control's handler, which also selects index 1. MemberNames
// follows the order of the _AddControl calls. While the window is open, the application holds it
// as its only window.
TEST_F(UiTest, RaisesCreateControlsThenLayoutThenOpeningAndIsHeldWhileOpen) {
  Open();
  EXPECT_EQ(window->raised, (std::vector<std::string>{"CreateControls", "Layout", "Opening"}));
  EXPECT_EQ(window->Member<DesktopSegmentedButton>("select")->SelectedSegmentIndex(), 1);
  EXPECT_EQ(window->MemberNames(), (std::vector<std::string>{"go", "off", "wheel", "select", "worker"}));
  ASSERT_EQ(app->WindowCount(), 1);
  EXPECT_EQ(app->WindowAt(0).get(), window.get());
  EXPECT_TRUE(window->Widget()->isVisible());
}

TEST_F(OpenWindowTest, ControlsSitInTheContentAreaAsTheirSetsSay) {
  Ref<PushButton> go = window->Member<PushButton>("go");
  QWidget* widget = go->Widget();
  EXPECT_EQ(widget->parentWidget(), window->Content());
  // Geometry(10, 20, 70, 24) gives left, top, width and height, which match QRect's x, y, width
  // and height.
  EXPECT_EQ(widget->geometry(), QRect(10, 20, 70, 24));
  EXPECT_EQ(widget->toolTip(), "Go!");
  EXPECT_EQ(widget->property("text").toString(), "go");
  EXPECT_TRUE(widget->isVisible());
  EXPECT_FALSE(window->Member<PushButton>("off")->Widget()->isEnabled());
  EXPECT_FALSE(window->Member<ProgressWheel>("wheel")->Widget()->isVisible());
  EXPECT_EQ(go->Stored().Get("MacButtonStyle").IntegerValue(), 0);
  EXPECT_FALSE(window->_ControlByName("nothing"));
  // A property name that the control does not know is rejected as an unsupported format.
  EXPECT_THROW(_SetProperties(*go, PropertySet().Integer("Bogus", 1).Bytes()),
               UnsupportedFormatException);
}

// The fixture's window is opened first, so each extra window takes the count to 2. Closing it by
// either path must stop its worker and take the count back to 1.
TEST_F(UiTest, ClosingStopsThreadMembersAndLetsTheWindowGo) {
  Open();
  using Closing = void (*)(UiWindow&);
  // Unary plus turns both lambdas into the same function-pointer type, so they fit one initializer
  // list.
  for (Closing close : {+[](UiWindow& w) { w.Close(); },                // by the program
                        +[](UiWindow& w) { w.Widget()->close(); }}) {  // by the user
    Ref<UiWindow> w = New<UiWindow>();
    w->Constructor();
    w->Show();
    Ref<Thread> worker = w->Member<Thread>("worker");
    worker->Start();
    ASSERT_EQ(app->WindowCount(), 2);
    close(*w);
    EXPECT_FALSE(worker->IsRunning());
    EXPECT_FALSE(w->Widget()->isVisible());
    EXPECT_EQ(app->WindowCount(), 1);
    // A second Close must not take the count down again.
    w->Close();  // once closed, closing again changes nothing
    EXPECT_EQ(app->WindowCount(), 1);
  }
}

// The bar holds FileMenu, with "about" at index 1 and the hidden "secret" at index 2. It is set on
// the application before the window opens. Only "about" is routed to a handler, which records the
// index it receives.
struct MenuTest : UiTest {
  std::vector<std::int64_t> chosen;

  static Ref<DesktopMenuItem> Item(const char* name, std::int64_t index, bool visible = true) {
    Ref<DesktopMenuItem> item = New<DesktopMenuItem>();
    item->Name(name);
    item->Index(index);
    item->Text(std::string("Item ") + name);
    item->Visible(visible);
    return item;
  }

  void SetUp() override {
    UiTest::SetUp();
    Ref<DesktopMenuBar> bar = New<DesktopMenuBar>();
    bar->AddMenu(Item("FileMenu", 0));
    bar->Child("FileMenu")->AddMenu(Item("about", 1));
    bar->Child("FileMenu")->AddMenu(Item("secret", 2, false));
    app->MenuBar(bar);
    app->_AddMenuHandler("about", [this](std::int64_t index) {
      chosen.push_back(index);
      return true;
    });
    Open();
  }

  // This returns an empty list unless there is exactly one top entry that has a submenu, so a
  // wrong shape fails the size check instead of dereferencing a null menu.
  QList<QAction*> FileMenuActions() {
    QList<QAction*> top = window->Widget()->menuBar()->actions();
    return top.size() == 1 && top[0]->menu() ? top[0]->menu()->actions() : QList<QAction*>{};
  }
};

TEST_F(MenuTest, EachMenuItemReachesItsRoutedHandlerByName) {
  QList<QAction*> top = window->Widget()->menuBar()->actions();
  ASSERT_EQ(top.size(), 1);
  EXPECT_EQ(top[0]->text(), "Item FileMenu");
  QList<QAction*> items = FileMenuActions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), "Item about");
  EXPECT_TRUE(items[0]->isVisible());
  EXPECT_FALSE(items[1]->isVisible());

  items[0]->trigger();
  // The handler receives the item's Index, which is 1.
  EXPECT_EQ(chosen, std::vector<std::int64_t>{1});  // with the item's Index
  // A hidden item can still be triggered in code, but with no handler routed nothing is recorded.
  items[1]->trigger();                              // no handler: nothing runs
  EXPECT_EQ(chosen.size(), 1u);
}

// Setting a new bar on the application replaces the menu bar of the window that is already open.
// Setting nullptr removes the menu widget altogether.
TEST_F(MenuTest, ANewMenuBarReplacesTheOneOfOpenWindows) {
  Ref<DesktopMenuBar> bar = New<DesktopMenuBar>();
  bar->AddMenu(Item("Edit", 0));
  bar->AddMenu(Item("View", 1));
  app->MenuBar(bar);
  EXPECT_EQ(window->Widget()->menuBar()->actions().size(), 2);
  app->MenuBar(nullptr);
  EXPECT_EQ(window->Widget()->menuWidget(), nullptr);
}

}  // namespace
}  // namespace uitest
