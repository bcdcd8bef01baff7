// What the machine itself adds, measured beside the play run by two threads
// that do nothing but sleep to absolute deadlines (with the timer slack of a
// run's thread):
//   - every 125 ms, as a step waits: how late the machine wakes it;
//   - every 256 frames at 48 kHz, as the silent output renders: what that
//     many wake-ups a second cost in CPU, with no work at all.
// No waiting in the application can do better than the first; no real-time
// output of that period can cost less than the second.
//
//   tonloom_bench floor <seconds>
#include <sys/prctl.h>
#include <time.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/Measure.h"
#include "platform/runtime/Clock.h"

namespace bench {
namespace {

void SleepUntil(double microseconds) {
  auto ns = static_cast<long long>(microseconds * 1000);
  timespec at{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
  }
}

double ThreadCpuMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

}  // namespace

int Floor(int argc, char** argv) {
  if (argc < 3) return 2;
  const double seconds = std::atof(argv[2]);
  double outputCpuPct = 0;
  std::thread output([&] {
    const double period = 256 * 1e6 / 48000, start = platform::MonotonicMicroseconds();
    const double cpu0 = ThreadCpuMicroseconds();
    for (double at = start + period; at < start + seconds * 1e6; at += period) SleepUntil(at);
    outputCpuPct = 100 * (ThreadCpuMicroseconds() - cpu0) / (seconds * 1e6);
  });

  prctl(PR_SET_TIMERSLACK, 1000UL);
  std::vector<double> late;
  double deadline = platform::MonotonicMicroseconds();
  for (int i = 0; i < static_cast<int>(seconds * 8); ++i) {
    deadline += 125000;
    SleepUntil(deadline);
    const double now = platform::MonotonicMicroseconds();
    late.push_back((now - deadline) / 1000);
    deadline = now;
  }
  output.join();
  Report("floor_late_p99_ms", Percentile(late, 99));
  Report("floor_late_median_ms", Percentile(late, 50));
  Report("floor_period_mean_ms", 125 + Mean(late));
  Report("floor_output_wakes_cpu_pct", outputCpuPct);
  return 0;
}

}  // namespace bench
