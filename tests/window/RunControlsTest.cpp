// Start, stop, the selector and the update that ends a text run, clicked on
// the real window with real threads and the real synthesiser.
#include <gtest/gtest.h>

#include "app/Recording.h"
#include "platform/audio/EngineControl.h"
#include "support/Controls.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;

using support::kIdle;
using support::kRunning;

struct RunControlsFixture : ::testing::Test {
  // Message-box texts collected in order by the sink that SetUp installs. The tests count them to
  // learn how many steps raised.
  std::vector<std::string> reports;
  support::RecordingFolder folder{"two_seconds.mp3"};
  Ref<tonloom7::Tonloom7> window = support::MakeWindow();

  void SetUp() override {
    platform::testing::SetMessageBoxSink([this](const std::string& text) { reports.push_back(text); });
  }
  void TearDown() override {
    // The window is closed before the sink is removed, so anything reported while closing still
    // lands in reports.
    window->Close();
    platform::testing::SetMessageBoxSink(nullptr);
  }

  support::ControlsState State() { return support::ControlsOf(*window); }
  void Click(const Ref<PushButton>& button) { support::Click(button); }
  void Start(std::int64_t segment) { support::StartRun(*window, segment); }
  bool Ended(const Ref<tonloom7::Class1>& t) { return !t->IsRunning(); }
  // Voices still sounding in the synthesiser a second after stop.
  int VoicesASecondLater() {
    // The predicate never holds, so this is a plain wait of the full timeout before the
    // synthesiser's voices are counted.
    support::WaitUntil([] { return false; }, 1000);
    return audio::ActiveVoiceCount();
  }
};

TEST_F(RunControlsFixture, TextModeRunsTheRecordingAndStopEndsEverything) {
  Start(0);
  EXPECT_EQ(State(), kRunning);
  EXPECT_TRUE(window->Class11()->IsRunning());
  EXPECT_FALSE(window->Class12()->IsRunning());
  auto recording = tonloom7::tonloom_7_with_text();
  EXPECT_EQ(recording->Volume(), 30);
  EXPECT_TRUE(recording->IsPlaying());

  // Lets the text run play briefly, so stop ends a run that is in progress.
  support::WaitUntil([] { return false; }, 300);
  Click(window->stop());
  EXPECT_EQ(State(), kIdle);
  EXPECT_TRUE(Ended(window->Class11()));
  EXPECT_FALSE(recording->IsPlaying());
  EXPECT_EQ(VoicesASecondLater(), 0);
  EXPECT_TRUE(reports.empty());
}

TEST_F(RunControlsFixture, PlayModeLeavesTheRecordingAloneUntilStop) {
  Start(1);
  EXPECT_EQ(State(), kRunning);
  EXPECT_TRUE(window->Class12()->IsRunning());
  EXPECT_FALSE(window->Class11()->IsRunning());
  // Play mode's start never fetches the recording, so it stays unloaded until stop fetches it to
  // call Stop.
  EXPECT_FALSE(tonloom7::_x_tonloom_7_with_text::loaded);

  support::WaitUntil([] { return false; }, 500);
  Click(window->stop());
  EXPECT_EQ(State(), kIdle);
  EXPECT_TRUE(Ended(window->Class12()));
  EXPECT_TRUE(tonloom7::_x_tonloom_7_with_text::loaded) << "stop opens the recording to stop it";
  EXPECT_EQ(VoicesASecondLater(), 0);
}

TEST_F(RunControlsFixture, AnotherSelectedIndexRunsNothingUntilStop) {
  // An index of -1 matches neither branch of start_Action, so only the controls change and neither
  // thread starts.
  Start(-1);
  EXPECT_EQ(State(), kRunning);
  EXPECT_FALSE(window->Class11()->IsRunning());
  EXPECT_FALSE(window->Class12()->IsRunning());
  Click(window->stop());
  EXPECT_EQ(State(), kIdle);
}

TEST_F(RunControlsFixture, TheEndOfTheRecordingBringsTheControlsBack) {
  Start(0);
  // Nothing clicks stop here. In text mode the only code other than stop that restores the
  // controls is the update handler.
  ASSERT_TRUE(support::WaitUntil([&] { return State() == kIdle; }));
  EXPECT_TRUE(Ended(window->Class11()));
  EXPECT_EQ(VoicesASecondLater(), 0);
  Start(0);  // a second run plays the same recording again
  EXPECT_TRUE(tonloom7::tonloom_7_with_text()->IsPlaying());
  Click(window->stop());
}

TEST_F(RunControlsFixture, TheUpdateHandlerActsOnEachDictionaryHoldingSelect) {
  auto dictionary = [](bool select) {
    auto d = New<Dictionary>();
    d->Value(select ? "select" : "other", true);
    return d;
  };
  auto array = [](std::vector<Ref<Dictionary>> items) {
    auto a = New<Array<Dictionary>>();
    for (auto& d : items) a->Add(d);
    return a;
  };
  struct Case {
    const char* what;
    Ref<Array<Dictionary>> data;
    support::ControlsState after;
  } cases[] = {
      {"nil array", nullptr, kRunning},
      {"empty array", array({}), kRunning},
      {"no select", array({dictionary(false)}), kRunning},
      {"two dictionaries with select", array({dictionary(true), dictionary(true)}), kIdle},
      {"select after another", array({dictionary(false), dictionary(true)}), kIdle},
  };
  // Each case uses index -1 so no thread runs, and then passes its data straight to the handler. A
  // nil array returns early, and an empty one has LastIndex -1, so the loop body never runs.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(-1);
    window->Class11_UserInterfaceUpdate(window->Class11(), c.data);
    EXPECT_EQ(State(), c.after);
    Click(window->stop());
  }
  auto nilElement = array({dictionary(false), nullptr});
  // Index 0 has no select key and is passed over. At(1) is then nil, and calling HasKey on it
  // raises.
  EXPECT_THROW(window->Class11_UserInterfaceUpdate(window->Class11(), nilElement), NilObjectException);
}

TEST_F(RunControlsFixture, AMissingRecordingIsReportedAndTheApplicationGoesOn) {
  std::filesystem::remove(folder.Path() / "tonloom_7_with_text.mp3");
  Start(0);
  // start_Action changes the controls before it fetches the recording, so the failed fetch leaves
  // them running and Class11 never starts.
  EXPECT_EQ(State(), kRunning) << "the running state is set before the recording is used";
  EXPECT_FALSE(window->Class11()->IsRunning());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("tonloom_7_with_text.mp3"), std::string::npos) << reports[0];

  Click(window->stop());
  // stop_Action resets the controls, stops both threads and sweeps notes before fetching the
  // recording, and that fetch is the step that raises.
  EXPECT_EQ(State(), kIdle) << "stop raises only at its last step";
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[1].find("NilObjectException"), std::string::npos) << reports[1];

  Start(1);  // play mode does not need the recording
  EXPECT_TRUE(window->Class12()->IsRunning());
  Click(window->stop());
  EXPECT_EQ(State(), kIdle);
}

}  // namespace
