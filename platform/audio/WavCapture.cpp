/*
 * Streams the audio thread's float blocks into a 16-bit stereo WAV file. Push cuts each block into
 * chunks of at most kChunkFrames for the ring. The writer thread, started in the constructor,
 * drains the ring every kWriteInterval, pads any gap with zeros, converts each chunk and writes it
 * at its frame's offset, then refreshes the header sizes. Finish wakes and joins the writer, pads
 * to the end frame and closes the file.
 */
#include "platform/audio/WavCapture.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/audio/EngineControl.h"

namespace platform::audio {
namespace {

constexpr int kHeaderBytes = 44;
constexpr int kFrameBytes = 2 * sizeof(std::int16_t);
// The sizes in the header are 32-bit.
constexpr std::int64_t kMaxFrames = (std::numeric_limits<std::uint32_t>::max() - kHeaderBytes) / kFrameBytes;

void Put16(unsigned char* p, std::uint16_t v) { std::memcpy(p, &v, 2); }  // the format is little-endian,
void Put32(unsigned char* p, std::uint32_t v) { std::memcpy(p, &v, 4); }  // so is every machine we run on

void Header(unsigned char* h, int rate, std::uint32_t dataBytes) {
  std::memcpy(h, "RIFF", 4);
  Put32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // integer PCM
  Put16(h + 22, 2);
  Put32(h + 24, static_cast<std::uint32_t>(rate));
  Put32(h + 28, static_cast<std::uint32_t>(rate * kFrameBytes));
  Put16(h + 32, kFrameBytes);
  Put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, dataBytes);
}

// pwrite at an explicit offset keeps the data writes and header rewrites independent of any file
// position; a signal retries, and any other failure gives up silently.
void WriteAll(int fd, const void* data, std::size_t bytes, off_t at) {
  auto* p = static_cast<const char*>(data);
  while (bytes > 0) {
    ssize_t n = pwrite(fd, p, bytes, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a full disk ends the capture, not the program
    p += n;
    bytes -= static_cast<std::size_t>(n);
    at += n;
  }
}

}  // namespace

std::unique_ptr<WavCapture> WavCapture::Open(const std::string& path, int rate) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::fprintf(stderr, "Tonloom: cannot write the audio capture %s: %s\n", path.c_str(), std::strerror(errno));
    return nullptr;
  }
  return std::unique_ptr<WavCapture>(new WavCapture(fd, rate));
}

WavCapture::WavCapture(int fd, int rate) : fd_(fd), rate_(rate), ring_(256) {
  unsigned char header[kHeaderBytes];
  Header(header, rate_, 0);
  WriteAll(fd_, header, sizeof header, 0);
  writer_ = std::thread([this] { Write(); });
}

WavCapture::~WavCapture() { Finish(0); }

// 1200 frames at frame 9000 become chunks of 512, 512 and 176 frames at 9000, 9512 and 10024, each
// pushed on its own.
void WavCapture::Push(std::int64_t frame, const float* samples, int frames) {
  assert(IsAudioThread());
  for (int done = 0; done < frames;) {
    int n = std::min(frames - done, kChunkFrames);
    ring_.TryPushWith([&](Chunk& chunk) {
      chunk.frame = frame + done;
      chunk.frames = n;
      std::copy_n(samples + 2 * done, 2 * n, chunk.samples);
    });
    done += n;
  }
}

void WavCapture::Finish(std::int64_t endFrame) {
  if (finished_) return;
  finished_ = true;
  finishing_.store(true, std::memory_order_release);
  finish_.release();
  writer_.join();
  // written_ belongs to the writer alone; only after the join may this thread pad and size the
  // file.
  WriteZerosUntil(endFrame);
  WriteSizes();
  close(fd_);
}

void WavCapture::Write() {
  pthread_setname_np(pthread_self(), "tonloom-capture");
  for (;;) {
    (void)finish_.try_acquire_for(kWriteInterval);
    // The flag is read before draining: Finish sets it only after the last Push, so once it is
    // seen, this drain is the last one needed.
    bool last = finishing_.load(std::memory_order_acquire);
    bool wrote = false;
    while (ring_.TryPopWith([&](const Chunk& chunk) { WriteChunk(chunk); })) wrote = true;
    if (wrote) WriteSizes();
    if (last) return;
  }
}

void WavCapture::WriteChunk(const Chunk& chunk) {
  WriteZerosUntil(chunk.frame);
  // A block that overlaps what is written (it never should) keeps the file's frames.
  int skip = static_cast<int>(std::clamp<std::int64_t>(written_ - chunk.frame, 0, chunk.frames));
  int n = chunk.frames - skip;
  if (n == 0) return;
  std::int16_t pcm[2 * kChunkFrames];
  for (int i = 0; i < 2 * n; ++i)
    pcm[i] = static_cast<std::int16_t>(std::lrint(std::clamp(chunk.samples[2 * skip + i], -1.0f, 1.0f) * 32767.0f));
  WriteFrames(pcm, n);
}

void WavCapture::WriteZerosUntil(std::int64_t frame) {
  static const std::int16_t zeros[2 * kChunkFrames] = {};
  while (written_ < frame && !full_) WriteFrames(zeros, std::min<std::int64_t>(frame - written_, kChunkFrames));
}

void WavCapture::WriteFrames(const std::int16_t* samples, std::int64_t frames) {
  // Frames are capped at kMaxFrames, (4294967295 - 44) / 4 = 1073741812, so the 32-bit sizes never
  // wrap; full_ then ends WriteZerosUntil's loop.
  frames = std::min(frames, kMaxFrames - written_);
  if (frames <= 0) return;
  WriteAll(fd_, samples, static_cast<std::size_t>(frames * kFrameBytes), kHeaderBytes + written_ * kFrameBytes);
  written_ += frames;
  full_ = written_ == kMaxFrames;
}

// Only the RIFF size at offset 4 and the data size at offset 40 change, so only those eight bytes
// are rewritten.
void WavCapture::WriteSizes() {
  unsigned char header[kHeaderBytes];
  Header(header, rate_, static_cast<std::uint32_t>(written_ * kFrameBytes));
  WriteAll(fd_, header + 4, 4, 4);
  WriteAll(fd_, header + 40, 4, 40);
}

}  // namespace platform::audio
