// Sounds: opening good, cut-off and bad files, playing, stopping, the end of
// the data, the volume, and the sound reaching the mixed output.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

#include "audio/Capture.h"
#include "platform/Platform.h"
#include "platform/audio/EngineControl.h"
#include "platform/testing/Seams.h"
#include "support/Eventually.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;

const std::string kFixtures = TONLOOM_FIXTURES;

using support::Eventually;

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
      EXPECT_GE(sound->DurationSeconds(), c.minSeconds);
      EXPECT_LE(sound->DurationSeconds(), c.maxSeconds);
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
