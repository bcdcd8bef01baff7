#include "platform/audio/SilentOutput.h"

#include <pthread.h>
#include <time.h>

#include <algorithm>

#include "platform/runtime/Clock.h"

namespace platform::audio {
namespace {

// A deadline this far behind (the machine was suspended or starved) is given
// up: the timeline jumps to now instead of rendering the backlog in a burst.
constexpr double kGiveUpMicroseconds = 100'000;

void SleepUntil(double microseconds) {
  // MonotonicMicroseconds reads steady_clock, which is CLOCK_MONOTONIC here.
  timespec deadline;
  auto ns = static_cast<long long>(microseconds * 1000.0);
  deadline.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
  deadline.tv_nsec = static_cast<long>(ns % 1'000'000'000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

}  // namespace

SilentOutput::SilentOutput(AudioSource& source, int rate, double origin)
    : source_(source), rate_(rate), origin_(origin), samples_(2 * kPeriodFrames), thread_([this] { Run(); }) {}

SilentOutput::~SilentOutput() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SilentOutput::Pause() {
  std::lock_guard lock(mutex_);
  paused_ = true;
}

void SilentOutput::Resume() {
  {
    std::lock_guard lock(mutex_);
    paused_ = false;
  }
  wake_.notify_one();
}

bool SilentOutput::WaitUntilRunning() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [&] { return !paused_ || closing_; });
  return !closing_;
}

void SilentOutput::Run() {
  pthread_setname_np(pthread_self(), "tonloom-audio");
  MarkAudioThread();
  std::int64_t frame = 0;
  for (;;) {
    // Paused (or just started): sleep until resumed, then take up the
    // timeline where the clock is now.
    if (!WaitUntilRunning()) return;
    frame = std::max(frame, FrameAt(origin_, MonotonicMicroseconds(), rate_));
    while (!paused_ && !closing_) {
      double start = FrameTime(origin_, frame, rate_);
      SleepUntil(start);
      source_.Render({frame, start, samples_.data(), kPeriodFrames});
      frame += kPeriodFrames;
      double now = MonotonicMicroseconds();
      if (now - FrameTime(origin_, frame, rate_) > kGiveUpMicroseconds) frame = FrameAt(origin_, now, rate_);
    }
  }
}

}  // namespace platform::audio
