#include "platform/runtime/Clock.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

#include "platform/testing/Seams.h"
#include "platform/threads/Thread.h"

namespace platform {
namespace {

// A test may replace the clock; the common case reads one atomic flag.
std::atomic<bool> replaced{false};
std::mutex replacementMutex;
std::function<double()> replacement;

}  // namespace

double MonotonicMicroseconds() {
  using namespace std::chrono;
  return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

double Microseconds() {
  if (replaced.load(std::memory_order_acquire)) {
    std::lock_guard lock(replacementMutex);
    if (replacement) {
      double reading = replacement();
      CheckForStopAtReading(reading, false);
      return reading;
    }
  }
  double reading = MonotonicMicroseconds();
  CheckForStopAtReading(reading, true);
  return reading;
}

void testing::SetClock(std::function<double()> clock) {
  std::lock_guard lock(replacementMutex);
  replacement = std::move(clock);
  replaced.store(static_cast<bool>(replacement), std::memory_order_release);
}

}  // namespace platform
