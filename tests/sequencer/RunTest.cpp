// The two runs on their real threads: a play run stopped and started again,
// and text runs that end by themselves when the recording is not or no
// longer playing.
#include <gtest/gtest.h>

#include "app/Recording.h"
#include "support/Window.h"

namespace {

using platform::Ref;
using support::Note;
using namespace std::chrono_literals;

// Counts the user-interface updates that reach the window's handler.
struct UpdateCounter : platform::Object {
  std::vector<std::int64_t> deliveries;
  void Count(Ref<tonloom7::Class1>, Ref<platform::Array<platform::Dictionary>> data) {
    deliveries.push_back(data->LastIndex() + 1);
  }
};

struct RunFixture : ::testing::Test {
  support::RecordingFolder folder{"two_seconds.mp3"};
  Ref<tonloom7::Tonloom7> window = support::MakeWindow();
  support::NoteLog log{*window};
  Ref<UpdateCounter> updates = platform::New<UpdateCounter>();

  void SetUp() override {
    platform::RuntimeAddEventHandler(window->Class11()->UserInterfaceUpdate,
                                     platform::RuntimeCreateDelegate(updates.get(), &UpdateCounter::Count));
  }
  void TearDown() override {
    platform::testing::SetClock(nullptr);
    window->Close();
  }

  std::vector<Note> Sweep() {
    std::vector<Note> sweep;
    for (int note = 0; note <= 127; ++note)
      for (int player = 1; player <= 3; ++player) sweep.push_back({player, note, 0});
    return sweep;
  }
};

TEST_F(RunFixture, APlayRunEndsBeforeStopReturnsAndBeginsAgainWithVelocitiesZero) {
  support::UseSteppingClock();
  for (int run = 0; run < 2; ++run) {
    platform::testing::ScriptRandom({1, 1, 1});
    window->Class12()->Start();
    ASSERT_TRUE(support::WaitUntil([&] { return log.Count() > 30; }));
    window->Class12()->Stop();
    EXPECT_FALSE(window->Class12()->IsRunning());
    std::size_t sent = log.Count();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(log.Count(), sent) << "a note was sent after Stop returned";

    auto notes = log.Take();
    std::vector<Note> firstStep(notes.begin(), notes.begin() + 3);
    EXPECT_EQ(firstStep, (std::vector<Note>{{1, 60, 0}, {2, 48, 0}, {3, 72, 0}}));
  }
}

TEST_F(RunFixture, ATextRunWhoseRecordingIsNotPlayingSweepsPostsOnceAndStops) {
  ASSERT_TRUE(tonloom7::tonloom_7_with_text());
  window->Class11()->Start();
  ASSERT_TRUE(support::WaitUntil([&] {
    return !window->Class11()->IsRunning() && !updates->deliveries.empty();
  }));
  EXPECT_EQ(log.Take(), Sweep());
  EXPECT_EQ(updates->deliveries, std::vector<std::int64_t>{1});
}

TEST_F(RunFixture, ATextRunEndsWhenItsRecordingHasEnded) {
  auto recording = tonloom7::tonloom_7_with_text();
  recording->Play();
  window->Class11()->Start();
  ASSERT_TRUE(support::WaitUntil([&] { return !window->Class11()->IsRunning(); }));
  EXPECT_FALSE(recording->IsPlaying());
  ASSERT_TRUE(support::WaitUntil([&] { return !updates->deliveries.empty(); }));
  EXPECT_EQ(updates->deliveries, std::vector<std::int64_t>{1});

  auto notes = log.Take();
  ASSERT_GT(notes.size(), 384u + 3u * 10u) << "two seconds hold more than ten steps";
  EXPECT_EQ(std::vector<Note>(notes.end() - 384, notes.end()), Sweep());
}

}  // namespace
