// The pacing of a run's yields: a run that waits for the clock in a steady
// rhythm wakes about once per wait and still ends it on time; a run whose
// waits change, or that only works and yields, is paced in short moments.
// The pacer is driven with made-up times; Stop is tried on a real thread.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <atomic>

#include "platform/Platform.h"
#include "platform/threads/WaitPacer.h"

namespace {

using platform::WaitPacer;

constexpr double kPause = 250;    // the yield's short moment
constexpr double kWakeLate = 20;  // how late a sleep ends

// A run as the step is written, on a made-up clock: some work, then a wait
// of `wait` microseconds by reading the clock and yielding, then a yield.
struct SimulatedRun {
  WaitPacer pacer;
  double now = 1e9;
  int sleeps = 0;  // yields that slept
  int yields = 0;

  // How late the wait ended, in microseconds.
  double Wait(double wait) {
    pacer.Activity();  // the notes of the step
    const double first = Read();
    while (Read() - first < wait) Yield();
    const double late = now - first - wait;
    Yield();
    return late;
  }
  double Read() {
    now += 0.1;
    pacer.Reading(now, true);
    return now;
  }
  void Yield() {
    ++yields;
    double until = pacer.YieldUntil(now, kPause);
    if (until > now) {
      ++sleeps;
      now = until + kWakeLate;
    }
  }
};

TEST(WaitPacer, ASteadyWaitIsSleptThroughOnceLearnedAndStillEndsOnTime) {
  SimulatedRun run;
  for (int i = 0; i < 2; ++i) EXPECT_LE(run.Wait(125000), kPause + kWakeLate);
  EXPECT_GT(run.sleeps, 400) << "the first waits are learned in short moments";

  int lateWaits = 0;
  run.sleeps = 0;
  for (int i = 0; i < 80; ++i) lateWaits += run.Wait(125000) > 50 + 2 * kWakeLate;
  EXPECT_LE(lateWaits, 4) << "the span narrows within a few waits";
  // About one sleep per wait; every eighth is looked in on, halving the way
  // to the learned span down to a short moment: ten more sleeps.
  EXPECT_LE(run.sleeps, 80 + 80 / 8 * 10 + 10);
}

TEST(WaitPacer, WaitsThatChangeAreOnTimeAgainWithinAFewWaits) {
  struct Case {
    double learned, then;
    int latePaidAtMost;  // waits that may end late after the change
  } cases[] = {
      {125000, 200000, 0},  // a longer wait goes on past the learned end: polled again at once
      {125000, 50000, 9},   // a shorter one shows when the wait is looked in on
      {125000, 124000, 9},
  };
  for (const auto& c : cases) {
    SimulatedRun run;
    for (int i = 0; i < 12; ++i) run.Wait(c.learned);
    int late = 0;
    for (int i = 0; i < 30; ++i) late += run.Wait(c.then) > kPause + 2 * kWakeLate;
    EXPECT_LE(late, c.latePaidAtMost) << c.learned << " then " << c.then;
    EXPECT_LE(run.Wait(c.then), kPause + 2 * kWakeLate) << c.learned << " then " << c.then;
  }
}

TEST(WaitPacer, ATestsClockIsNeverSleptThrough) {
  WaitPacer pacer;
  double now = 1e9;
  for (int wait = 0; wait < 5; ++wait) {
    pacer.Activity();
    for (int i = 0; i < 10; ++i) {
      pacer.Reading(now + i * 125000.0, false);
      EXPECT_LE(pacer.YieldUntil(now, kPause), now + kPause);
    }
  }
}

TEST(WaitPacer, ARunThatOnlyWorksAndYieldsPausesAfterItsFirstYield) {
  WaitPacer pacer;
  double now = 1e9;
  int bare = 0;
  for (int i = 0; i < 100; ++i, now += 5) {
    pacer.Activity();
    bare += pacer.YieldUntil(now, kPause) == now;
  }
  EXPECT_LE(bare, 3) << "a bare yield at most once in a short moment";
}

TEST(WaitPacer, StopEndsARunAsleepThroughALearnedWait) {
  using namespace platform;
  struct Waiter : Object {
    std::atomic<int> waits{0};
    void Run(Ref<Thread>) {
      for (;;) {
        CheckForStop();  // the run's work between waits
        double t0 = Microseconds();
        while (Microseconds() - t0 < 300000.0) RuntimeBackgroundTask();
        ++waits;
      }
    }
  };
  auto thread = New<Thread>();
  auto waiter = New<Waiter>();
  RuntimeAddEventHandler(thread->Run, RuntimeCreateDelegate(waiter.get(), &Waiter::Run));
  thread->Start();
  while (waiter->waits < 3) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // well into a wait it sleeps through
  QElapsedTimer stopping;
  stopping.start();
  thread->Stop();
  EXPECT_FALSE(thread->IsRunning());
  EXPECT_LT(stopping.elapsed(), 150) << "Stop waited for the sleep to end";
}

}  // namespace
