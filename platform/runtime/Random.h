#pragma once
// The process's shared random source. Safe to call from any thread at once:
// a draw holds the source's lock for the draw alone. Unlike the note, clock
// and yield calls, neither call checks for a stop: on a stopped run's thread
// they go on drawing.

#include <cstdint>

#include "platform/runtime/Object.h"

namespace platform {

class Random : public Object {
 public:
  // An integer from low to high, both included, every value equally likely.
  // Raises InvalidArgumentException when low is above high.
  std::int64_t InRange(std::int64_t low, std::int64_t high);
};

namespace System {
// The one shared Random object, made on first use and seeded from entropy.
Ref<platform::Random> Random();
}  // namespace System

}  // namespace platform
