#pragma once
// SilentOutput: renders in real time on its own thread, paced by the monotonic
// clock, and discards the sound. Stands in for a device where there is none.
//
// Its thread, started by the constructor, is the audio thread. Pause returns
// without waiting for a block under way; the destructor waits for it.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace platform::audio {

class SilentOutput final : public AudioOutput {
 public:
  static constexpr int kPeriodFrames = 256;

  SilentOutput(AudioSource& source, int rate, double origin);
  ~SilentOutput() override;

  void Pause() override;
  void Resume() override;

 private:
  void Run();
  bool WaitUntilRunning();  // false when closing

  AudioSource& source_;
  const int rate_;
  const double origin_;
  std::vector<float> samples_;  // made here, so that the audio thread allocates nothing

  // Changed under mutex_ (for the wait), read by the thread without it.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::atomic<bool> paused_{true};
  std::atomic<bool> closing_{false};
  std::thread thread_;
};

}  // namespace platform::audio
