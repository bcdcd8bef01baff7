// The application object and the run-time around it: menu routing, start-up's
// late routine, the event loop and the finalisers; the message box, file types.
#include <QApplication>
#include <QTimer>
#include <algorithm>

#include "ui/UiWindow.h"

namespace uitest {
namespace {

// The cases run in order against one shared list of boxes, so each expected count is a running
// total. Only the throwing handler adds a box, which is why the count stays 0 until "broken"
// brings it to 1. An unrouted name returns false, just as a handler that declines does.
TEST_F(UiTest, ChoosingAMenuItemRunsItsHandlerAndReportsWhatEscapes) {
  app->_AddMenuHandler("yes", [](std::int64_t) { return true; });
  app->_AddMenuHandler("no", [](std::int64_t) { return false; });
  app->_AddMenuHandler("broken", [](std::int64_t) -> bool { throw IOException("disk gone"); });
  struct Case {
    const char* item;
    bool handled;
    std::size_t boxes;
  } cases[] = {{"yes", true, 0}, {"no", false, 0}, {"unrouted", false, 0}, {"broken", false, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(app->ChooseMenuItem(c.item), c.handled) << c.item;
    EXPECT_EQ(boxes.size(), c.boxes) << c.item;
  }
  // The single box raised so far came from "broken", so it names the exception's class.
  EXPECT_NE(boxes.at(0).find("IOException"), std::string::npos);
  EXPECT_TRUE(app->HasMenuHandler("yes"));
  EXPECT_FALSE(app->HasMenuHandler("unrouted"));
}

// Each operation runs on a fresh thread through OnOtherThread and must raise
// ThreadAccessingUIException. The streamed index tells which lambda did not. Changing the
// application's menu bar counts as a menu operation here.
TEST_F(UiTest, MenuItemsAreChangedOnTheMainThreadOnly) {
  Ref<DesktopMenuItem> item = New<DesktopMenuItem>();
  const std::function<void()> operations[] = {
      [&] { item->Name("a"); },    [&] { item->Text("a"); },         [&] { item->Index(1); },
      [&] { item->Visible(true); }, [&] { item->AutoEnabled(true); }, [&] { item->Shortcut(""); },
      [&] { item->AddMenu(New<DesktopMenuItem>()); },
      [&] { item->Child("a"); },
      [&] { app->MenuBar(nullptr); },
  };
  for (std::size_t i = 0; i < std::size(operations); ++i)
    EXPECT_THROW(std::rethrow_exception(OnOtherThread(operations[i])), ThreadAccessingUIException)
        << "operation " << i;
}

// This counter lives at namespace scope because the routines below must be captureless. Only then
// does unary plus turn them into plain function pointers.
int lateCalls = 0;

TEST_F(UiTest, TheLateRoutineRunsAndWhatItRaisesIsReported) {
  lateCalls = 0;
  _RunFrameworkInitialization(+[] { ++lateCalls; });
  _RunFrameworkInitialization(+[] {
    ++lateCalls;
    throw NilObjectException("no window");
  });
  // Both routines ran, and the one that threw still counted its call. Only the throw produced a
  // box.
  EXPECT_EQ(lateCalls, 2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("NilObjectException"), std::string::npos);
}

TEST_F(UiTest, TheEventLoopRunsWhileAWindowIsOpen) {
  _RuntimeRun();  // no window is open: returns at once
  Open();
  // The close is queued on the event loop that _RuntimeRun pumps, so the second call returns only
  // after the timer fires about 10 ms later.
  QTimer::singleShot(10, [this] { window->Close(); });
  _RuntimeRun();  // returns when the last window has closed
  EXPECT_EQ(app->WindowCount(), 0);
  EXPECT_EQ(RuntimeExit(), 0);
}

TEST_F(UiTest, StartAndEndOfTheRunTime) {
  QApplication* before = qApp;
  RuntimeInit(0, nullptr);  // keeps the Qt application there is
  EXPECT_EQ(qApp, before);
  EXPECT_EQ(QCoreApplication::applicationName(), "Tonloom 7");

  Open();
  // The worker's Run handler loops without end, so it can only stop when the finalisers close its
  // window.
  Ref<Thread> worker = window->Member<Thread>("worker");
  worker->Start();
  RuntimePerformFinalizers();  // closes every open window, which stops its threads
  EXPECT_EQ(app->WindowCount(), 0);
  EXPECT_FALSE(worker->IsRunning());
  EXPECT_FALSE(window->Widget()->isVisible());
}

TEST_F(UiTest, MessageBoxGoesToTheSinkOnTheMainThreadOnly) {
  // The expected box shows that EndOfLine's Text is a single newline.
  MsgBox("hello" + std::string(EndOfLine()->Text()));
  EXPECT_EQ(boxes, std::vector<std::string>{"hello\n"});
  EXPECT_THROW(std::rethrow_exception(OnOtherThread([] { MsgBox("from a thread"); })),
               ThreadAccessingUIException);
  // The call from the other thread added no box.
  EXPECT_EQ(boxes.size(), 1u);
  // EndOfLine hands back the same object on every call.
  EXPECT_EQ(EndOfLine().get(), EndOfLine().get());
  EXPECT_EQ(EndOfLine()->Operator_AddRight("line"), "line\n");
}

// The first conversion registers the type. The second returns the same name without registering it
// again, so the registry holds it exactly once.
TEST(FileTypeTest, ConversionRegistersATypeOnce) {
  Ref<FileType> type = New<FileType>();
  type->Name = "text";
  EXPECT_FALSE(type->IsRegistered());
  EXPECT_EQ(type->Operator_Convert(), "text");
  EXPECT_EQ(type->Operator_Convert(), "text");
  EXPECT_TRUE(type->IsRegistered());
  auto registered = FileType::Registered();
  EXPECT_EQ(std::count(registered.begin(), registered.end(), type), 1);
}

}  // namespace
}  // namespace uitest
