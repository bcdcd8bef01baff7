// The audio thread's rule, shown: once warmed up it allocates and frees
// nothing, while the window's runs play their notes and the recording plays,
// end, stop, and the output pauses. Every allocator call of this binary is
// counted where it is made on the audio thread; other threads go uncounted.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/EngineControl.h"
#include "platform/testing/Seams.h"
#include "realtime/CountingAllocator.h"
#include "support/Controls.h"
#include "support/Window.h"

namespace {

using namespace platform;

TEST(CountingAllocator, CountsWhatTheAudioThreadAllocatesAndNothingElse) {
  realtime::ResetAudioThreadAllocatorCalls();
  auto elsewhere = std::make_unique<std::string>(100, 'x');
  EXPECT_EQ(realtime::AudioThreadAllocatorCalls(), 0);
  std::thread([] {
    audio::MarkAudioThread();
    auto text = std::make_unique<std::string>(100, 'x');  // operator new, twice
    text.reset();                                          // operator delete, twice
    void* volatile block = std::calloc(4, 8);
    block = std::realloc(block, 64);
    std::free(block);
  }).join();
  // The thread's own ending may free as well.
  EXPECT_GE(realtime::AudioThreadAllocatorCalls(), 7) << realtime::FirstAudioThreadAllocatorCalls();
}

// The output the audio thread belongs to: the silent one, or an SDL device
// (SDL's disk driver, writing into /dev/null).
struct Output {
  const char* name;
  const char* driver;
};

void PrintTo(const Output& output, std::ostream* out) { *out << output.name; }

class AudioThread : public ::testing::TestWithParam<Output> {};

TEST_P(AudioThread, AllocatesNothingOnceWarmedUp) {
  setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  const std::string capture = ::testing::TempDir() + "allocation-" + std::to_string(getpid()) + ".wav";
  setenv("TONLOOM_AUDIO_CAPTURE", capture.c_str(), 1);  // its hand-over runs on the audio thread too
  // Longer than a sound's buffer: the reading goes round the ring and wakes
  // the decoder on the way.
  support::RecordingFolder folder("six_seconds.mp3");
  Ref<tonloom7::Tonloom7> window = support::MakeWindow();
  ASSERT_TRUE(audio::WaitForSynth()) << "the General MIDI SoundFont (fluid-soundfont-gm) is needed";

  // Warm-up: the first notes of each player, the recording's first blocks.
  support::StartRun(*window, support::kTextMode);
  support::PumpEvents(500);
  std::printf("warm-up: %ld allocator calls on the audio thread: %s\n", realtime::AudioThreadAllocatorCalls(),
              realtime::FirstAudioThreadAllocatorCalls().c_str());
  realtime::ResetAudioThreadAllocatorCalls();

  // The text run to its own end, a play run and its stop, then silence long
  // enough for the output to pause.
  ASSERT_TRUE(support::WaitUntil([&] { return support::ControlsOf(*window) == support::kIdle; }));
  support::StartRun(*window, support::kPlayMode);
  support::PumpEvents(1000);
  support::Click(window->stop());
  ASSERT_TRUE(support::WaitUntil(audio::OutputPaused, 5000));

  EXPECT_EQ(realtime::AudioThreadAllocatorCalls(), 0)
      << "on the audio thread: " << realtime::FirstAudioThreadAllocatorCalls();
  EXPECT_EQ(platform::testing::SoundUnderruns(), 0) << "the recording's decoder fell behind its playback";
  window->Close();
  audio::ShutdownEngine();
  std::remove(capture.c_str());
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioThread,
                         ::testing::Values(Output{"SilentOutput", "dummy"}, Output{"SdlDevice", "disk"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
