// Notes rendered by the real synthesiser into the capture file: they sound,
// each one at its send time plus the fixed latency, to the millisecond,
// whichever thread sent it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "audio/Capture.h"
#include "platform/Platform.h"
#include "platform/audio/EngineControl.h"
#include "platform/testing/Seams.h"

namespace {

using namespace platform;
namespace seams = platform::testing;
using namespace std::chrono;

// Sleeps until a monotonic time.
void SleepUntil(double microseconds) {
  std::this_thread::sleep_for(duration<double, std::micro>(microseconds - MonotonicMicroseconds()));
}

TEST(NoteTiming, EachNoteSoundsAtItsSendTimePlusTheLatency) {
  std::string wav = audio_test::CaptureToTemporaryFile("note-timing");
  seams::SetNoResourcesFolder();
  std::mutex tappedMutex;
  std::vector<seams::TappedNote> tapped;
  seams::SetNoteTap([&](const seams::TappedNote& n) {
    std::lock_guard lock(tappedMutex);
    tapped.push_back(n);
  });
  audio::StartEngine();
  ASSERT_TRUE(audio::WaitForSynth()) << "the General MIDI SoundFont (fluid-soundfont-gm) is needed";

  // Two senders on two threads take turns. The gaps are no multiple of an
  // output block, so notes quantised to blocks would be caught; each note has
  // died away before the next starts, so each onset stands alone.
  const std::vector<double> gapsMs = {150, 433, 411, 457, 389, 471, 403, 445};
  std::vector<double> sendAt;
  double t = MonotonicMicroseconds();
  for (double gap : gapsMs) sendAt.push_back(t += gap * 1000);
  auto sender = [&](int parity) {
    auto player = New<NotePlayer>();
    player->Instrument(14);  // a xylophone: its attack is sharp, so its onset is where it starts
    for (std::size_t i = parity; i < sendAt.size(); i += 2) {
      SleepUntil(sendAt[i]);
      player->PlayNote(60 + static_cast<int>(i), 100);
      SleepUntil(sendAt[i] + 100'000);
      player->PlayNote(60 + static_cast<int>(i), 0);
    }
  };
  std::thread first(sender, 0), second(sender, 1);
  first.join();
  second.join();
  SleepUntil(sendAt.back() + 400'000);
  audio::ShutdownEngine();
  seams::SetNoteTap(nullptr);

  auto capture = audio_test::Capture::Read(wav);
  ASSERT_EQ(capture.rate, audio::SampleRate());
  const double latency = audio::FixedLatencyMicroseconds();
  const std::int64_t ms = capture.rate / 1000;
  std::vector<double> errors;
  for (const auto& note : tapped) {
    if (note.velocity == 0) continue;
    auto expected = static_cast<std::int64_t>(std::llround(capture.FrameAt(note.sendTime + latency)));
    ASSERT_LT(expected + 100 * ms, capture.Frames());
    // The onset: the first frame well above what was left of the notes before.
    float before = 0;
    for (std::int64_t f = expected - 20 * ms; f < expected - 3 * ms; ++f) before = std::max(before, capture.Peak(f));
    EXPECT_LT(before, 0.006f) << "the note before " << note.note << " had not died away";
    float threshold = std::max(4 * before, 0.001f);
    EXPECT_GT(capture.Rms(expected, expected + 100 * ms), 0.002f) << "note " << note.note << " is silent";
    std::int64_t onset = expected - 3 * ms;
    while (onset < expected + 50 * ms && capture.Peak(onset) < threshold) ++onset;
    errors.push_back(static_cast<double>(onset - expected) * 1e6 / capture.rate);
    std::printf("note %lld on channel %d: onset %+.0f us from send time + latency\n",
                static_cast<long long>(note.note), note.channel, errors.back());
  }
  ASSERT_EQ(errors.size(), gapsMs.size());
  double sum = 0, worst = 0;
  for (double e : errors) {
    sum += e;
    worst = std::max(worst, std::abs(e));
    EXPECT_LE(std::abs(e), 2000) << "an onset is more than 2 ms off";
  }
  std::printf("onset error: mean %+.0f us, largest %.0f us\n", sum / errors.size(), worst);
  std::remove(wav.c_str());
}

}  // namespace
