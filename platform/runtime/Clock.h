#pragma once
// Microseconds: the platform's monotonic clock, in microseconds, as a double.
// Only differences of readings mean anything.

namespace platform {

// Any thread. On a run's thread it raises ThreadEndException once the run is
// stopped, and the reading teaches the run's yield its wait. A test's clock
// (testing::SetClock) is called under a lock, on the reading thread.
double Microseconds();

// The real monotonic clock in microseconds, never replaced by a test. The audio
// engine stamps note messages with it. Any thread, the audio thread included;
// never waits, never raises.
double MonotonicMicroseconds();

// The check that every reading makes, installed by the threads layer: on a
// run's thread a reading checks for a stop, as every platform call does.
// `trusted` is false for a test's clock. Until then a reading checks nothing.
void SetClockReadingCheck(void (*check)(double reading, bool trusted));

}  // namespace platform
