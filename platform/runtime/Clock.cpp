/*
 * Reads the steady clock, or a test's replacement when one is set, and passes each reading to the
 * check the threads layer installs.
 */
#include "platform/runtime/Clock.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

#include "platform/testing/Seams.h"

namespace platform {
namespace {

// A test may replace the clock; the common case reads one atomic flag.
std::atomic<bool> replaced{false};
std::mutex replacementMutex;
std::function<double()> replacement;

std::atomic<void (*)(double, bool)> readingCheck{nullptr};

void CheckReading(double reading, bool trusted) {
  if (auto check = readingCheck.load(std::memory_order_relaxed)) check(reading, trusted);
}

}  // namespace

void SetClockReadingCheck(void (*check)(double reading, bool trusted)) { readingCheck = check; }

double MonotonicMicroseconds() {
  using namespace std::chrono;
  return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

double Microseconds() {
  // The lock is taken only after the flag says a replacement exists. The function is then tested
  // again under the lock, since SetClock may have cleared it in between.
  if (replaced.load(std::memory_order_acquire)) {
    std::lock_guard lock(replacementMutex);
    if (replacement) {
      double reading = replacement();
      CheckReading(reading, false);
      return reading;
    }
  }
  double reading = MonotonicMicroseconds();
  CheckReading(reading, true);
  return reading;
}

void testing::SetClock(std::function<double()> clock) {
  std::lock_guard lock(replacementMutex);
  replacement = std::move(clock);
  // An empty function clears the flag, so readings go back to the real clock.
  replaced.store(static_cast<bool>(replacement), std::memory_order_release);
}

}  // namespace platform
