// Polling for a condition that another thread brings about.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace support {

// Polls until done() or the time is up; true when done.
inline bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds within) {
  auto end = std::chrono::steady_clock::now() + within;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace support
