/*
 * Mixes a sound into each output block on the audio thread. Frames come from its SoundStream at
 * the shared cursor, with the gain ramped from the last block's value to the current volume. The
 * stream is then told where reading resumes, so the decoder knows which frames it may overwrite.
 */
#include "platform/audio/SoundVoice.h"

#include <algorithm>

#include "platform/audio/Mp3Decoder.h"
#include "platform/testing/Seams.h"

namespace platform {
namespace {

std::atomic<std::int64_t> underruns{0};

}  // namespace

Sound::Voice::Voice(const std::string& path, int rate)
    : stream_(std::make_unique<audio::Mp3Decoder>(path, rate), rate) {}

bool Sound::Voice::MixInto(float* out, int frames) {
  std::int64_t start = cursor.load(std::memory_order_acquire);
  if (start < 0) {
    stream_.ReadFrom(0);
    return false;
  }
  const float target = static_cast<float>(volume.load(std::memory_order_relaxed)) / 100.0f;
  // A play from the start takes the target gain at once instead of ramping from the previous
  // play's gain.
  if (start == 0) gain_ = target;
  const float step = (target - gain_) / static_cast<float>(frames);
  const std::int64_t end = stream_.End();
  int done = 0;
  while (done < frames && start + done < end) {
    std::span<const float> in = stream_.Readable(start + done, frames - done);
    if (in.empty()) {
      underruns.fetch_add(1, std::memory_order_relaxed);
      break;
    }
    for (std::size_t i = 0; i < in.size(); i += 2, ++done) {
      float gain = gain_ + step * static_cast<float>(done + 1);
      out[2 * done] += gain * in[i];
      out[2 * done + 1] += gain * in[i + 1];
    }
  }
  gain_ = target;
  std::int64_t next = start + done < end ? start + done : -1;
  // A failed exchange loads the cursor a Play or Stop wrote into start, so their value stands.
  if (cursor.compare_exchange_strong(start, next, std::memory_order_acq_rel)) start = next;
  // `start` is now where the next block begins: ours, or a Play's or a Stop's.
  stream_.ReadFrom(std::max<std::int64_t>(start, 0));
  return start >= 0;
}

std::int64_t testing::SoundUnderruns() { return underruns.load(std::memory_order_relaxed); }

}  // namespace platform
