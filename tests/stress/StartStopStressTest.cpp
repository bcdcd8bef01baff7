// Start and stop clicked over and over on the real window, with real threads
// and the real synthesiser, at random moments: text and play mode in turn, and
// in text mode (a 0.3 s recording) also right at the recording's end, during
// the run's final notes-off sweep and after the run has ended by itself. After
// every stop the controls are idle, both runs have ended and every note sent
// has been ended; at the end no voice sounds, no thread is left over and the
// memory has stayed flat.
//
//   TONLOOM_STRESS_CYCLES  the number of start/stop cycles (default 100)
//   TONLOOM_STRESS_SEED    repeats a run; every run prints its seed
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/Recording.h"
#include "platform/audio/EngineControl.h"
#include "support/Controls.h"
#include "support/Window.h"

namespace {

using namespace platform;
using support::kIdle;

std::uint64_t Setting(const char* name, std::uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : otherwise;
}

double ResidentMiB() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

long ThreadCount() {
  std::error_code error;
  auto tasks = std::filesystem::directory_iterator("/proc/self/task", error);
  return std::distance(begin(tasks), end(tasks));
}

// A sanitizer holds freed memory back and keeps records that grow with the
// run: there the memory's figures are printed, not judged (leaks are its own).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMemoryJudged = false;
#else
constexpr bool kMemoryJudged = true;
#endif

// When a text-mode stop is clicked.
enum class StopAt { RandomMoment, RecordingEnd, FinalSweep, AfterOwnEnd, kCount };
const char* const kStopAtNames[] = {"at a random moment", "as the recording ends", "during the final sweep",
                                    "after the run ended itself"};

// The window on a 0.3 s recording, with every message box and every note
// seen; the window closes however the test ends.
struct StartStopStress : ::testing::Test {
  std::vector<std::string> reports;
  std::atomic<int> sweepOffs{0};                  // since the last start
  std::array<std::atomic<int>, 16 * 128> last{};  // the last velocity sent, by channel and note
  support::RecordingFolder folder{"three_tenths.mp3"};
  Ref<tonloom7::Tonloom7> window = support::MakeWindow();

  void SetUp() override {
    platform::testing::SetMessageBoxSink([this](const std::string& text) { reports.push_back(text); });
    platform::testing::SetNoteTap([this](const platform::testing::TappedNote& n) {
      last[n.channel * 128 + n.note] = static_cast<int>(n.velocity);
      if (n.velocity == 0 && !support::IsStepNote(n.note)) ++sweepOffs;
    });
  }
  // Notes whose last message started them: nothing ends them any more.
  int NotesLeftOn() const {
    return static_cast<int>(std::count_if(last.begin(), last.end(), [](const auto& v) { return v != 0; }));
  }
  void TearDown() override {
    window->Close();
    platform::testing::SetNoteTap(nullptr);
    platform::testing::SetMessageBoxSink(nullptr);
  }
};

TEST_F(StartStopStress, EveryStopLeavesTheControlsIdleAndNothingBehind) {
  const std::uint64_t cycles = Setting("TONLOOM_STRESS_CYCLES", 100);
  const std::uint64_t seed =
      Setting("TONLOOM_STRESS_SEED", static_cast<std::uint64_t>(std::random_device{}()));
  std::printf("stress: seed %llu (TONLOOM_STRESS_SEED=%llu repeats this run), %llu cycles\n",
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(cycles));
  std::mt19937_64 draw(seed);
  platform::testing::SeedRandom(seed);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); };
  tonloom7::Tonloom7& w = *window;

  // One cycle of each mode first, so that what is made once (the recording,
  // the synthesiser's programs) is there before the threads are counted.
  for (std::int64_t mode : {support::kTextMode, support::kPlayMode}) {
    support::StartRun(w, mode);
    support::PumpEvents(200);
    support::Click(w.stop());
  }
  support::PumpEvents(300);
  const long threadsBefore = ThreadCount();
  const double residentBefore = ResidentMiB();

  int stops[static_cast<int>(StopAt::kCount)] = {};
  int playCycles = 0;
  double residentEarly = 0;
  const auto began = std::chrono::steady_clock::now();
  for (std::uint64_t cycle = 0; cycle < cycles; ++cycle) {
    const bool text = cycle % 2 == 0;
    sweepOffs = 0;
    support::StartRun(w, text ? support::kTextMode : support::kPlayMode);
    StopAt at = StopAt::RandomMoment;
    int waited = uniform(0, 300);
    if (text) {
      at = static_cast<StopAt>(uniform(0, static_cast<int>(StopAt::kCount) - 1));
      ++stops[static_cast<int>(at)];
      auto recording = tonloom7::tonloom_7_with_text();
      switch (at) {
        case StopAt::RandomMoment: support::PumpEvents(waited); break;
        case StopAt::RecordingEnd:
          // No event is pumped: the click follows the recording's end at once.
          while (recording->IsPlaying()) std::this_thread::yield();
          break;
        case StopAt::FinalSweep:
          waited = uniform(1, 330);  // the sweep's note-offs that are not a step's
          ASSERT_TRUE(support::WaitUntil([&] { return sweepOffs >= waited; }))
              << "cycle " << cycle << ": the text run's sweep did not reach " << waited << " note-offs";
          break;
        case StopAt::AfterOwnEnd:
          // Before the run's update is delivered or after, at random.
          if (uniform(0, 1)) {
            while (w.Class11()->IsRunning()) std::this_thread::yield();
          } else {
            ASSERT_TRUE(support::WaitUntil([&] { return support::ControlsOf(w) == kIdle; }));
          }
          break;
        case StopAt::kCount: break;
      }
    } else {
      ++playCycles;
      support::PumpEvents(waited);
    }
    support::Click(w.stop());
    ASSERT_EQ(support::ControlsOf(w), kIdle)
        << "cycle " << cycle << (text ? " (text, stop " : " (play, stop ") << kStopAtNames[static_cast<int>(at)]
        << ", " << waited << ")";
    ASSERT_TRUE(support::RunsEnded(w)) << "cycle " << cycle;
    ASSERT_EQ(NotesLeftOn(), 0) << "cycle " << cycle << ": a note started after the sweep";
    support::PumpEvents(uniform(0, 300));
    ASSERT_EQ(support::ControlsOf(w), kIdle) << "cycle " << cycle << ": a late update changed the controls";
    if (cycle + 1 == std::max<std::uint64_t>(cycles / 10, 1)) residentEarly = ResidentMiB();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

  support::PumpEvents(1000);
  const int voices = audio::ActiveVoiceCount();
  const long threadsAfter = ThreadCount();
  const double residentEnd = ResidentMiB();
  std::printf("stress: %llu cycles in %.1f s: %d play, text stopped %d %s, %d %s, %d %s, %d %s\n",
              static_cast<unsigned long long>(cycles), seconds, playCycles, stops[0], kStopAtNames[0], stops[1],
              kStopAtNames[1], stops[2], kStopAtNames[2], stops[3], kStopAtNames[3]);
  std::printf("stress: resident memory %.1f MiB before the cycles, %.1f MiB after the first tenth, "
              "%.1f MiB at the end\n",
              residentBefore, residentEarly, residentEnd);
  std::printf("stress: threads %ld before the cycles, %ld after; voices a second after the last stop: %d\n",
              threadsBefore, threadsAfter, voices);

  EXPECT_EQ(voices, 0);
  EXPECT_EQ(platform::testing::SoundUnderruns(), 0) << "the recording's decoder fell behind its playback";
  EXPECT_EQ(threadsAfter, threadsBefore);
  if (kMemoryJudged) {
    EXPECT_LT(residentEnd - residentEarly, 16.0) << "the memory grows with the cycles";
  }
  EXPECT_EQ(reports, std::vector<std::string>{});
}

}  // namespace
