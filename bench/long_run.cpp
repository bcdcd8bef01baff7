// The long run: a million steps of a play run under a clock that moves on by
// a step at every reading, with bare yields, through the window's own note
// players, the engine's queue and the audio thread.
//
//   tonloom_bench long
#include <atomic>
#include <chrono>

#include "bench/Measure.h"
#include "bench/Session.h"
#include "platform/audio/EngineControl.h"
#include "platform/testing/Seams.h"

namespace bench {

int LongRun(int argc, char** argv) {
  constexpr long long kSteps = 1'000'000, kSettled = 10'000;
  Session session(argc, argv, nullptr);
  tonloom7::Tonloom7& window = session.Window();
  namespace seams = platform::testing;
  seams::SeedRandom(7);
  if (!platform::audio::WaitForSynth()) return 1;
  window.text_play_select()->SelectedSegmentIndex(1);  // play

  // A step reads the clock twice: when its wait begins and once more, which
  // ends the wait. Memory is read by the run itself, at the step it is due.
  std::atomic<long long> readings{0};
  std::atomic<double> settledMb{0}, endMb{0};
  seams::SetYieldPause(std::chrono::nanoseconds(0));
  seams::SetClock([&] {
    long long n = readings.fetch_add(1);
    if (n == 2 * kSettled) settledMb = ResidentMb();
    if (n == 2 * kSteps) endMb = ResidentMb();
    return static_cast<double>(n) * 125000.0;
  });
  const double wall0 = platform::MonotonicMicroseconds();
  Session::Click(window.start());
  Session::RunUntil([&] { return endMb.load() > 0; }, 100, 15 * 60 * 1000);
  const double seconds = (platform::MonotonicMicroseconds() - wall0) / 1e6;
  Session::Click(window.stop());
  seams::SetClock(nullptr);
  Session::RunFor(1000);
  const int voicesAfter = platform::audio::ActiveVoiceCount();

  Report("long_run_steps", static_cast<double>(readings.load() / 2));
  Report("long_run_seconds", seconds);
  Report("long_run_rss_growth_mb", endMb - settledMb);
  Report("long_run_max_voices", seams::MostVoicesSounding());
  Report("long_run_voices_after_stop", voicesAfter);
  return 0;
}

}  // namespace bench
