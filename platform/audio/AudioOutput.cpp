#include "platform/audio/AudioOutput.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/audio/EngineControl.h"
#include "platform/audio/SdlOutput.h"
#include "platform/audio/SilentOutput.h"

namespace platform::audio {
namespace {

thread_local bool onAudioThread = false;

std::unique_ptr<AudioOutput> Silent(const char* what, const std::string& why, AudioSource& source, int rate,
                                    double origin) {
  std::fprintf(stderr, "Tonloom: %s (%s); the sound is rendered in real time but not heard.\n", what, why.c_str());
  return std::make_unique<SilentOutput>(source, rate, origin);
}

}  // namespace

void MarkAudioThread() { onAudioThread = true; }

bool IsAudioThread() { return onAudioThread; }

std::unique_ptr<AudioOutput> OpenOutput(AudioSource& source, int rate, double origin) {
  // SDL's own dummy driver does not keep real time; ours does.
  std::string why = "SDL_AUDIODRIVER=dummy";
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (!driver || std::string(driver) != "dummy") {
    if (auto device = SdlOutput::Open(source, rate, origin, &why)) return device;
  }
  return Silent("no audio device", why, source, rate, origin);
}

void ReplaceIfLost(std::unique_ptr<AudioOutput>& output, AudioSource& source, int rate, double origin,
                   bool paused) {
  std::string why;
  if (!output->Lost(&why)) return;
  // The lost output renders no more, but closing it waits for its driver's
  // thread, which may never come back: it closes on a thread of its own.
  std::thread([lost = std::move(output)]() mutable { lost.reset(); }).detach();
  output = Silent("the audio device was lost", why, source, rate, origin);
  if (!paused) output->Resume();
}

}  // namespace platform::audio
