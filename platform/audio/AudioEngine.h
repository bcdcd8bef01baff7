#pragma once
// AudioEngine: the process-wide engine behind NotePlayer, Sound and EngineControl.h.
//
// Its threads:
//   senders (any thread)  put note messages into the queue and start or stop sounds;
//   the audio thread      (the output's) takes the messages and renders each one
//                         at its send time plus the fixed latency, to the frame,
//                         then mixes the sounds in;
//   the control thread    loads the SoundFont, then pauses the output whenever the
//                         audio thread reports that nothing has sounded for a while,
//                         and puts the silent output in the place of a lost device;
//   the capture writer    (WavCapture) writes the WAV file, when one is asked for.
//
// The SoundFont loads on the control thread into a synthesiser that nothing
// else sees yet; the programs asked for so far are pinned and selected there,
// and only then is the synthesiser handed to the audio thread, with one atomic
// store. Until then notes fall silent.
//
// Instrument changes: the calling thread pins the program's samples (once per
// program, under synthLock_), then the change travels the queue like a note,
// so it takes effect in order with the notes around it, and the audio thread
// selects a program whose samples are in memory already. The audio thread only
// ever try-locks synthLock_: while a first-time pin holds it, that block goes
// out without the synthesiser (a short dropout, once per program) rather than
// late, and its messages wait for the next block.
//
// Pausing: the audio thread counts idle frames (no voice, no sound, nothing
// scheduled, nothing sent); after half a second it tells the control thread,
// which pauses the output unless something was sent since. A sender counts its
// send and then looks whether the output is paused; the control thread marks
// the output paused and then looks whether anything was sent. Both sides use
// sequentially consistent operations, so at least one sees the other: the
// sender resumes the output or the control thread keeps it running.
//
// Calls: every public member but Render is for any thread except the audio
// thread. Of them, only Send (and so ReleaseChannel and SelectProgram) checks
// for a stop of the calling run, and only while it waits for room.

#include <array>
#include <atomic>
#include <bitset>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/EventQueue.h"
#include "platform/audio/NoteMessage.h"
#include "platform/audio/Schedule.h"
#include "platform/audio/SoundVoice.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavCapture.h"

namespace platform::audio {

class AudioEngine final : public AudioSource {
 public:
  static constexpr int kSampleRate = 48000;
  // More than an output period (5.3 ms) plus the callbacks' jitter.
  static constexpr double kLatencyMicroseconds = 15'000;
  static constexpr int kChannels = 16;
  static constexpr int kDrumChannel = 9;

  // The engine, started on first use: the first call opens the output and
  // starts the control thread.
  static AudioEngine& Get();
  // The engine when it has started, else nullptr. Never starts it.
  static AudioEngine* IfStarted();

  // Once; later calls return at once. Waits for the control thread (and a
  // SoundFont load under way), then for the block being rendered.
  void Shutdown();

  // Note players. AllocateChannel raises OutOfBoundsException when every
  // channel is taken; ReleaseChannel switches the channel's notes off (a Send).
  // These three take control_, which the control thread holds while it hands
  // the synthesiser over (pinning the programs asked for so far).
  int AllocateChannel();
  void ReleaseChannel(int channel);
  // The first time a program is asked for, waits while its samples load from
  // disk; then a Send.
  void SelectProgram(int channel, int program);
  // Never drops a message: waits while the queue is full (the audio thread
  // makes room within a block), and on a run's thread raises
  // ThreadEndException there once the run is stopped. After Shutdown the
  // message is dropped at once.
  void Send(const NoteMessage& message);

  // Sounds. AddSound never waits; it raises OutOfBoundsException when every
  // slot is taken. RemoveSound waits until the audio thread no longer mixes
  // the voice (at most the block under way).
  void AddSound(Sound::Voice* voice);
  void RemoveSound(Sound::Voice* voice);
  // Resumes the output when it is paused; every sender calls it. Only then
  // does it take the output's lock, which the control thread holds while it
  // pauses or replaces the output.
  void Wake();

  // Any thread, the audio thread included; they never wait.
  double Origin() const { return origin_; }
  int ActiveVoices() const { return activeVoices_.load(std::memory_order_relaxed); }
  bool Paused() const { return paused_.load(); }
  // Waits until the SoundFont load has ended.
  bool WaitForSynth();

  // For tests and benchmarks (testing/Seams.h). Any thread; never wait.
  void DirectScheduling(bool direct) { direct_.store(direct); }
  double LastApplied() const { return lastApplied_.load(std::memory_order_relaxed); }
  int MostVoices() const { return mostVoices_.load(std::memory_order_relaxed); }

  // The audio thread only (asserted): the one entry of the audio thread's
  // steps below. Never waits: the synthesiser's lock is only tried.
  void Render(const Block& block) override;

 private:
  AudioEngine();
  void Control();
  void LoadSynth();
  void PauseIfStillIdle();

  // The audio thread's steps.
  void TakeMessages();
  void RenderSynth(const Block& block);
  bool MixSounds(const Block& block);
  void CountIdleness(std::uint64_t sendsSeen, bool soundsPlaying, int frames);

  const double origin_;
  EventQueue<NoteMessage> queue_{4096};
  std::atomic<bool> stopped_{false};

  // Channels, programs and the synthesiser's owner, for the threads that
  // control them (never the audio thread).
  std::mutex control_;
  std::bitset<kChannels> channelsInUse_;
  std::array<int, kChannels> channelProgram_;
  std::bitset<128> pinned_;  // asked for; pinned once the synthesiser is there
  std::unique_ptr<Synth> synthOwner_;
  bool loaded_ = false;
  std::condition_variable loadedChanged_;

  std::atomic<Synth*> synth_{nullptr};
  std::mutex synthLock_;  // the audio thread only try-locks it
  std::atomic<int> activeVoices_{0};
  std::atomic<int> mostVoices_{0};
  std::atomic<bool> direct_{false};     // messages take effect at the next block, not at their time
  std::atomic<double> lastApplied_{0};  // the time the last message took effect

  std::array<std::atomic<Sound::Voice*>, 64> sounds_{};
  std::atomic<std::uint64_t> rendering_{0};  // odd while a block renders

  std::mutex outputControl_;  // pausing and resuming
  std::atomic<bool> paused_{true};
  std::atomic<std::uint64_t> sends_{0};
  std::atomic<std::uint64_t> sendsWhenIdle_{0};
  std::counting_semaphore<> controlWake_{0};

  std::unique_ptr<WavCapture> capture_;
  std::unique_ptr<AudioOutput> output_;
  std::thread controlThread_;

  // The audio thread's alone.
  Schedule schedule_;
  std::uint64_t lastSendsSeen_ = 0;
  std::int64_t idleFrames_ = 0;
  bool idleReported_ = false;
};

}  // namespace platform::audio
