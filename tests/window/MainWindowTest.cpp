// The main window as it opens: its settings, its members, their settings and
// bindings, and the window's class record.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/Window.h"
#include "window/PropertySets.h"

namespace {

using namespace platform;
using tonloom7::Class1;

// These lengths pin the encoded size of each property set, so any change to a set's contents that
// alters its length fails here. All three note players share one length.
TEST(WindowSetsTest, EncodeToTheirKnownLengths) {
  namespace sets = tonloom7::sets;
  EXPECT_EQ(sets::Window().size(), 299u);
  EXPECT_EQ(sets::StartButton().size(), 378u);
  EXPECT_EQ(sets::StopButton().size(), 376u);
  for (int part = 1; part <= 3; ++part) EXPECT_EQ(sets::NotePlayer(part).size(), 162u);
  EXPECT_EQ(sets::Thread().size(), 68u);
  EXPECT_EQ(sets::BusyIndicator().size(), 263u);
  EXPECT_EQ(sets::Selector().size(), 290u);
}

// The window is built and shown the way start-up does it, and it is closed after every test.
struct WindowFixture : ::testing::Test {
  Ref<tonloom7::Tonloom7> window = support::MakeWindow();
  void TearDown() override { window->Close(); }
};

TEST_F(WindowFixture, OpensWithItsSettings) {
  EXPECT_EQ(window->Title(), "Tonloom 7");
  EXPECT_EQ(window->Content()->width(), 300);
  EXPECT_EQ(window->Content()->height(), 300);
  EXPECT_FALSE(window->Resizeable());
  EXPECT_TRUE(window->HasCloseButton());
  EXPECT_FALSE(window->HasMinimizeButton());
  EXPECT_FALSE(window->HasMaximizeButton());
  EXPECT_EQ(window->MinimumWidth(), 64);
  EXPECT_EQ(window->MaximumHeight(), 32000);
  ASSERT_TRUE(window->BackgroundColor());
  // The sum checks all three channels at once against 3 times 255.
  EXPECT_EQ(window->BackgroundColor()->Red() + window->BackgroundColor()->Green() +
                window->BackgroundColor()->Blue(),
            3 * 255);
}

TEST_F(WindowFixture, HoldsExactlyItsNineMembersOfTheirClasses) {
  // The nine names are in creation order, with the two threads Class11 and Class12 placed among
  // the controls.
  EXPECT_EQ(window->MemberNames(),
            (std::vector<std::string>{"start", "NotePlayer1", "NotePlayer2", "Class11", "NotePlayer3",
                                      "ProgressWheel1", "stop", "Class12", "text_play_select"}));
  EXPECT_TRUE(window->start());
  EXPECT_TRUE(window->ProgressWheel1());
  EXPECT_TRUE(window->text_play_select());
  for (auto player : {window->NotePlayer1(), window->NotePlayer2(), window->NotePlayer3()}) {
    EXPECT_EQ(player->Instrument(), 18);
    // The stored Index is the smallest 32-bit signed value, and it is the same for all three
    // players.
    EXPECT_EQ(player->Stored().Get("Index").IntegerValue(), -2147483648LL);
  }
  EXPECT_NE(window->Class11().get(), window->Class12().get());
  // The accessor hands back the same object each time it is called.
  EXPECT_EQ(window->start().get(), window->start().get());
  for (auto thread : {window->Class11(), window->Class12()}) {
    EXPECT_EQ(thread->Priority(), 5);
    EXPECT_EQ(thread->StackSize(), 0);
    EXPECT_EQ(thread->Type(), 0);
    EXPECT_EQ(thread->DebugIdentifier(), "");
  }
  EXPECT_FALSE(window->_ControlByName("Class13"));
  // Class11 exists but is not a PushButton, so the checked cast throws instead of returning an
  // empty reference.
  EXPECT_THROW(RuntimeCheckCast<PushButton>(window->_ControlByName("Class11")), IllegalCastException);
}

TEST_F(WindowFixture, MembersAreReachedFromASequencerThreadAsFromTheMainThread) {
  Object* fromThread = nullptr;
  // An accessor called from a plain std::thread reaches the same object as one called on the main
  // thread.
  std::thread([&] { fromThread = window->NotePlayer2().get(); }).join();
  EXPECT_EQ(fromThread, window->NotePlayer2().get());
}

// This is the idle state from the support header: start is enabled, stop is disabled, the wheel is
// hidden but enabled, and the selector is enabled with "text" selected.
TEST_F(WindowFixture, ControlsOpenInTheOpeningState) {
  auto start = window->start(), stop = window->stop();
  auto wheel = window->ProgressWheel1();
  auto selector = window->text_play_select();
  EXPECT_TRUE(start->Enabled());
  EXPECT_EQ(start->Caption(), "start");
  EXPECT_EQ(std::vector<std::int64_t>({start->Left(), start->Top(), start->Width(), start->Height()}),
            std::vector<std::int64_t>({115, 40, 70, 20}));
  EXPECT_FALSE(stop->Enabled());
  EXPECT_EQ(stop->Top(), 154);
  EXPECT_FALSE(wheel->Visible());
  EXPECT_TRUE(wheel->Enabled());
  EXPECT_TRUE(selector->Enabled());
  EXPECT_EQ(selector->SelectedSegmentIndex(), 0);
  ASSERT_EQ(selector->SegmentCount(), 2);
  EXPECT_EQ(selector->SegmentAt(0)->Caption, "text");
  EXPECT_EQ(selector->SegmentAt(1)->Caption, "play");
  EXPECT_EQ(selector->MacButtonStyle(), 7);
}

// __Lookup and the window's ClassRecord give the same record. The listing of 18 methods leaves out
// _CreateControls0, which Method still finds with its single Hidden attribute that has no value.
TEST_F(WindowFixture, ClassRecordsAndTheEventCheck) {
  const ClassInfo& c = tonloom7::Tonloom7::__Lookup();
  EXPECT_EQ(&c, window->ClassRecord());
  EXPECT_EQ(c.name, "Tonloom7.Tonloom7");
  auto listing = c.MethodListing();
  EXPECT_EQ(listing.size(), 18u);
  EXPECT_EQ(std::count(listing.begin(), listing.end(), "_CreateControls0"), 0);
  ASSERT_EQ(c.Method("_CreateControls0")->attributes.size(), 1u);
  EXPECT_EQ(c.Method("_CreateControls0")->attributes[0].name, "Hidden");
  EXPECT_FALSE(c.Method("_CreateControls0")->attributes[0].hasValue);
  ASSERT_EQ(c.attributes.size(), 1u);
  EXPECT_EQ(c.attributes[0].name + "=" + c.attributes[0].value, "DefaultEvent=Opening");

  struct Case {
    // Each answer is taken when the array is built. The loop only compares the answers with the
    // expected values, so a failure does not name its case.
    bool answer, expected;
  } cases[] = {
      {window->IsEventImplemented("CreateControls"), true},
      {window->IsEventImplemented("Layout"), true},
      {window->IsEventImplemented("Opening"), false},
      {window->Class11()->IsEventImplemented("Run"), true},
      {window->Class11()->IsEventImplemented("UserInterfaceUpdate"), true},
      {window->Class12()->IsEventImplemented("UserInterfaceUpdate"), false},
  };
  // The window has no Opening handler of its own. Class11 implements UserInterfaceUpdate but
  // Class12 does not, although both implement Run.
  for (const auto& k : cases) EXPECT_EQ(k.answer, k.expected);
}

}  // namespace
