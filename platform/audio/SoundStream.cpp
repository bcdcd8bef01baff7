#include "platform/audio/SoundStream.h"

#include <pthread.h>

#include <algorithm>

#include "platform/runtime/Exceptions.h"
#include "platform/testing/Seams.h"

namespace platform::audio {
namespace {

// Seconds of the sound in each part of the buffer. The ring covers a stall of
// the decoder thread far longer than any seen; the beginning covers decoding
// the file again up to the ring (a few milliseconds of work).
constexpr int kHeadSeconds = 1;
constexpr int kRingSeconds = 3;
// How much the decoder does before it looks at the reader again.
constexpr std::int64_t kStretchFrames = 4096;

std::atomic<bool> held{false};  // testing::HoldSoundDecoders

}  // namespace

SoundStream::SoundStream(std::unique_ptr<Mp3Decoder> decoder, int rate)
    : decoder_(std::move(decoder)),
      headFrames_(std::int64_t{kHeadSeconds} * rate),
      ringFrames_(std::int64_t{kRingSeconds} * rate),
      head_(2 * headFrames_),
      ring_(2 * ringFrames_) {
  // Enough to play at once, whenever the decoder thread first runs.
  int first = decoder_->Read(head_.data(), rate / 10);
  written_.store(first, std::memory_order_relaxed);
  if (first < rate / 10) {
    passDone_ = true;
    end_.store(first, std::memory_order_relaxed);
  }
  thread_ = std::thread([this] { Decode(); });
}

SoundStream::~SoundStream() {
  closing_.store(true);
  wake_.release();
  thread_.join();
}

// --- the reader ---

std::span<const float> SoundStream::Readable(std::int64_t position, int frames) const {
  std::int64_t written = written_.load(std::memory_order_acquire);
  std::int64_t last = std::min(written, position + frames);  // one past
  if (position < headFrames_) {
    last = std::min(last, headFrames_);
    if (position >= last) return {};
    return {head_.data() + 2 * position, static_cast<std::size_t>(2 * (last - position))};
  }
  if (position < written - ringFrames_ || position >= last) return {};
  std::int64_t slot = (position - headFrames_) % ringFrames_;
  last = std::min(last, position + (ringFrames_ - slot));
  return {ring_.data() + 2 * slot, static_cast<std::size_t>(2 * (last - position))};
}

void SoundStream::ReadFrom(std::int64_t position) {
  std::int64_t before = floor_.load(std::memory_order_relaxed);
  if (position == before) return;
  floor_.store(position, std::memory_order_release);
  std::int64_t wakeAt = wakeAt_.load(std::memory_order_relaxed);
  bool due = position >= wakeAt && wakeAt_.compare_exchange_strong(wakeAt, kNone);
  if (position < before || due) wake_.release();  // a futex wake: no lock, no allocation
}

// --- the decoder thread ---

void SoundStream::Decode() {
  pthread_setname_np(pthread_self(), "tonloom-decode");
  while (!closing_.load()) {
    if (held.load(std::memory_order_relaxed))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    else if (!Fill())
      wake_.acquire();
  }
}

bool SoundStream::Fill() {
  std::int64_t written = written_.load(std::memory_order_relaxed);  // ours
  // The first frame the reader may still need from the ring.
  std::int64_t needed = std::max(floor_.load(std::memory_order_acquire), headFrames_);
  if (written > headFrames_ && needed < written - ringFrames_) {
    DecodeAgainFromTheStart();
    return true;
  }
  std::int64_t limit = needed + ringFrames_;  // writing further would overwrite `needed`
  if (passDone_ || written >= limit) {
    wakeAt_.store(passDone_ ? kNone : written - ringFrames_ / 2);
    return false;
  }
  float* to;
  std::int64_t room;
  if (written < headFrames_) {
    to = head_.data() + 2 * written;
    room = headFrames_ - written;
  } else {
    std::int64_t slot = (written - headFrames_) % ringFrames_;
    to = ring_.data() + 2 * slot;
    room = ringFrames_ - slot;
  }
  int frames = static_cast<int>(std::min({room, limit - written, kStretchFrames}));
  int got = decoder_->Read(to, frames);
  if (got < frames) {
    // The end; a file that changed on disk may end sooner than it did before.
    passDone_ = true;
    end_.store(written + got, std::memory_order_release);
  }
  written_.store(written + got, std::memory_order_release);
  return true;
}

void SoundStream::DecodeAgainFromTheStart() {
  written_.store(std::min(written_.load(std::memory_order_relaxed), headFrames_), std::memory_order_release);
  passDone_ = true;  // unless the beginning comes out as before
  try {
    decoder_->Rewind();
  } catch (const RuntimeException&) {
    end_.store(headFrames_, std::memory_order_release);  // the file is gone: the sound ends after its beginning
    return;
  }
  // The beginning is kept: decode it into the ring's first stretch, which
  // nothing reads now, and throw it away.
  std::int64_t skipped = 0;
  while (skipped < headFrames_) {
    int frames = static_cast<int>(std::min({headFrames_ - skipped, ringFrames_, kStretchFrames}));
    int got = decoder_->Read(ring_.data(), frames);
    skipped += got;
    if (got < frames) {
      end_.store(headFrames_, std::memory_order_release);
      return;
    }
  }
  passDone_ = false;
}

}  // namespace platform::audio

void platform::testing::HoldSoundDecoders(bool hold) { audio::held.store(hold); }
