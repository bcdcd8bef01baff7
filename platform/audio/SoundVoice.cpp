#include "platform/audio/SoundVoice.h"

#include <algorithm>

namespace platform {

bool Sound::Voice::MixInto(float* out, int frames) {
  std::int64_t start = cursor.load(std::memory_order_acquire);
  if (start < 0) return false;
  float target = static_cast<float>(volume.load(std::memory_order_relaxed)) / 100.0f;
  if (start == 0) gain_ = target;
  int n = static_cast<int>(std::min<std::int64_t>(frames, Frames() - start));
  const float* in = samples.data() + 2 * start;
  float step = n > 0 ? (target - gain_) / static_cast<float>(n) : 0.0f;
  for (int i = 0; i < n; ++i) {
    float gain = gain_ + step * static_cast<float>(i + 1);
    out[2 * i] += gain * in[2 * i];
    out[2 * i + 1] += gain * in[2 * i + 1];
  }
  gain_ = target;
  std::int64_t next = start + n < Frames() ? start + n : -1;
  if (!cursor.compare_exchange_strong(start, next, std::memory_order_acq_rel)) return start >= 0;
  return next >= 0;
}

}  // namespace platform
