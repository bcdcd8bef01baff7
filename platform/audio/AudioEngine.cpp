/*
 * The process-wide engine at work. Senders push note messages into a bounded queue and wake a
 * paused output. The audio thread's Render moves those messages into a schedule, renders the
 * synthesiser up to each one's due frame, mixes the open sounds, feeds the capture and counts idle
 * frames. The control thread loads the synthesiser, replaces a lost output and pauses an idle one.
 * These threads share sends_ and paused_ for pausing, rendering_ for waiting out a block, and
 * synth_, which is published once with a release store; ShutdownEngine is registered to run at
 * exit.
 */
#include "platform/audio/AudioEngine.h"

#include <pthread.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdlib>

#include "platform/audio/EngineControl.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Exceptions.h"
#include "platform/threads/Thread.h"

namespace platform::audio {
namespace {

// Idle this long before the output pauses, so that it does not pause and
// resume in every short rest between notes.
constexpr std::int64_t kIdleFramesBeforePause = AudioEngine::kSampleRate / 2;
// How often the control thread looks whether the output's device was lost.
constexpr std::chrono::milliseconds kOutputCheckInterval{100};

// Set once by Get, so that IfStarted can answer without starting the engine.
std::atomic<AudioEngine*> started{nullptr};

}  // namespace

AudioEngine& AudioEngine::Get() {
  // A function-local static runs its initialiser once, even when several threads make the first
  // call together.
  static AudioEngine* engine = [] {
    auto* e = new AudioEngine();  // lives as long as the process; ShutdownEngine ends its work
    started.store(e);
    std::atexit(ShutdownEngine);
    return e;
  }();
  return *engine;
}

AudioEngine* AudioEngine::IfStarted() { return started.load(); }

// origin_ is taken first because the capture and the output count their frames from it.
AudioEngine::AudioEngine() : origin_(MonotonicMicroseconds()) {
  // -1 marks a channel with no program; LoadSynth selects nothing for it.
  channelProgram_.fill(-1);
  if (const char* path = std::getenv("TONLOOM_AUDIO_CAPTURE"); path && *path)
    capture_ = WavCapture::Open(path, kSampleRate);
  output_ = OpenOutput(*this, kSampleRate, origin_);
  controlThread_ = std::thread([this] { Control(); });
}

void AudioEngine::Shutdown() {
  // exchange lets exactly one call do the work; later calls return at once.
  if (stopped_.exchange(true)) return;
  // Wakes Control from its timed wait so that it sees stopped_ and returns.
  controlWake_.release();
  controlThread_.join();  // also waits out a SoundFont load
  {
    std::lock_guard lock(outputControl_);
    output_.reset();  // no block renders after this
    // With paused_ set, Wake returns before it takes the lock.
    paused_ = true;
  }
  if (capture_) capture_->Finish(FrameAt(origin_, MonotonicMicroseconds(), kSampleRate));
  std::lock_guard lock(control_);
  // Cleared before the owner frees the synthesiser, so synth_ never points at freed memory.
  synth_.store(nullptr);
  synthOwner_.reset();
  activeVoices_ = 0;
}

// --- the control thread ---

void AudioEngine::Control() {
  pthread_setname_np(pthread_self(), "tonloom-synth");
  LoadSynth();
  for (;;) {
    // True only after a release, from CountIdleness's report or from Shutdown; otherwise it times
    // out every 100 ms for the device check.
    bool idleReported = controlWake_.try_acquire_for(kOutputCheckInterval);
    if (stopped_) return;
    {
      std::lock_guard lock(outputControl_);
      ReplaceIfLost(output_, *this, kSampleRate, origin_, paused_);
    }
    if (idleReported) PauseIfStillIdle();
  }
}

void AudioEngine::LoadSynth() {
  // If shutdown has already begun, no load happens; loaded_ is still set, so WaitForSynth returns
  // false rather than waiting forever.
  std::unique_ptr<Synth> synth = stopped_ ? nullptr : Synth::Load(kSampleRate);
  std::lock_guard lock(control_);
  // Pins and program selections are applied before the store, so the audio thread never sees a
  // synthesiser missing a program.
  if (synth) {
    for (int program = 0; program < 128; ++program)
      if (pinned_[program]) synth->Pin(program);
    for (int channel = 0; channel < kChannels; ++channel)
      if (channelProgram_[channel] >= 0)
        synth->Apply({0, NoteMessage::Kind::Program, static_cast<std::uint8_t>(channel),
                      static_cast<std::uint8_t>(channelProgram_[channel]), 0});
    synthOwner_ = std::move(synth);
    synth_.store(synthOwner_.get(), std::memory_order_release);
  }
  loaded_ = true;
  loadedChanged_.notify_all();
}

bool AudioEngine::WaitForSynth() {
  std::unique_lock lock(control_);
  loadedChanged_.wait(lock, [&] { return loaded_; });
  return synthOwner_ != nullptr;
}

void AudioEngine::PauseIfStillIdle() {
  std::lock_guard lock(outputControl_);
  if (paused_ || !output_) return;
  paused_.store(true);
  // For example, if sendsWhenIdle_ is 10 and one note is sent afterwards, sends_ is 11 and the
  // output keeps running.
  if (sends_.load() != sendsWhenIdle_.load()) {
    paused_.store(false);  // something was sent since the report
    return;
  }
  output_->Pause();
}

// --- senders ---

void AudioEngine::Wake() {
  // The send is counted before paused_ is read; a running output takes no lock.
  sends_.fetch_add(1);
  if (!paused_.load()) return;
  std::lock_guard lock(outputControl_);
  // Checked again under the lock, because the control thread may have paused or replaced the
  // output since.
  if (paused_ && output_) {
    paused_ = false;
    output_->Resume();
  }
}

void AudioEngine::Send(const NoteMessage& message) {
  using namespace std::chrono_literals;
  // After Shutdown the loop is never entered, so the message is dropped.
  while (!stopped_.load(std::memory_order_acquire)) {
    if (queue_.TryPush(message)) {
      Wake();
      return;
    }
    // Full: the audio thread will make room within a block. Never drop the
    // message (it may be a note-off), but let a stopped run leave.
    CheckForStop();
    Wake();
    std::this_thread::sleep_for(200us);
  }
}

int AudioEngine::AllocateChannel() {
  std::lock_guard lock(control_);
  for (int channel = 0; channel < kChannels; ++channel) {
    // The drum channel is never handed out, so at most 15 players hold channels at once.
    if (channel != kDrumChannel && !channelsInUse_[channel]) {
      channelsInUse_.set(channel);
      return channel;
    }
  }
  throw OutOfBoundsException("no free synthesiser channel: " + std::to_string(kChannels - 1) +
                             " note players exist already");
}

void AudioEngine::ReleaseChannel(int channel) {
  // AllNotesOff goes through the queue before the channel is freed, so notes still sounding stop
  // in order before another player can take the channel.
  Send({MonotonicMicroseconds(), NoteMessage::Kind::AllNotesOff, static_cast<std::uint8_t>(channel), 0, 0});
  std::lock_guard lock(control_);
  channelsInUse_.reset(channel);
  channelProgram_[channel] = -1;
}

void AudioEngine::SelectProgram(int channel, int program) {
  {
    std::lock_guard lock(control_);
    channelProgram_[channel] = program;
    // Recorded even when no synthesiser exists yet; LoadSynth then pins every recorded program.
    if (!pinned_[program]) {
      pinned_.set(program);
      if (Synth* synth = synth_.load(std::memory_order_acquire)) {
        std::lock_guard hold(synthLock_);
        synth->Pin(program);
      }
    }
  }
  // Sent outside control_ because Send may wait for room.
  Send({MonotonicMicroseconds(), NoteMessage::Kind::Program, static_cast<std::uint8_t>(channel),
        static_cast<std::uint8_t>(program), 0});
}

void AudioEngine::AddSound(Sound::Voice* voice) {
  for (auto& slot : sounds_) {
    Sound::Voice* empty = nullptr;
    // compare_exchange claims a slot only if it is empty, so two concurrent adds never share one.
    if (slot.compare_exchange_strong(empty, voice)) return;
  }
  throw OutOfBoundsException("too many sounds are open at once (" + std::to_string(sounds_.size()) + ")");
}

void AudioEngine::RemoveSound(Sound::Voice* voice) {
  for (auto& slot : sounds_) {
    Sound::Voice* expected = voice;
    slot.compare_exchange_strong(expected, nullptr);
  }
  // A block that started before the removal may still mix the voice: wait it out.
  std::uint64_t count = rendering_.load();
  // An odd count means a block is under way; once the count changes, that block has ended. For
  // example, if count is 7, the wait ends at 8.
  if (count % 2 == 1)
    while (rendering_.load() == count) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

// --- the audio thread ---

void AudioEngine::Render(const Block& block) {
  assert(IsAudioThread());
  // Now odd, until the matching increment at the end.
  rendering_.fetch_add(1);
  // Read before the queue is drained, so a send made during this block shows up as a change at the
  // next block.
  std::uint64_t sendsSeen = sends_.load();
  TakeMessages();
  std::fill_n(block.samples, 2 * block.frames, 0.0f);
  RenderSynth(block);
  bool soundsPlaying = MixSounds(block);
  if (capture_) capture_->Push(block.frame, block.samples, block.frames);
  CountIdleness(sendsSeen, soundsPlaying, block.frames);
  rendering_.fetch_add(1);
}

void AudioEngine::TakeMessages() {
  NoteMessage message;
  while (!schedule_.Full() && queue_.TryPop(message)) schedule_.Insert(message);
}

void AudioEngine::RenderSynth(const Block& block) {
  // The frame within the block where a message is due; negative when late.
  // Direct scheduling (a benchmark's comparison) makes every message due at once.
  const bool direct = direct_.load(std::memory_order_relaxed);
  auto dueAt = [&](const NoteMessage& m) {
    // Example: a block starting at 1,000,000 µs and a message sent at 990,000 µs make it due at
    // 1,005,000 µs, which is frame 240 at 48 kHz.
    return direct ? 0 : FrameAt(block.startTime, m.sendTime + kLatencyMicroseconds, kSampleRate);
  };
  Synth* synth = synth_.load(std::memory_order_acquire);
  if (!synth) {
    while (!schedule_.Empty() && dueAt(schedule_.Earliest()) < block.frames) schedule_.RemoveEarliest();
    return;
  }
  std::unique_lock hold(synthLock_, std::try_to_lock);
  // A first-time pin holds the lock: the block goes out silent and its messages wait for the next
  // block.
  if (!hold.owns_lock()) return;
  // Render up to each message's frame, apply it, go on.
  std::int64_t done = 0;
  while (done < block.frames) {
    std::int64_t next = block.frames;
    while (!schedule_.Empty()) {
      std::int64_t wait = synth->FramesBeforeNearestBlock(dueAt(schedule_.Earliest()) - done);
      if (wait > 0) {
        next = std::min(next, done + wait);
        break;
      }
      synth->Apply(schedule_.Earliest());
      schedule_.RemoveEarliest();
      lastApplied_.store(FrameTime(block.startTime, done, kSampleRate), std::memory_order_relaxed);
    }
    synth->Render(block.samples + 2 * done, static_cast<int>(next - done));
    done = next;
  }
  int voices = synth->ActiveVoices();
  activeVoices_.store(voices, std::memory_order_relaxed);
  // Only the audio thread writes this high-water mark, so relaxed load and store are enough.
  if (voices > mostVoices_.load(std::memory_order_relaxed))
    mostVoices_.store(voices, std::memory_order_relaxed);
}

bool AudioEngine::MixSounds(const Block& block) {
  bool playing = false;
  for (auto& slot : sounds_)
    if (Sound::Voice* voice = slot.load()) playing |= voice->MixInto(block.samples, block.frames);
  return playing;
}

void AudioEngine::CountIdleness(std::uint64_t sendsSeen, bool soundsPlaying, int frames) {
  bool idle = !soundsPlaying && schedule_.Empty() && activeVoices_.load(std::memory_order_relaxed) == 0 &&
              sendsSeen == lastSendsSeen_;
  // Kept so the next block can tell whether anything was sent in between.
  lastSendsSeen_ = sendsSeen;
  if (!idle) {
    idleFrames_ = 0;
    idleReported_ = false;
    return;
  }
  idleFrames_ += frames;
  // At 48 kHz the threshold is 24,000 frames, and it is reported once per idle stretch.
  if (!idleReported_ && idleFrames_ >= kIdleFramesBeforePause) {
    idleReported_ = true;
    // Stored before the release, so the control thread compares against this block's count.
    sendsWhenIdle_.store(sendsSeen);
    controlWake_.release();
  }
}

}  // namespace platform::audio
