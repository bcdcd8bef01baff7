// A flood of notes, far more than the synthesiser has voices for, as a run
// under a test's clock sends them: once it is over, every voice ends and the
// output pauses again, as after any sound.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "platform/Platform.h"
#include "platform/audio/EngineControl.h"
#include "platform/testing/Seams.h"
#include "support/Eventually.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;

using support::Eventually;

TEST(VoiceFlood, EveryVoiceEndsAndTheOutputPausesAgain) {
  platform::testing::SetNoResourcesFolder();
  ASSERT_TRUE(audio::WaitForSynth()) << "the General MIDI SoundFont (fluid-soundfont-gm) is needed";
  std::vector<Ref<NotePlayer>> players;
  for (int part = 0; part < 3; ++part) {
    players.push_back(New<NotePlayer>());
    players.back()->Instrument(18);  // the application's organ, whose notes ring on after their end
  }
  // A second's worth of a million-step run: its notes on a few keys, started
  // again while they sound, or ended and ringing on over the next ones.
  std::mt19937 draw(7);
  for (int i = 0; i < 100000; ++i) {
    const std::int64_t note = 60 + 3 * static_cast<std::int64_t>(draw() % 4);
    players[draw() % 3]->PlayNote(note, draw() % 3 != 0 ? 60 : 0);
  }
  for (const auto& player : players)
    for (std::int64_t note = 60; note <= 69; note += 3) player->PlayNote(note, 0);
  EXPECT_GT(platform::testing::MostVoicesSounding(), 24) << "not a flood";
  EXPECT_TRUE(Eventually([] { return audio::ActiveVoiceCount() == 0; }, 3s))
      << audio::ActiveVoiceCount() << " voices still counted";
  EXPECT_TRUE(Eventually([] { return audio::OutputPaused(); }, 3s));
}

}  // namespace
