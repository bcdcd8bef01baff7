// The controls: clicks and their Action, reported handler exceptions, which
// operations may run off the main thread, the segmented button, the wheel.
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "ui/UiWindow.h"

namespace uitest {
namespace {

// This helper sends a real mouse click to the control's widget, so a disabled widget ignores it
// just as it would for a user.
void Click(const Ref<DesktopUIControl>& control) {
  QTest::mouseClick(control->Widget(), Qt::LeftButton);
}

// Both "go" and "off" are bound to go_Action, so either one counts. Each button is tried enabled
// and disabled, which shows that the enabled state alone decides the count. The counter is reset
// before every click.
TEST_F(OpenWindowTest, AClickRaisesActionOnceOnAnEnabledButtonOnly) {
  struct Case {
    const char* button;
    bool enabled;
    int actions;
  } cases[] = {{"go", true, 1}, {"off", false, 0}, {"go", false, 0}, {"off", true, 1}};
  for (const auto& c : cases) {
    Ref<PushButton> button = window->Member<PushButton>(c.button);
    button->Enabled(c.enabled);
    window->actions = 0;
    Click(button);
    EXPECT_EQ(window->actions, c.actions) << c.button << " enabled " << c.enabled;
  }
}

// The second click still reaches the handler even though the first one threw. Each throw becomes a
// box holding the class and the message.
TEST_F(OpenWindowTest, AnExceptionInAHandlerIsReportedAndTheApplicationGoesOn) {
  window->onAction = [] { throw NilObjectException("the recording was nil"); };
  Click(window->Member<PushButton>("go"));
  Click(window->Member<PushButton>("go"));
  EXPECT_EQ(window->actions, 2);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("NilObjectException"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("the recording was nil"), std::string::npos) << boxes[0];
}

// A class outside std::exception has no message, so its box ends right after the newline. The
// std::bad_alloc box carries a second line.
TEST_F(OpenWindowTest, AnExceptionOfAnyClassInAHandlerIsReportedByItsClass) {
  struct NotAStandardException {};
  const struct {
    std::function<void()> raise;
    std::string box;
  } cases[] = {
      {[] { throw std::bad_alloc(); }, "An exception of class bad_alloc was not handled.\nstd::bad_alloc"},
      {[] { throw NotAStandardException(); }, "An exception of class NotAStandardException was not handled.\n"},
  };
  for (const auto& c : cases) {
    // Clearing the boxes per case means each comparison sees only that click's box.
    boxes.clear();
    window->onAction = c.raise;
    Click(window->Member<PushButton>("go"));
    EXPECT_EQ(boxes, std::vector<std::string>{c.box});
  }
  // The counter goes up before onAction throws, so two cases give two actions.
  EXPECT_EQ(window->actions, 2) << "the application went on";
}

// Every operation must throw before it changes anything. The checks after the loop find go still
// enabled and visible, and select still holding two segments.
TEST_F(OpenWindowTest, UserInterfaceOperationsRaiseOffTheMainThread) {
  Ref<PushButton> go = window->Member<PushButton>("go");
  Ref<DesktopSegmentedButton> select = window->Member<DesktopSegmentedButton>("select");
  const std::function<void()> operations[] = {
      [&] { go->Enabled(false); },
      [&] { go->Visible(false); },
      [&] { go->Caption("x"); },
      [&] { select->Enabled(false); },
      [&] { select->AddSegment(New<Segment>()); },
      [&] { select->ResizeSegmentsToFit(); },
      [&] { _SetProperties(*go, PropertySet().Integer("Left", 0).Bytes()); },
      [&] { New<PushButton>()->Constructor(); },
      [&] { window->_AddControl("late", New<Thread>()); },
      [&] { window->BackgroundColor(nullptr); },
      [&] { window->Show(); },
  };
  for (std::size_t i = 0; i < std::size(operations); ++i) {
    std::exception_ptr raised = OnOtherThread(operations[i]);
    // The test stops here if an operation did not throw, so rethrow_exception is only reached with
    // a raised exception.
    ASSERT_TRUE(raised) << "operation " << i;
    EXPECT_THROW(std::rethrow_exception(raised), ThreadAccessingUIException) << "operation " << i;
  }
  EXPECT_TRUE(go->Enabled());
  EXPECT_TRUE(go->Visible());
  EXPECT_EQ(select->SegmentCount(), 2);
}

// Unlike the operations above, looking up members and reading or setting the selection are allowed
// off the main thread. The variable before starts at -2, so the check against 1 can pass only if
// the thread really read the index.
TEST_F(OpenWindowTest, MembersAndTheSelectionWorkFromAnotherThread) {
  Ref<DesktopSegmentedButton> select = window->Member<DesktopSegmentedButton>("select");
  Object* found = nullptr;
  std::int64_t before = -2;
  // A null exception_ptr means nothing was raised on the thread.
  EXPECT_FALSE(OnOtherThread([&] {
    found = window->_ControlByName("select").get();
    before = RuntimeCheckCast<DesktopSegmentedButton>(window->_ControlByName("select"))
                 ->SelectedSegmentIndex();
    select->SelectedSegmentIndex(0);
  }));
  EXPECT_EQ(found, select.get());
  // Index 1 is what select_Opening selected when the window opened.
  EXPECT_EQ(before, 1);
  EXPECT_EQ(select->SelectedSegmentIndex(), 0);
  // The widget follows on the main thread.
  auto buttons = select->Widget()->findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 2);
  // The model changes at once, but the checked state of the buttons follows only after the main
  // thread's events are processed.
  QCoreApplication::processEvents();
  EXPECT_TRUE(buttons[0]->isChecked());
  EXPECT_FALSE(buttons[1]->isChecked());
}

// The control is 111 wide. ResizeSegmentsToFit splits that over the two segments, for example 55
// and 56, so the sum is exact and the difference is at most 1.
TEST_F(OpenWindowTest, SegmentedButtonShowsItsSegmentsAndFollowsTheUser) {
  Ref<DesktopSegmentedButton> select = window->Member<DesktopSegmentedButton>("select");
  EXPECT_TRUE(select->HasEventHandler("Opening"));
  ASSERT_EQ(select->SegmentCount(), 2);
  // 111 shared between two.
  EXPECT_EQ(select->SegmentAt(0)->Width + select->SegmentAt(1)->Width, 111);
  EXPECT_LE(std::abs(select->SegmentAt(0)->Width - select->SegmentAt(1)->Width), 1);
  auto buttons = select->Widget()->findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_EQ(buttons[0]->text(), "text");
  EXPECT_EQ(buttons[1]->text(), "play");
  EXPECT_TRUE(buttons[1]->isChecked());  // selected by the Opening handler

  QTest::mouseClick(buttons[0], Qt::LeftButton);
  EXPECT_EQ(select->SelectedSegmentIndex(), 0);
  // Once the control is disabled, the click on "play" leaves the index at 0.
  select->Enabled(false);
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  EXPECT_EQ(select->SelectedSegmentIndex(), 0);

  // An index of -1 clears the selection. Index 2 is past the last of two segments, so both the
  // setter and SegmentAt reject it.
  select->SelectedSegmentIndex(-1);
  EXPECT_FALSE(buttons[0]->isChecked() || buttons[1]->isChecked());
  EXPECT_THROW(select->SelectedSegmentIndex(2), OutOfBoundsException);
  EXPECT_THROW(select->SegmentAt(2), OutOfBoundsException);
}

// The steps are applied in order, so each expectation depends on the ones before it. The wheel's
// timer runs only while the wheel is visible and its window is shown. Hiding the window stops the
// timer even though the wheel itself stays visible.
TEST_F(OpenWindowTest, TheWheelTurnsOnlyWhileItIsShown) {
  Ref<ProgressWheel> wheel = window->Member<ProgressWheel>("wheel");
  auto* timer = wheel->Widget()->findChild<QTimer*>();
  ASSERT_TRUE(timer);
  struct Step {
    std::function<void()> change;
    bool turning;
  } steps[] = {
      {[] {}, false},  // opens hidden
      {[&] { wheel->Visible(true); }, true},
      {[&] { window->Widget()->hide(); }, false},
      {[&] { window->Widget()->show(); }, true},
      {[&] { wheel->Visible(false); }, false},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    steps[i].change();
    EXPECT_EQ(timer->isActive(), steps[i].turning) << "step " << i;
  }
}

}  // namespace
}  // namespace uitest
