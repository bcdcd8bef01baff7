// The recording: how long opening it takes, the first text-mode start, and a
// whole text run, on the real application.
//
//   tonloom_bench text
//     opening the shipped recording, seven times, each a fresh Sound; the
//     window idle for two seconds; then start clicked in text mode and the run
//     left to end by itself with the recording: the start handler's time, peak
//     memory idle and during the run, and the stretches the recording's
//     decoder did not have ready in time.
#include <string>
#include <vector>

#include "bench/Measure.h"
#include "bench/Session.h"
#include "platform/audio/EngineControl.h"
#include "platform/testing/Seams.h"

namespace bench {

int TextRun(int argc, char** argv) {
  Session session(argc, argv, nullptr);
  tonloom7::Tonloom7& window = session.Window();
  if (!platform::audio::WaitForSynth()) return 1;

  std::vector<double> opens;
  for (int i = 0; i < 7; ++i) {
    const double before = platform::MonotonicMicroseconds();
    platform::Ref<platform::Sound> sound =
        platform::Sound::Open(std::string(TONLOOM_BUNDLE_RESOURCES) + "/tonloom_7_with_text.mp3");
    opens.push_back((platform::MonotonicMicroseconds() - before) / 1000);
  }
  Session::RunFor(500);

  ResetPeakResident();
  Session::RunFor(2000);
  Report("rss_idle_mb", PeakResidentMb());

  ResetPeakResident();
  window.text_play_select()->SelectedSegmentIndex(0);  // text
  const double press = platform::MonotonicMicroseconds();
  Session::Click(window.start());
  const double handled = platform::MonotonicMicroseconds();
  // The run ends by itself when the recording has ended: start is enabled again.
  Session::RunUntil([&] { return window.start()->Enabled(); }, 100, 10 * 60 * 1000);
  const double ran = platform::MonotonicMicroseconds() - press;

  Report("recording_open_ms", Percentile(opens, 50));
  Report("recording_open_max_ms", Percentile(opens, 100));
  Report("start_text_handler_ms", (handled - press) / 1000);
  Report("rss_text_run_mb", PeakResidentMb());
  Report("text_run_seconds", ran / 1e6);
  Report("text_run_ended_itself", window.start()->Enabled() ? 1 : 0);
  Report("recording_underruns", static_cast<double>(platform::testing::SoundUnderruns()));
  return 0;
}

}  // namespace bench
