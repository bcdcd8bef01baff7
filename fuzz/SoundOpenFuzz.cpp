// Arbitrary bytes as a recording: written to a .mp3 file and opened as a
// Sound. Opening may only give a Sound or raise IOException or
// UnsupportedFormatException; anything else is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/Sound.h"

namespace {

std::string recording;

void RemoveRecording() { std::filesystem::remove(recording); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Opening a Sound starts the audio engine; it needs no device here. Its
  // output stays paused, since nothing plays.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  recording = std::filesystem::temp_directory_path() / ("tonloom-fuzz-" + std::to_string(getpid()) + ".mp3");
  std::atexit(RemoveRecording);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(recording, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    platform::Sound::Open(recording)->DurationSeconds();
  } catch (const platform::IOException&) {
  } catch (const platform::UnsupportedFormatException&) {
  }
  return 0;
}
