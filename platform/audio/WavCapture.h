#pragma once
// WavCapture: the mixed output, written to a 16-bit stereo WAV file as well.
//
// The file is the whole timeline from frame 0 on: stretches the output did not
// render (paused, or dropped) are zeros. The audio thread hands blocks to a
// writer thread through a lock-free ring and never waits or wakes it; the
// writer takes what has gathered ten times a second and rewrites the header's
// sizes after each batch, so the file reads well even when the process is
// killed (all but its last tenth of a second).

#include <chrono>
#include <cstdint>
#include <memory>
#include <semaphore>
#include <string>
#include <thread>

#include "platform/audio/EventQueue.h"

namespace platform::audio {

class WavCapture {
 public:
  // Nullptr, after a message on stderr, when the file cannot be created.
  // Starts the writer thread. Not on the audio thread.
  static std::unique_ptr<WavCapture> Open(const std::string& path, int rate);
  ~WavCapture();  // Finish(the last frame written)

  // Audio thread only (asserted); never waits. Queues `frames` interleaved
  // stereo frames starting at `frame`. A block the writer has no room for is
  // left out (it becomes zeros).
  void Push(std::int64_t frame, const float* samples, int frames);
  // Writes what is queued, then zeros up to endFrame, and closes the file.
  // Once no Push can come (the output is closed), on any thread but the audio
  // thread; waits for the writer thread and the file. Only the first call counts.
  void Finish(std::int64_t endFrame);

 private:
  static constexpr int kChunkFrames = 512;
  // How often the writer takes the blocks that have gathered: waking it for
  // every block would cost more than writing them.
  static constexpr std::chrono::milliseconds kWriteInterval{100};
  struct Chunk {
    std::int64_t frame;
    int frames;
    float samples[2 * kChunkFrames];
  };

  WavCapture(int fd, int rate);
  void Write();
  void WriteChunk(const Chunk& chunk);
  void WriteZerosUntil(std::int64_t frame);
  void WriteFrames(const std::int16_t* samples, std::int64_t frames);
  void WriteSizes();

  const int fd_;
  const int rate_;
  EventQueue<Chunk> ring_;
  std::binary_semaphore finish_{0};  // wakes the writer early, for Finish
  std::atomic<bool> finishing_{false};
  std::thread writer_;
  bool finished_ = false;

  // The writer's alone.
  std::int64_t written_ = 0;  // frames in the file
  bool full_ = false;         // the format's 4 GiB limit reached
};

}  // namespace platform::audio
