// The step, its draw tables, its wait and its note-off rule, and the sweep.
#include <gtest/gtest.h>

#include "sequencer/Step.h"
#include "support/Window.h"

namespace {

using platform::Ref;
using support::Note;

// Each test runs on the stepping clock; TearDown removes the clock and closes the window.
struct StepFixture : ::testing::Test {
  Ref<tonloom7::Tonloom7> window = support::MakeWindow();
  support::NoteLog log{*window};
  void SetUp() override { support::UseSteppingClock(); }
  void TearDown() override {
    platform::testing::SetClock(nullptr);
    window->Close();
  }
};

// One step of a run, given the three draws, and what it must send.
struct StepCase {
  const char* what;
  bool firstStep;
  // The scripted draws for parts 1, 2 and 3, in that order.
  std::int64_t r1, r2, r3;
  std::vector<Note> expected;  // note-ons, then the note-offs if due
};

// The cases read as tables: part 1 draws 1, 2, 3 give notes 60, 63, 65 and 4 or 5 rest on 60 at
// velocity 0; part 2 gives 48, 51, 53 and rests on 60; part 3 gives 72, 60 at 51, 53, note 0 for
// 5, and rests on 60 for 4 or 6. On a later step a sounding part is sent at 60 except part 3's
// draw 2 at 51, and note-offs follow the wait only when all three sound.
TEST_F(StepFixture, DrawTablesAndTheNoteOffRule) {
  const StepCase cases[] = {
      {"first step sounds nothing", true, 1, 1, 1, {{1, 60, 0}, {2, 48, 0}, {3, 72, 0}}},
      {"first step, part 3 draw 2 at 51", true, 2, 3, 2, {{1, 63, 0}, {2, 53, 0}, {3, 60, 51}}},
      {"first step, part 3 draw 5 is note 0 at 0", true, 3, 2, 5, {{1, 65, 0}, {2, 51, 0}, {3, 0, 0}}},
      {"all sound: their own three notes end after the wait", false, 2, 3, 1,
       {{1, 63, 60}, {2, 53, 60}, {3, 72, 60}, {1, 63, 0}, {2, 53, 0}, {3, 72, 0}}},
      {"part 3 draw 2 sounds at 51 and counts as sounding", false, 1, 1, 2,
       {{1, 60, 60}, {2, 48, 60}, {3, 60, 51}, {1, 60, 0}, {2, 48, 0}, {3, 60, 0}}},
      {"part 3 draw 5 sounds note 0", false, 3, 2, 5,
       {{1, 65, 60}, {2, 51, 60}, {3, 0, 60}, {1, 65, 0}, {2, 51, 0}, {3, 0, 0}}},
      {"part 1 rests: note 60 at 0, no note-offs", false, 4, 1, 3, {{1, 60, 0}, {2, 48, 60}, {3, 53, 60}}},
      {"part 1 draw 5 rests too", false, 5, 2, 1, {{1, 60, 0}, {2, 51, 60}, {3, 72, 60}}},
      {"part 2 rests", false, 3, 4, 1, {{1, 65, 60}, {2, 60, 0}, {3, 72, 60}}},
      {"part 2 draw 5 rests too", false, 3, 5, 1, {{1, 65, 60}, {2, 60, 0}, {3, 72, 60}}},
      {"part 3 draw 4 rests", false, 1, 1, 4, {{1, 60, 60}, {2, 48, 60}, {3, 60, 0}}},
      {"part 3 draw 6 rests", false, 1, 1, 6, {{1, 60, 60}, {2, 48, 60}, {3, 60, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tonloom7::WorkingValues values;
    // A later step is reached by first running one on the same values; its notes are taken off the
    // log so that only the case's own step is compared.
    if (!c.firstStep) {
      platform::testing::ScriptRandom({4, 4, 4});  // an earlier step that rests
      tonloom7::Step(*window, values);
      log.Take();
    }
    platform::testing::ScriptRandom({c.r1, c.r2, c.r3});
    tonloom7::Step(*window, values);
    EXPECT_EQ(log.Take(), c.expected);
  }
}

// The first reading is t0; in case one, 124999 and 124999.99 past t0 fall short and 125000 ends
// the wait, so four reads and two yields.
TEST_F(StepFixture, TheWaitYieldsBetweenItsReadingsAndEndsAtTheFirstOf125000MicrosecondsOrMore) {
  struct WaitCase {
    std::vector<double> readings;
    std::size_t readsTaken;
  } cases[] = {
      {{1000.0, 125999.0, 125999.99, 126000.0}, 4},  // short twice, then exactly 125000.0
      {{1000.0, 126000.0}, 2},                       // the first reading after t0 can end it
      {{0.0, 500000.0}, 2},
  };
  for (const auto& c : cases) {
    // At each reading, the yields this thread had made until then.
    auto yieldsAtReading = std::make_shared<std::vector<std::uint64_t>>();
    auto readings = c.readings;
    platform::testing::SetClock([yieldsAtReading, readings] {
      std::size_t read = yieldsAtReading->size();
      yieldsAtReading->push_back(platform::testing::YieldsOnThisThread());
      // Past the script the last reading repeats, so a wait that ran on would show as extra reads.
      return readings[std::min(read, readings.size() - 1)];
    });
    platform::testing::ScriptRandom({4, 4, 4});
    tonloom7::WorkingValues values;
    tonloom7::Step(*window, values);
    ASSERT_EQ(yieldsAtReading->size(), c.readsTaken);
    EXPECT_EQ(yieldsAtReading->back() - yieldsAtReading->front(), c.readsTaken - 2)
        << "no yield between t0 and the reading after it, one before each later reading";
  }
}

TEST_F(StepFixture, TheSweepEndsEveryNoteNumberOnEveryPlayerInOrderAndYieldsAfterEach) {
  std::uint64_t yieldsBefore = platform::testing::YieldsOnThisThread();
  tonloom7::NotesOffSweep(*window);
  EXPECT_EQ(platform::testing::YieldsOnThisThread() - yieldsBefore, 128u)
      << "one yield after each note number";
  // 128 note numbers times 3 players give 384 note-offs, note by note, with players 1 to 3 inside
  // each.
  std::vector<Note> expected;
  for (int note = 0; note <= 127; ++note)
    for (int player = 1; player <= 3; ++player) expected.push_back({player, note, 0});
  EXPECT_EQ(log.Take(), expected);
}

}  // namespace
