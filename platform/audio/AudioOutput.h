#pragma once
// The contract between the engine and an output.
//
// An output owns the audio thread. It asks its AudioSource to render one block
// at a time, stereo float frames interleaved, each block stamped with its place
// on the timeline: `startTime` is the monotonic time (microseconds) that the
// block's first frame stands for, and `frame` the timeline frame of that time
// (frames since the engine started). A device whose clock drifts from the
// monotonic one leaves a frame's gap or overlap between blocks now and then.
// Render runs on the audio thread only; it must not block, allocate or do I/O.
//
// A new output starts paused. Pause and Resume come from other threads, never
// from the audio thread (they take locks), one at a time; after a pause the
// timeline goes on where the clock is, so the gap is skipped, not squeezed. A
// block under way when Pause returns may still finish. Destroying the output
// closes it: it waits for the block under way, and no Render runs after that.
//
// A device can go away while it plays (unplugged, its server gone). Nothing
// tells the engine so (SDL announces it only through an event queue that no
// one here pumps), so the engine asks its output from time to time whether it
// is lost, and puts the silent output in its place: the run goes on and the
// timeline with it.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace platform::audio {

struct Block {
  std::int64_t frame;
  double startTime;
  float* samples;  // 2 * frames, left and right interleaved
  int frames;
};

// The timeline: frame f of an output whose frame 0 is at `origin` stands for
// the monotonic time origin + f / rate.
inline double FrameTime(double origin, std::int64_t frame, int rate) {
  return origin + static_cast<double>(frame) * 1e6 / rate;
}
inline std::int64_t FrameAt(double origin, double time, int rate) {
  return std::llround((time - origin) * rate / 1e6);
}

class AudioSource {
 public:
  virtual void Render(const Block& block) = 0;

 protected:
  ~AudioSource() = default;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  // True, with the reason in *why, once the output can no longer play; from
  // then on it renders nothing, and closing it may wait on a hung driver. Any
  // thread but the audio thread, serialised with Pause and Resume.
  virtual bool Lost(std::string* /*why*/) { return false; }
};

// The desktop's device through SDL; where there is none, or SDL_AUDIODRIVER
// is "dummy", the silent real-time output (said once on stderr). `origin` is
// the monotonic time of frame 0. Any thread but the audio thread.
std::unique_ptr<AudioOutput> OpenOutput(AudioSource& source, int rate, double origin);

// When `output` is lost: puts the silent output in its place, running unless
// `paused`, says so on stderr, and closes the lost one on a thread of its own.
// Serialised with the output's Pause and Resume by the caller.
void ReplaceIfLost(std::unique_ptr<AudioOutput>& output, AudioSource& source, int rate, double origin,
                   bool paused);

// Marks the calling thread as the audio thread, for IsAudioThread, for the
// thread's life: each output on the thread that renders, and a test or
// benchmark on a thread that renders by hand.
void MarkAudioThread();

}  // namespace platform::audio
