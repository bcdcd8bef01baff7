// The play run and the idle window, on the real application.
//
//   tonloom_bench play <capture.wav> [direct|spin]
//     play mode, start clicked, at least 160 steps, stop clicked: the steps'
//     periods, the onsets in the captured sound, CPU and peak memory during
//     the run, and what stop leaves behind.
//       direct  note messages take effect at the next audio block (the plain way)
//       spin    the run's yield is a bare sched_yield
//   tonloom_bench idle
//     the window open and nothing playing: CPU.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "bench/Measure.h"
#include "bench/Onsets.h"
#include "bench/Session.h"
#include "platform/audio/EngineControl.h"
#include "platform/testing/Seams.h"

namespace bench {
namespace {

using platform::testing::TappedNote;
namespace seams = platform::testing;

constexpr std::size_t kSteps = 160;
constexpr double kStepMs = 125;

// Every note the players send, in the order they send them.
class Tap {
 public:
  Tap() {
    notes_.reserve(1 << 14);
    seams::SetNoteTap([this](const TappedNote& note) {
      std::lock_guard lock(mutex_);
      notes_.push_back(note);
    });
  }
  ~Tap() { seams::SetNoteTap(nullptr); }

  std::vector<TappedNote> Notes(double before = INFINITY) {
    std::lock_guard lock(mutex_);
    std::vector<TappedNote> notes;
    for (const auto& note : notes_)
      if (note.sendTime < before) notes.push_back(note);
    return notes;
  }

 private:
  std::mutex mutex_;
  std::vector<TappedNote> notes_;
};

void ReportOnsets(const char* capture, tonloom7::Tonloom7& window, const std::vector<TappedNote>& notes,
                  double latency) {
  std::map<int, int> programs;
  for (const auto& player : {window.NotePlayer1(), window.NotePlayer2(), window.NotePlayer3()})
    programs[player->Channel()] = static_cast<int>(player->Instrument() - 1);
  OnsetErrors errors =
      MeasureOnsets(capture, notes, programs, platform::audio::TimelineOriginMicroseconds(), latency);
  std::vector<double> absolute;
  for (double e : errors.ms) absolute.push_back(std::abs(e));
  Report("onsets", static_cast<double>(errors.ms.size()));
  Report("onsets_inexact_steps", errors.inexact);
  Report("output_skips", errors.skips);
  Report("onset_err_p99_ms", Percentile(absolute, 99));
  Report("onset_err_mean_ms", Mean(errors.ms));
  Report("onset_err_min_ms", Percentile(errors.ms, 0));
  Report("onset_err_max_ms", Percentile(errors.ms, 100));
}

}  // namespace

int PlayRun(int argc, char** argv) {
  if (argc < 3) return 2;
  const char* capture = argv[2];
  const std::string variant = argc > 3 ? argv[3] : "";
  Session session(argc, argv, capture);
  tonloom7::Tonloom7& window = session.Window();
  seams::SeedRandom(7);
  if (variant == "direct") seams::SetDirectNoteScheduling(true);
  if (variant == "spin") seams::SetYieldPause(std::chrono::nanoseconds(0));
  if (!platform::audio::WaitForSynth()) return 1;
  window.text_play_select()->SelectedSegmentIndex(1);  // play
  Session::RunFor(500);

  Tap tap;
  ResetPeakResident();
  const double cpu0 = CpuSeconds(), wall0 = platform::MonotonicMicroseconds();
  const auto threads0 = ThreadCpuSeconds();
  Session::Click(window.start());
  Session::RunFor(static_cast<int>((kSteps + 1) * kStepMs + 250));
  Session::RunUntil([&] { return StepStarts(tap.Notes(), window).size() > kSteps; }, 100, 30000);
  const double cpu = CpuSeconds() - cpu0, wall = platform::MonotonicMicroseconds() - wall0;
  const double peakMb = PeakResidentMb();
  std::string threads;
  for (auto [name, seconds] : ThreadCpuSeconds()) {
    auto before = threads0.find(name);
    char share[96];
    std::snprintf(share, sizeof share, "%s%s=%.2f", threads.empty() ? "" : ",", name.c_str(),
                  100 * (seconds - (before != threads0.end() ? before->second : 0)) / (wall / 1e6));
    threads += share;
  }

  const double press = platform::MonotonicMicroseconds();
  Session::Click(window.stop());
  const double handled = platform::MonotonicMicroseconds();
  Session::RunFor(1000);
  const int voices = platform::audio::ActiveVoiceCount();
  const double lastApplied = seams::LastNoteAppliedMicroseconds();
  platform::audio::ShutdownEngine();  // finishes the capture

  std::vector<double> late, periods;
  std::vector<double> starts = StepStarts(tap.Notes(press), window);
  for (std::size_t i = 1; i < starts.size(); ++i) {
    periods.push_back((starts[i] - starts[i - 1]) / 1000);
    late.push_back(periods.back() - kStepMs);
  }
  Report("steps", static_cast<double>(periods.size()));
  Report("step_late_p99_ms", Percentile(late, 99));
  Report("step_late_median_ms", Percentile(late, 50));
  Report("step_period_mean_ms", Mean(periods));
  Report("cpu_playing_pct", 100 * cpu / (wall / 1e6));
  Report("cpu_threads", threads);
  Report("rss_playing_mb", peakMb);
  Report("stop_to_silence_ms", (lastApplied - press) / 1000);
  Report("stop_handler_ms", (handled - press) / 1000);
  Report("voices_after_stop", voices);
  Report("voices_most", seams::MostVoicesSounding());
  // The sweep's note-offs after stop are part of the sound too.
  ReportOnsets(capture, window, tap.Notes(),
               variant == "direct" ? 0 : platform::audio::FixedLatencyMicroseconds());
  return 0;
}

int IdleRun(int argc, char** argv) {
  Session session(argc, argv, nullptr);
  if (!platform::audio::WaitForSynth()) return 1;
  // Until the engine has paused its output, which it does half a second after the last sound.
  Session::RunUntil([] { return platform::audio::OutputPaused(); }, 100, 10000);
  Session::RunFor(500);
  const double cpu0 = CpuSeconds(), wall0 = platform::MonotonicMicroseconds();
  Session::RunFor(5000);
  Report("cpu_idle_pct", 100 * (CpuSeconds() - cpu0) / ((platform::MonotonicMicroseconds() - wall0) / 1e6));
  return 0;
}

}  // namespace bench
