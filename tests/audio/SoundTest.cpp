// Sounds: opening good, cut-off and bad files, playing, stopping, the end of
// the data, the volume, the stream decoded ahead of playback giving the file's
// frames exactly, and the sound reaching the mixed output.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include "audio/Capture.h"
#include "platform/Platform.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/EngineControl.h"
#include "platform/audio/Mp3Decoder.h"
#include "platform/audio/SoundVoice.h"
#include "platform/testing/Seams.h"
#include "support/Eventually.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;

const std::string kFixtures = TONLOOM_FIXTURES;

using support::Eventually;

// The whole file decoded at once, as opening it and reading to the end gives it.
std::vector<float> DecodeWhole(const std::string& path) {
  audio::Mp3Decoder decoder(path, audio::SampleRate());
  std::vector<float> frames;
  float block[2 * 1000];
  while (int got = decoder.Read(block, 1000)) frames.insert(frames.end(), block, block + 2 * got);
  return frames;
}

enum class Outcome { Opens, IOError, FormatError };

struct OpenCase {
  std::string file;
  Outcome outcome;
  double minSeconds = 0, maxSeconds = 0;
};

TEST(Sound, OpensWhatDecodesAndNamesTheFileAndTheReasonOtherwise) {
  const OpenCase cases[] = {
      {"two_seconds.mp3", Outcome::Opens, 1.95, 2.1},
      {"truncated.mp3", Outcome::Opens, 2.0, 4.0},  // half of a six-second file
      {"garbage.mp3", Outcome::FormatError},
      {"empty.mp3", Outcome::FormatError},
      {"missing.mp3", Outcome::IOError},
      {"", Outcome::IOError},  // the fixtures folder itself
  };
  for (const auto& c : cases) {
    std::string path = kFixtures + "/" + c.file;
    SCOPED_TRACE(path);
    std::optional<Outcome> got;
    std::string message;
    try {
      Ref<Sound> sound = Sound::Open(path);
      got = Outcome::Opens;
      double seconds = static_cast<double>(DecodeWhole(path).size() / 2) / audio::SampleRate();
      EXPECT_GE(seconds, c.minSeconds);
      EXPECT_LE(seconds, c.maxSeconds);
    } catch (const IOException& e) {
      got = Outcome::IOError;
      message = e.what();
    } catch (const UnsupportedFormatException& e) {
      got = Outcome::FormatError;
      message = e.what();
    }
    EXPECT_EQ(got, c.outcome) << message;
    if (c.outcome != Outcome::Opens) {
      EXPECT_NE(message.find(path), std::string::npos) << message;
      std::printf("%s\n", message.c_str());
    }
  }
}

TEST(Sound, PlaysFromTheStartUntilStoppedOrToTheEnd) {
  Ref<Sound> sound = Sound::Open(kFixtures + "/two_seconds.mp3");
  EXPECT_FALSE(sound->IsPlaying());
  sound->Stop();  // does nothing on a sound that does not play
  EXPECT_FALSE(sound->IsPlaying());

  sound->Play();
  EXPECT_TRUE(sound->IsPlaying()) << "IsPlaying is true when Play returns";
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(sound->IsPlaying());
  sound->Stop();
  EXPECT_FALSE(sound->IsPlaying());

  sound->Play();  // again after a stop
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_TRUE(Eventually([&] { return !sound->IsPlaying(); }, 4s)) << "the end of the data ends the play";
  sound->Play();  // again after the end
  EXPECT_TRUE(sound->IsPlaying());
  sound = nullptr;  // closing a playing sound is safe
}

struct Waiter : Object {
  Ref<Sound> sound;
  std::atomic<bool> waiting{false};
  void Run(Ref<Thread>) {
    waiting = true;
    while (sound->IsPlaying()) {
    }
  }
};

TEST(Sound, ARunWaitingOnIsPlayingLeavesWhenStopped) {
  auto waiter = New<Waiter>();
  waiter->sound = Sound::Open(kFixtures + "/two_seconds.mp3");
  waiter->sound->Play();
  auto thread = New<Thread>();
  RuntimeAddEventHandler(thread->Run, RuntimeCreateDelegate(waiter.get(), &Waiter::Run));
  thread->Start();
  ASSERT_TRUE(Eventually([&] { return waiter->waiting.load(); }, 2s));
  thread->Stop();  // returns once the run has left at its next IsPlaying
  EXPECT_FALSE(thread->IsRunning());
  EXPECT_TRUE(waiter->sound->IsPlaying()) << "stopping the run leaves the sound alone";
}

TEST(Sound, VolumeRunsFromZeroToAHundred) {
  Ref<Sound> sound = Sound::Open(kFixtures + "/two_seconds.mp3");
  EXPECT_EQ(sound->Volume(), 100);
  const std::pair<std::int64_t, std::int64_t> cases[] = {{40, 40}, {0, 0}, {100, 100}, {150, 100}, {-5, 0}};
  for (auto [set, read] : cases) {
    sound->Volume(set);
    EXPECT_EQ(sound->Volume(), read) << "set " << set;
  }
}

// Mixes a sound's voice as the audio thread does, on a thread of its own, in
// the output's blocks, and keeps the frames each block took from the sound.
class Mixer {
 public:
  explicit Mixer(const std::string& path) : voice_(path, audio::SampleRate()) {}

  void Play() { voice_.cursor.store(0); }

  // Mixes at `speed` times real time (0: as fast as the thread goes) until
  // `seconds` of the sound are taken, the sound ends, or `maxBlocks` are mixed.
  void Mix(double seconds, double speed, int maxBlocks = std::numeric_limits<int>::max()) {
    std::thread([&] {
      audio::MarkAudioThread();
      const auto period = std::chrono::duration<double, std::micro>(kBlock * 1e6 / audio::SampleRate() / speed);
      auto next = std::chrono::steady_clock::now();
      float block[2 * kBlock];
      const auto frames = static_cast<std::int64_t>(seconds * audio::SampleRate());
      for (std::int64_t taken = 0; taken < frames && maxBlocks-- > 0;) {
        std::fill(std::begin(block), std::end(block), 0.0f);
        std::int64_t before = voice_.cursor.load();
        bool goesOn = voice_.MixInto(block, kBlock);
        std::int64_t took = goesOn ? voice_.cursor.load() - before : kBlock;
        shortBlocks_ += goesOn && took < kBlock;
        // Beyond what the block took from the sound, it stays silent.
        for (std::int64_t i = 0; i < 2 * kBlock; ++i) {
          if (i < 2 * took) taken_.push_back(block[i]);
          else if (goesOn) silentAfterTaking_ = silentAfterTaking_ && block[i] == 0.0f;
        }
        taken += took;
        if (!goesOn) break;
        if (speed > 0) std::this_thread::sleep_until(next += std::chrono::duration_cast<std::chrono::nanoseconds>(period));
      }
    }).join();
  }

  // What the blocks took, up to the end of the sound (a block that reached the
  // end took the rest as silence).
  std::vector<float> Taken(std::size_t frames) const {
    return {taken_.begin(), taken_.begin() + static_cast<std::ptrdiff_t>(std::min(taken_.size(), 2 * frames))};
  }
  void ClearTaken() { taken_.clear(); }
  // Blocks that took less than a block's frames while the sound went on.
  std::int64_t ShortBlocks() const { return shortBlocks_; }
  bool SilentAfterTaking() const { return silentAfterTaking_; }

 private:
  static constexpr int kBlock = 256;  // the outputs'
  Sound::Voice voice_;
  std::vector<float> taken_;
  std::int64_t shortBlocks_ = 0;
  bool silentAfterTaking_ = true;
};

std::vector<float> Head(const std::vector<float>& frames, double seconds) {
  auto n = std::min(frames.size(), 2 * static_cast<std::size_t>(seconds * audio::SampleRate()));
  return {frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(n)};
}

TEST(SoundStream, PlaysTheWholeFilesFramesAndFromTheStartAgainSampleForSample) {
  // Longer than a sound's buffer: the ring wraps, and a play from the start
  // after that decodes the file again behind the kept beginning.
  const std::string path = kFixtures + "/six_seconds.mp3";
  const std::vector<float> whole = DecodeWhole(path);
  const std::size_t frames = whole.size() / 2;
  ASSERT_GT(frames, std::size_t(5.9 * audio::SampleRate()));
  const std::int64_t underruns = platform::testing::SoundUnderruns();
  Mixer mixer(path);

  mixer.Play();
  mixer.Mix(4.5, 4);
  EXPECT_TRUE(Head(mixer.Taken(frames), 4.5) == Head(whole, 4.5)) << "the first play, into the ring's second lap";
  mixer.ClearTaken();
  mixer.Play();  // from the start again, while playing
  mixer.Mix(10, 4);
  EXPECT_TRUE(mixer.Taken(frames) == whole) << "a play from the start again, to the end";
  mixer.ClearTaken();
  mixer.Play();  // after the end
  mixer.Mix(10, 4);
  EXPECT_TRUE(mixer.Taken(frames) == whole) << "a play after the end";
  EXPECT_EQ(platform::testing::SoundUnderruns(), underruns) << "the decoder kept ahead at four times real time";
}

TEST(SoundStream, WhereTheDecoderIsBehindPlaysSilenceCountsItAndSkipsNothing) {
  const std::string path = kFixtures + "/six_seconds.mp3";
  const std::vector<float> whole = DecodeWhole(path);
  const std::int64_t underruns = platform::testing::SoundUnderruns();
  platform::testing::HoldSoundDecoders(true);
  Mixer mixer(path);  // decodes its first tenth of a second while opening
  mixer.Play();
  mixer.Mix(10, 0, 100);
  EXPECT_GE(mixer.ShortBlocks(), 80) << "100 blocks of 256 frames, 4800 frames decoded";
  EXPECT_EQ(platform::testing::SoundUnderruns() - underruns, mixer.ShortBlocks());
  platform::testing::HoldSoundDecoders(false);
  mixer.Mix(10, 0);  // faster than any decoder: more stretches may come late
  EXPECT_EQ(platform::testing::SoundUnderruns() - underruns, mixer.ShortBlocks()) << "every late stretch is counted";
  EXPECT_TRUE(mixer.SilentAfterTaking()) << "a stretch not yet decoded is silent";
  EXPECT_TRUE(mixer.Taken(whole.size() / 2) == whole) << "and plays when it comes, without a gap or a repeat";
}

TEST(Sound, IsMixedIntoTheOutputAtItsVolume) {
  std::string wav = audio_test::CaptureToTemporaryFile("sound-mix");
  Ref<Sound> sound = Sound::Open(kFixtures + "/two_seconds.mp3");
  double loud = MonotonicMicroseconds();
  sound->Play();
  std::this_thread::sleep_for(500ms);
  double quiet = MonotonicMicroseconds();
  sound->Volume(0);  // while playing
  std::this_thread::sleep_for(500ms);
  double half = MonotonicMicroseconds();
  sound->Volume(50);
  std::this_thread::sleep_for(500ms);
  sound->Stop();
  double stopped = MonotonicMicroseconds();
  std::this_thread::sleep_for(300ms);
  audio::ShutdownEngine();

  auto capture = audio_test::Capture::Read(wav);
  auto rmsAfter = [&](double time) {  // over 300 ms starting 100 ms after `time`
    auto from = static_cast<std::int64_t>(capture.FrameAt(time + 100'000));
    return capture.Rms(from, from + capture.rate * 3 / 10);
  };
  // The fixture is a sine at half scale: its RMS is 0.5 / sqrt(2).
  EXPECT_NEAR(rmsAfter(loud), 0.354, 0.03);
  EXPECT_LT(rmsAfter(quiet), 0.001);
  EXPECT_NEAR(rmsAfter(half), 0.177, 0.02);
  EXPECT_LT(rmsAfter(stopped), 0.001);
  std::remove(wav.c_str());
}

}  // namespace
