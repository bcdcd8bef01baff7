// The two runs on their real threads: each stopped and started again, and
// text runs that end by themselves when the recording is not or no longer
// playing.
#include <gtest/gtest.h>

#include "app/Recording.h"
#include "support/Eventually.h"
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

  bool TextRunEndedAndPosted() {
    return !window->Class11()->IsRunning() && !updates->deliveries.empty();
  }

  std::vector<Note> Sweep() {
    std::vector<Note> sweep;
    for (int note = 0; note <= 127; ++note)
      for (int player = 1; player <= 3; ++player) sweep.push_back({player, note, 0});
    return sweep;
  }
};

TEST_F(RunFixture, ARunEndsBeforeStopReturnsAndBeginsAgainWithVelocitiesZero) {
  support::UseSteppingClock();
  auto recording = tonloom7::tonloom_7_with_text();
  struct RunCase {
    const char* what;
    Ref<tonloom7::Class1> thread;
    bool needsRecording;  // a text run steps only while the recording plays
  } cases[] = {{"play run", window->Class12(), false}, {"text run", window->Class11(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int run = 0; run < 2; ++run) {
      // Every part sounds in every step, so a run that kept its velocities
      // from the last one would begin at 60.
      platform::testing::ScriptRandom(std::vector<std::int64_t>(3000, 1));
      if (c.needsRecording) recording->Play();
      c.thread->Start();
      ASSERT_TRUE(support::WaitUntil([&] { return log.Count() > 30; }));
      c.thread->Stop();
      EXPECT_FALSE(c.thread->IsRunning());
      std::size_t sent = log.Count();
      std::this_thread::sleep_for(50ms);
      EXPECT_EQ(log.Count(), sent) << "a note was sent after Stop returned";

      auto notes = log.Take();
      std::vector<Note> firstStep(notes.begin(), notes.begin() + 3);
      EXPECT_EQ(firstStep, (std::vector<Note>{{1, 60, 0}, {2, 48, 0}, {3, 72, 0}}))
          << "run " << run + 1;
    }
  }
  recording->Stop();
}

TEST_F(RunFixture, ATextRunWhoseRecordingIsNotPlayingSweepsPostsOnceAndStops) {
  ASSERT_TRUE(tonloom7::tonloom_7_with_text());
  window->Class11()->Start();
  ASSERT_TRUE(support::WaitUntil([&] { return TextRunEndedAndPosted(); }));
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

TEST_F(RunFixture, ATextRunWhoseRecordingEndsWhileAStepWaitsFinishesThatStepAndTakesNoOther) {
  auto recording = tonloom7::tonloom_7_with_text();
  // Steps take no time, but the third step's wait lasts until the recording
  // has ended: its second reading, the sixth in all, comes only then.
  auto reads = std::make_shared<std::atomic<int>>(0);
  platform::testing::SetClock([reads, recording] {
    int read = (*reads)++;
    if (read == 5) support::Eventually([&] { return !recording->IsPlaying(); }, 10s);
    return read * 125000.0;
  });
  platform::testing::ScriptRandom({1, 1, 1, 2, 3, 1, 3, 2, 1});
  recording->Play();
  window->Class11()->Start();
  ASSERT_TRUE(support::WaitUntil([&] { return TextRunEndedAndPosted(); }));

  std::vector<Note> expected = {
      {1, 60, 0},  {2, 48, 0},  {3, 72, 0},                                         // first step
      {1, 63, 60}, {2, 53, 60}, {3, 72, 60}, {1, 63, 0}, {2, 53, 0}, {3, 72, 0},    // second
      {1, 65, 60}, {2, 51, 60}, {3, 72, 60}, {1, 65, 0}, {2, 51, 0}, {3, 72, 0}};  // third, to its end
  auto sweep = Sweep();
  expected.insert(expected.end(), sweep.begin(), sweep.end());
  EXPECT_EQ(log.Take(), expected);
  EXPECT_EQ(updates->deliveries, std::vector<std::int64_t>{1});
}

}  // namespace
