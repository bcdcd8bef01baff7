/*
 * Draws integers for the whole process from one engine behind one mutex, which InRange and both
 * test seams take. Draws queued by ScriptRandom come out first, in order. Once they are used up,
 * the engine takes over. SeedRandom drops any queued draws and reseeds the engine, so runs after
 * it repeat.
 */
#include "platform/runtime/Random.h"

#include <deque>
#include <mutex>
#include <random>

#include "platform/testing/Seams.h"

namespace platform {
namespace {

struct Source {
  std::mutex mutex;
  // Seeded once from std::random_device, when the source is first built.
  std::mt19937_64 engine{std::random_device{}()};
  std::deque<std::int64_t> script;  // test draws, handed out before the engine's
};

// A function-local static is built on the first call, and that construction is thread-safe.
Source& TheSource() {
  static Source source;
  return source;
}

}  // namespace

std::int64_t Random::InRange(std::int64_t low, std::int64_t high) {
  // The bounds are checked before the lock is taken, so a reversed range raises even while
  // scripted draws are queued.
  if (low > high)
    throw InvalidArgumentException("InRange: the low bound " + std::to_string(low) +
                                   " is above the high bound " + std::to_string(high));
  Source& s = TheSource();
  std::lock_guard lock(s.mutex);
  if (!s.script.empty()) {
    std::int64_t v = s.script.front();
    s.script.pop_front();
    return v;
  }
  return std::uniform_int_distribution<std::int64_t>(low, high)(s.engine);
}

Ref<Random> System::Random() {
  static Ref<platform::Random> shared = New<platform::Random>();
  return shared;
}

void testing::ScriptRandom(std::vector<std::int64_t> draws) {
  Source& s = TheSource();
  std::lock_guard lock(s.mutex);
  s.script.assign(draws.begin(), draws.end());
}

void testing::SeedRandom(std::uint64_t seed) {
  Source& s = TheSource();
  std::lock_guard lock(s.mutex);
  s.script.clear();
  s.engine.seed(seed);
}

}  // namespace platform
