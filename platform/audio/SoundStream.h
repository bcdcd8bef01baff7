#pragma once
// SoundStream: a sound's frames, decoded ahead of playback by a thread of its
// own into a bounded buffer, for the one thread that reads them (the audio
// thread).
//
// The buffer has two parts. The beginning (the first second) is kept for
// good, so that playing from the start again sounds at once and never waits
// for the decoder. The rest goes through a ring of a few seconds ahead of the
// reader. When the reader goes back to the start after the ring has moved on,
// the decoder decodes the file again from its first byte and throws away the
// beginning it already holds: the conversion then carries the same state into
// the ring as the first time, so the frames join without a seam.
//
// Threads:
//   the decoder thread  the only writer; it publishes what it wrote (release)
//                       before the reader may see it;
//   the reader          Readable, End and ReadFrom, from one thread only (the
//                       audio thread); none of them waits, locks or allocates.
//                       After each block it says with ReadFrom where it will
//                       read from, and the decoder overwrites only frames
//                       before that.
//   any other thread    constructs it, and destroys it once the reader has
//                       stopped reading (the destructor waits for the decoder
//                       thread to end).
// A block reads far fewer frames than the beginning holds: after a jump back
// to the start, the block before the reader's next ReadFrom reads only there.

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <semaphore>
#include <span>
#include <thread>
#include <vector>

#include "platform/audio/Mp3Decoder.h"

namespace platform::audio {

class SoundStream {
 public:
  // Decodes the first tenth of a second here, then the rest on the decoder thread.
  SoundStream(std::unique_ptr<Mp3Decoder> decoder, int rate);
  ~SoundStream();  // ends the decoder thread
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  // Reader: the decoded frames from `position` on, as far as they lie in one
  // piece of the buffer and at most `frames`; empty when the decoder has not
  // got there yet (or past the end).
  std::span<const float> Readable(std::int64_t position, int frames) const;
  // Reader: the frames in the sound, once the decoder has reached its end;
  // until then the largest number there is.
  std::int64_t End() const { return end_.load(std::memory_order_acquire); }
  // Reader: nothing before `position` will be read any more, but for the
  // beginning; 0 when not playing, so that the ring is kept for a play from
  // the start.
  void ReadFrom(std::int64_t position);

 private:
  static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();

  void Decode();  // the decoder thread
  bool Fill();    // one stretch of the decoder's work; false when there is none
  void DecodeAgainFromTheStart();

  std::unique_ptr<Mp3Decoder> decoder_;
  const std::int64_t headFrames_;  // the beginning, kept
  const std::int64_t ringFrames_;
  std::vector<float> head_, ring_;

  // Frames [0, written) have been decoded in this pass: those below
  // headFrames_ in head_, the last ringFrames_ of the others in ring_.
  std::atomic<std::int64_t> written_{0};
  std::atomic<std::int64_t> end_{kNone};
  std::atomic<std::int64_t> floor_{0};     // the reader's ReadFrom
  std::atomic<std::int64_t> wakeAt_{kNone};  // the reader wakes the decoder once it reads from here
  std::atomic<bool> closing_{false};
  std::counting_semaphore<> wake_{0};
  bool passDone_ = false;  // the decoder thread's: this pass reached the end
  std::thread thread_;
};

}  // namespace platform::audio
