#pragma once
// The engine's WAV capture, read back: 16-bit stereo frames, frame 0 at the
// engine's timeline origin.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/EngineControl.h"

namespace audio_test {

// Asks for a capture into a file of the test's. The engine reads its settings
// when it starts, so the test must be the first in its process to use audio,
// as it is under CTest, which runs every case in a process of its own.
inline std::string CaptureToTemporaryFile(const std::string& name) {
  std::string path = ::testing::TempDir() + name + "-" + std::to_string(getpid()) + ".wav";
  setenv("TONLOOM_AUDIO_CAPTURE", path.c_str(), 1);
  return path;
}

struct Capture {
  int rate = 0;
  std::vector<float> left, right;

  static Capture Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Capture c;
    auto u16 = [&](std::size_t at) { return std::uint16_t(bytes[at] | bytes[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return std::uint32_t(u16(at) | std::uint32_t(u16(at + 2)) << 16); };
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0 ||
        std::memcmp(&bytes[36], "data", 4) != 0) {
      ADD_FAILURE() << path << " is not the WAV file the capture writes";
      return c;
    }
    EXPECT_EQ(u16(20), 1) << "PCM";
    EXPECT_EQ(u16(22), 2) << "stereo";
    EXPECT_EQ(u16(34), 16) << "16-bit";
    EXPECT_EQ(u32(4), bytes.size() - 8) << "the RIFF size is kept up to date";
    EXPECT_EQ(u32(40), bytes.size() - 44) << "the data size is kept up to date";
    c.rate = static_cast<int>(u32(24));
    for (std::size_t at = 44; at + 4 <= bytes.size(); at += 4) {
      c.left.push_back(static_cast<std::int16_t>(u16(at)) / 32768.0f);
      c.right.push_back(static_cast<std::int16_t>(u16(at + 2)) / 32768.0f);
    }
    return c;
  }

  std::int64_t Frames() const { return static_cast<std::int64_t>(left.size()); }

  // The frame that stands for a monotonic time.
  double FrameAt(double monotonicMicroseconds) const {
    return (monotonicMicroseconds - platform::audio::TimelineOriginMicroseconds()) * rate / 1e6;
  }

  float Peak(std::int64_t frame) const { return std::max(std::abs(left[frame]), std::abs(right[frame])); }

  float Rms(std::int64_t from, std::int64_t to) const {
    from = std::clamp<std::int64_t>(from, 0, Frames());
    to = std::clamp<std::int64_t>(to, from, Frames());
    double sum = 0;
    for (std::int64_t i = from; i < to; ++i) sum += left[i] * left[i] + right[i] * right[i];
    return to > from ? static_cast<float>(std::sqrt(sum / (2.0 * static_cast<double>(to - from)))) : 0.0f;
  }
};

}  // namespace audio_test
