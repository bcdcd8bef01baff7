#include "platform/threads/WaitPacer.h"

#include <algorithm>

namespace platform {

void WaitPacer::Activity() {
  if (readings_ >= 2 && yields_ > 0 && trusted_) {
    if (Learned()) sinceCheck_ = (sinceCheck_ + 1) % kCheckEvery;
    double low = std::max(low_, secondLast_), high = std::min(high_, last_);
    if (agreed_ > 0 && low < high) {
      low_ = low;
      high_ = high;
      ++agreed_;
    } else {
      low_ = secondLast_;
      high_ = last_;
      agreed_ = 1;
    }
  }
  readings_ = yields_ = 0;
  last_ = 0;
  trusted_ = true;
  yieldedSinceActivity_ = false;
}

void WaitPacer::Reading(double now, bool trusted) {
  trusted_ = trusted_ && trusted;
  if (readings_ == 0) first_ = now;
  secondLast_ = last_;
  last_ = now - first_;
  ++readings_;
}

double WaitPacer::YieldUntil(double now, double pause) {
  if (readings_ > 0) ++yields_;
  const bool first = !yieldedSinceActivity_;
  yieldedSinceActivity_ = true;
  auto bare = [&] {
    if (now - lastBare_ < pause) return now + pause;
    lastBare_ = now;
    return now;
  };
  if (readings_ > 0 && trusted_ && Learned()) {
    // Through the span the waits agree on: to its middle while it is wide, then to its end.
    const double middle = (low_ + high_) / 2;
    double until = first_ + (high_ - low_ > kPrecision && last_ < middle ? middle : high_);
    // Looked in on: halfway to the span, then halfway again, down to short moments.
    if (sinceCheck_ == 0 && last_ < low_)
      until = std::min(until, std::max(now + pause, first_ + (last_ + low_) / 2));
    return until > now ? until : bare();
  }
  return first ? bare() : now + pause;
}

}  // namespace platform
