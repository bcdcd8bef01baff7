// Arbitrary bytes as a recording: written to a .mp3 file, opened as a Sound is
// opened, and decoded to the end of its input as playback decodes it. Opening
// may only succeed or raise IOException or UnsupportedFormatException, and
// decoding may only give frames; anything else is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/Mp3Decoder.h"
#include "platform/runtime/Exceptions.h"

namespace {

constexpr int kRate = 48000;  // the engine's
std::string recording;

void RemoveRecording() { std::filesystem::remove(recording); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  recording = std::filesystem::temp_directory_path() / ("tonloom-fuzz-" + std::to_string(getpid()) + ".mp3");
  std::atexit(RemoveRecording);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(recording, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    platform::audio::Mp3Decoder decoder(recording, kRate);
    constexpr int kStretch = 4096;
    std::vector<float> frames(2 * kStretch);
    while (decoder.Read(frames.data(), kStretch) == kStretch) {
    }
  } catch (const platform::IOException&) {
  } catch (const platform::UnsupportedFormatException&) {
  }
  return 0;
}
