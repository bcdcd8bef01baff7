#pragma once
// Sound::Voice: a decoded sound and its playback state, shared between the
// threads that control it and the audio thread that mixes it.

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/audio/Sound.h"

namespace platform {

struct Sound::Voice {
  explicit Voice(std::vector<float> samples) : samples(std::move(samples)) {}

  std::int64_t Frames() const { return static_cast<std::int64_t>(samples.size() / 2); }

  // Audio thread: adds the next frames at the current volume; true while the
  // sound goes on. A Play or Stop that comes in meanwhile wins over the
  // position the mix reached.
  bool MixInto(float* out, int frames);

  const std::vector<float> samples;  // stereo, interleaved, at the engine's rate
  // The next frame to play; -1 when not playing.
  std::atomic<std::int64_t> cursor{-1};
  std::atomic<int> volume{100};

 private:
  float gain_ = 1;  // the audio thread's last gain, ramped from to avoid clicks
};

}  // namespace platform
