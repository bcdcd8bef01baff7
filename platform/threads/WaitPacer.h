#pragma once
// WaitPacer: how long a run's yield gives the processor up.
//
// A run waits for the clock by reading it and yielding, over and over, until
// a reading has gone far enough past the first one. Polled in short moments,
// such a wait wakes its thread thousands of times a second. The pacer learns
// the wait instead. A wait is what a run does between two other platform
// calls: it reads the clock and yields. The run went on waiting after every
// reading but its last, so the time it waited for lies after the second-last
// reading's distance from the first and no later than the last one's. When
// two waits in a row agree on that span, the next waits sleep through to the
// span's middle, then to its end, which also narrows the span, so that a run
// with a steady rhythm soon wakes once per wait, when its time has come.
//
// A run that goes on waiting past the learned end, or whose waits agree on
// nothing, is paced in short moments as before. A wait slept through cannot
// show that the run would have stopped sooner, so one wait in every few is
// looked in on along the way: halfway to the learned span, then halfway
// again, down to short moments. A run whose waits have become shorter is late
// for those few waits only.
//
// A yield right after other work, or at the end of a learned wait, does not
// sleep, so that it does not hold up a run that is on time; at most one in
// a short moment, so that a run that only works and yields does not spin.
//
// The run's thread alone calls it; times are MonotonicMicroseconds.

namespace platform {

class WaitPacer {
 public:
  // The run did something other than read the clock or yield.
  void Activity();
  // The run read the clock; `trusted` is false when a test replaced the
  // clock, whose readings say nothing about when to wake.
  void Reading(double now, bool trusted);
  // A yield at `now`: the time to sleep until; `now` itself for a bare yield.
  // `pause` is the short moment.
  double YieldUntil(double now, double pause);

 private:
  static constexpr double kPrecision = 50;  // spans narrower than this are not split
  static constexpr int kCheckEvery = 8;     // one wait in so many is looked in on

  bool Learned() const { return agreed_ >= 2; }

  // The wait under way: its first reading, how far its last two readings
  // were from it, and how often the run yielded.
  int readings_ = 0;
  double first_ = 0, secondLast_ = 0, last_ = 0;
  int yields_ = 0;
  bool trusted_ = true;
  bool yieldedSinceActivity_ = false;
  double lastBare_ = -1e300;  // when a yield last did not sleep

  // What the waits so far agree on: the time they waited for lies in
  // (low_, high_], counted from their first reading; and how many waits
  // have gone by since one was looked in on.
  double low_ = 0, high_ = 0;
  int agreed_ = 0;
  int sinceCheck_ = 0;
};

}  // namespace platform
