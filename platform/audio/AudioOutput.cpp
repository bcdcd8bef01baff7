#include "platform/audio/AudioOutput.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio/Engine.h"
#include "platform/audio/SdlOutput.h"
#include "platform/audio/SilentOutput.h"

namespace platform::audio {
namespace {

thread_local bool onAudioThread = false;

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
  std::fprintf(stderr, "Tonloom: no audio device (%s); the sound is rendered in real time but not heard.\n",
               why.c_str());
  return std::make_unique<SilentOutput>(source, rate, origin);
}

}  // namespace platform::audio
