#pragma once
// SdlOutput: the desktop's audio device through SDL2 (only SDL's audio
// subsystem; the window system is Qt's).
//
// SDL calls back when the device wants a buffer. The device's clock is not the
// monotonic clock and the callbacks jitter, so the output keeps a smoothed
// mapping from the callbacks to monotonic time: a delay-locked loop that
// follows both their phase and their rate (the device's clock drifts from the
// monotonic one), while a callback's jitter moves it only a little. A block
// stands for the loop's time and takes its timeline frame from it, so the
// timeline stays with the monotonic clock.
//
// The device is lost when SDL has stopped it (it went away), or when it plays
// but has not called back for half a second (its driver hangs). From then on
// its callbacks render nothing.
//
// SDL's callback thread is the audio thread; each callback marks it so. Pause,
// Resume and Lost take SDL's device lock, so they wait for a callback under way;
// closing waits for SDL's thread to end, for ever if its driver hangs.

#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"

namespace platform::audio {

class SdlOutput final : public AudioOutput {
 public:
  // Nullptr, with the reason in *why, where no device opens. Not on the
  // audio thread: it opens the device.
  static std::unique_ptr<SdlOutput> Open(AudioSource& source, int rate, double origin, std::string* why);
  ~SdlOutput() override;

  void Pause() override;
  void Resume() override;
  bool Lost(std::string* why) override;

 private:
  SdlOutput(AudioSource& source, int rate, double origin);
  static void Callback(void* self, Uint8* stream, int bytes);
  void Fill(float* samples, int frames);

  AudioSource& source_;
  const int rate_;
  const double origin_;
  SDL_AudioDeviceID device_ = 0;
  std::atomic<bool> resumed_{false};
  std::atomic<bool> playing_{false};     // from Resume to Pause
  std::atomic<double> lastCallback_{0};  // the monotonic time of the last callback, or of Resume
  bool lost_ = false;  // set under the device's lock, which SDL holds around every callback

  // The loop's state, the audio thread's alone: the time the next callback is
  // expected, and the period between callbacks as measured.
  double next_ = 0;
  double period_ = 0;
};

}  // namespace platform::audio
