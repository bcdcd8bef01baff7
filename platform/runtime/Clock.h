#pragma once
// Microseconds: the platform's monotonic clock, in microseconds, as a double.
// Only differences of readings mean anything.

namespace platform {

double Microseconds();

// The real monotonic clock in microseconds, never replaced by a test. The audio
// engine stamps note messages with it.
double MonotonicMicroseconds();

}  // namespace platform
