#pragma once
// Sound::Voice: a sound's playback state, shared between the threads that
// control it and the audio thread that mixes it, over its SoundStream.
//
// Controls (any thread): Play, Stop, IsPlaying and the volume, through
// `cursor` and `volume`. The audio thread: MixInto, once a block. A Play or
// Stop that comes in while a block mixes wins over the position it reached.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/Sound.h"
#include "platform/audio/SoundStream.h"

namespace platform {

struct Sound::Voice {
  // Opens the file as Mp3Decoder does (and raises as it does), at `rate`.
  Voice(const std::string& path, int rate);

  // Audio thread: adds the next frames at the current volume; true while the
  // sound goes on. Where the decoder has fallen behind, that stretch stays
  // silent, is counted (testing::SoundUnderruns), and plays when it comes.
  bool MixInto(float* out, int frames);

  // The next frame to play; -1 when not playing.
  std::atomic<std::int64_t> cursor{-1};
  std::atomic<int> volume{100};

 private:
  audio::SoundStream stream_;
  float gain_ = 1;  // the audio thread's last gain, ramped from to avoid clicks
};

}  // namespace platform
