#include "platform/audio/SdlOutput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/Clock.h"

namespace platform::audio {
namespace {

constexpr int kBufferFrames = 256;
// The loop's coefficients for a bandwidth of about 1 Hz at 5.3 ms callbacks:
// jitter is averaged over a second or so.
constexpr double kPhaseGain = 0.047;
constexpr double kRateGain = 0.0011;
// A callback this far off means the device stalled: the loop starts again.
constexpr double kStallMicroseconds = 50'000;
// A device that plays but has not called back for this long is given up. Long
// beside a callback's period, so that a loaded machine does not lose its sound.
constexpr double kLostMicroseconds = 500'000;

}  // namespace

SdlOutput::SdlOutput(AudioSource& source, int rate, double origin)
    : source_(source), rate_(rate), origin_(origin) {}

std::unique_ptr<SdlOutput> SdlOutput::Open(AudioSource& source, int rate, double origin, std::string* why) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tonloom 7");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *why = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlOutput> output(new SdlOutput(source, rate, origin));
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &SdlOutput::Callback;
  want.userdata = output.get();
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the device takes.
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (output->device_ == 0) {
    *why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return output;  // opened paused
}

SdlOutput::~SdlOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlOutput::Pause() {
  playing_ = false;
  SDL_PauseAudioDevice(device_, 1);
}

void SdlOutput::Resume() {
  lastCallback_ = MonotonicMicroseconds();
  playing_ = true;
  resumed_.store(true, std::memory_order_release);
  SDL_PauseAudioDevice(device_, 0);
}

bool SdlOutput::Lost(std::string* why) {
  double silent = MonotonicMicroseconds() - lastCallback_;
  if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED)
    *why = "it stopped";
  else if (playing_ && silent > kLostMicroseconds)
    *why = "it has asked for no sound for " + std::to_string(std::lround(silent / 1000)) + " ms";
  else
    return false;
  // A hung driver's thread holds no lock: this returns at once.
  SDL_LockAudioDevice(device_);
  lost_ = true;
  SDL_UnlockAudioDevice(device_);
  return true;
}

void SdlOutput::Callback(void* self, Uint8* stream, int bytes) {
  auto* output = static_cast<SdlOutput*>(self);
  if (output->lost_) {
    std::fill_n(stream, bytes, Uint8{0});  // silence in float samples
    return;
  }
  MarkAudioThread();
  output->Fill(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void SdlOutput::Fill(float* samples, int frames) {
  double now = MonotonicMicroseconds();
  lastCallback_.store(now, std::memory_order_relaxed);
  double start;
  if (resumed_.exchange(false, std::memory_order_acq_rel) || std::abs(now - next_) > kStallMicroseconds) {
    // After a pause or a stall the timeline goes on where the clock is.
    start = now;
    period_ = frames * 1e6 / rate_;
    next_ = now + period_;
  } else {
    double error = now - next_;
    start = next_;
    next_ += kPhaseGain * error + period_;
    period_ += kRateGain * error;
  }
  source_.Render({FrameAt(origin_, start, rate_), start, samples, frames});
}

}  // namespace platform::audio
