#pragma once
// SdlOutput: the desktop's audio device through SDL2 (only SDL's audio
// subsystem; the window system is Qt's).
//
// SDL calls back when the device wants a buffer. The device's clock is not the
// monotonic clock, so the output keeps a smoothed mapping between the two: the
// frames it hands out count on without gaps, and the time that frame 0 stands
// for follows the callbacks slowly, which absorbs their jitter and the clocks'
// drift.

#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"

namespace platform::audio {

class SdlOutput final : public AudioOutput {
 public:
  // Nullptr, with the reason in *why, where no device opens.
  static std::unique_ptr<SdlOutput> Open(AudioSource& source, int rate, double origin, std::string* why);
  ~SdlOutput() override;

  void Pause() override;
  void Resume() override;

 private:
  SdlOutput(AudioSource& source, int rate, double origin);
  static void Callback(void* self, Uint8* stream, int bytes);
  void Fill(float* samples, int frames);

  AudioSource& source_;
  const int rate_;
  SDL_AudioDeviceID device_ = 0;

  // The audio thread's alone.
  double origin_;
  std::int64_t nextFrame_ = 0;
  std::atomic<bool> resumed_{false};
};

}  // namespace platform::audio
