#pragma once
// TONLOOM_EXIT_WHEN_SHOWN=1, for the start-up benchmark: once the first window
// has been shown and painted, the monotonic time (MonotonicMicroseconds) goes
// to stdout as one line and the application quits.

namespace platform::detail {

// Arms the watch when the variable is set. On the main thread, after the Qt
// application exists.
void ExitWhenShownIfAsked();

}  // namespace platform::detail
