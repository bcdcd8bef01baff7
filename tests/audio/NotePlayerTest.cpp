// Note players on the shared synthesiser: their channels, the checks on their
// values, the property set, voices ending and the output pausing when nothing
// sounds, a stopped run leaving PlayNote, and running on without a SoundFont.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/Platform.h"
#include "platform/audio/EngineControl.h"
#include "platform/testing/Seams.h"
#include "support/Eventually.h"

namespace {

using namespace platform;
namespace seams = platform::testing;
using namespace std::chrono_literals;

using support::Eventually;

// Each test starts with the resources folder seam set by SetNoResourcesFolder and
// TONLOOM_SOUNDFONT removed, so a SoundFont path left in the environment cannot change which
// SoundFont the engine looks for.
struct NotePlayerTest : ::testing::Test {
  void SetUp() override {
    seams::SetNoResourcesFolder();
    unsetenv("TONLOOM_SOUNDFONT");
  }
};

// Fifteen players take channels 0 to 15 in order, skipping 9 (the drum channel), so the player at
// index 9 gets channel 10; a sixteenth throws, and dropping the only Ref to the channel-4 player
// lets the next new player take 4.
TEST_F(NotePlayerTest, EachPlayerHasItsOwnChannelButTheDrumChannelUntilAllAreTaken) {
  std::vector<Ref<NotePlayer>> players;
  for (int i = 0; i < 15; ++i) players.push_back(New<NotePlayer>());
  std::vector<int> channels;
  for (const auto& p : players) channels.push_back(p->Channel());
  EXPECT_EQ(channels, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}));
  EXPECT_THROW(New<NotePlayer>(), OutOfBoundsException);
  players[4] = nullptr;
  EXPECT_EQ(New<NotePlayer>()->Channel(), 4) << "a destroyed player's channel is free again";
}

// Each case must throw OutOfBoundsException whose message contains the named text; a call that
// returns is reported as accepted. The bounds are 1 to 128 for the instrument and 0 to 127 for
// note and velocity.
TEST_F(NotePlayerTest, ValuesOutOfRangeRaiseAndNameThemselves) {
  auto player = New<NotePlayer>();
  struct Case {
    std::function<void()> call;
    const char* named;
  };
  const Case rejected[] = {
      {[&] { player->Instrument(0); }, "Instrument 0"},
      {[&] { player->Instrument(129); }, "Instrument 129"},
      {[&] { player->PlayNote(-1, 100); }, "note -1"},
      {[&] { player->PlayNote(128, 100); }, "note 128"},
      {[&] { player->PlayNote(60, -1); }, "velocity -1"},
      {[&] { player->PlayNote(60, 128); }, "velocity 128"},
  };
  for (const auto& c : rejected) {
    try {
      c.call();
      ADD_FAILURE() << c.named << " was accepted";
    } catch (const OutOfBoundsException& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
  // A new player starts on instrument 1, and the failed Instrument(0) and Instrument(129) calls
  // above must not have changed it.
  EXPECT_EQ(player->Instrument(), 1) << "a rejected instrument leaves the old one";
  // The two bounds are accepted before 18, so the last call decides the value read back.
  for (std::int64_t program : {1, 128, 18}) player->Instrument(program);
  EXPECT_EQ(player->Instrument(), 18);
  // The edge values must be accepted; velocity 0 is how the other tests switch a note off.
  player->PlayNote(0, 127);
  player->PlayNote(127, 1);
  player->PlayNote(0, 0);
  player->PlayNote(127, 0);
}

TEST_F(NotePlayerTest, APropertySetSetsTheInstrumentAndKeepsTheRest) {
  auto player = New<NotePlayer>();
  // Instrument is the only key applied to the player; the other keys, including the hidden _m ones
  // and the int32 minimum, are kept as given in Stored.
  _SetProperties(*player, PropertySet()
                              .Integer("Index", -2147483648)
                              .Integer("Instrument", 18)
                              .String("Name", "NotePlayer1")
                              .Integer("PanelIndex", 0)
                              .Integer("TabPanelIndex", 0)
                              .Integer("_mIndex", -2147483648)
                              .String("_mInitialParent", "")
                              .String("_mName", "NotePlayer1")
                              .Integer("_mPanelIndex", 0)
                              .Bytes());
  EXPECT_EQ(player->Instrument(), 18);
  EXPECT_EQ(player->Stored().Get("Name"), Variant("NotePlayer1"));
  EXPECT_EQ(player->Stored().Get("_mIndex"), Variant(std::int64_t{-2147483648}));
  EXPECT_TRUE(player->Stored().Get("Instrument").IsNull()) << "the instrument is applied, not stored";
  EXPECT_THROW(_SetProperties(*player, PropertySet().Integer("Instrument", 200).Bytes()), OutOfBoundsException);
}

// Needs the real synthesiser. OutputPaused is checked straight after PlayNote without waiting, so
// a note must resume the output at once, while voices may take up to a second to appear.
TEST_F(NotePlayerTest, VoicesEndAfterTheNotesOffThenTheOutputPausesAndTheNextNoteResumesIt) {
  audio::StartEngine();
  ASSERT_TRUE(audio::WaitForSynth()) << "the General MIDI SoundFont (fluid-soundfont-gm) is needed";
  EXPECT_TRUE(Eventually(audio::OutputPaused, 3s)) << "nothing was played yet";
  auto held = New<NotePlayer>();
  auto player = New<NotePlayer>();
  player->Instrument(18);
  held->Instrument(18);
  for (int note : {60, 63, 65}) player->PlayNote(note, 100);
  held->PlayNote(48, 100);
  EXPECT_FALSE(audio::OutputPaused());
  EXPECT_TRUE(Eventually([] { return audio::ActiveVoiceCount() > 0; }, 1s));

  for (int note : {60, 63, 65}) player->PlayNote(note, 0);
  // Note 48 is never sent with velocity 0; dropping the last Ref must end it, or the voice count
  // stays above zero.
  held = nullptr;  // its note is switched off with its channel
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(audio::ActiveVoiceCount(), 0) << "voices still sound a second after all notes off";
  EXPECT_TRUE(Eventually(audio::OutputPaused, 3s)) << "the output runs on with nothing to play";

  player->PlayNote(67, 100);
  EXPECT_FALSE(audio::OutputPaused()) << "a note resumes the output at once";
  EXPECT_TRUE(Eventually([] { return audio::ActiveVoiceCount() > 0; }, 1s)) << "the note after a pause sounds";
  player->PlayNote(67, 0);
}

// Its loop has no exit of its own, so the run only ends if the thread's Stop makes it leave inside
// PlayNote.
struct Sender : Object {
  Ref<NotePlayer> player = New<NotePlayer>();
  std::atomic<int> sent{0};
  void Run(Ref<Thread>) {
    for (;;) {
      // sent is raised before the parity test: count 1 sends velocity 100, count 2 sends 0,
      // alternating on and off every millisecond.
      player->PlayNote(60, ++sent % 2 ? 100 : 0);
      std::this_thread::sleep_for(1ms);
    }
  }
};

TEST_F(NotePlayerTest, AStoppedRunLeavesAtItsNextPlayNote) {
  auto sender = New<Sender>();
  auto thread = New<Thread>();
  RuntimeAddEventHandler(thread->Run, RuntimeCreateDelegate(sender.get(), &Sender::Run));
  thread->Start();
  EXPECT_TRUE(Eventually([&] { return sender->sent > 10; }, 2s));
  thread->Stop();  // returns once the run has ended
  EXPECT_FALSE(thread->IsRunning());
  int after = sender->sent;
  std::this_thread::sleep_for(20ms);
  // If the run had not left, sent would grow by about 20 in these 20 ms.
  EXPECT_EQ(sender->sent, after);
}

// Without a usable SoundFont the application says so once and plays on,
// silently: the same calls work, the tap sees every note.
struct WithoutSoundFont : ::testing::TestWithParam<const char*> {};

// WaitForSynth must fail, yet every PlayNote still reaches the tap: 3 rounds of on and off make 6,
// and player2's note makes 7.
TEST_P(WithoutSoundFont, SaysSoOnceAndPlayNoteStillWorks) {
  const std::string soundFont = GetParam();
  setenv("TONLOOM_SOUNDFONT", soundFont.c_str(), 1);
  seams::SetNoResourcesFolder();
  int tapped = 0;
  seams::SetNoteTap([&](const seams::TappedNote&) { ++tapped; });
  ::testing::internal::CaptureStderr();
  audio::StartEngine();
  EXPECT_FALSE(audio::WaitForSynth());
  auto player = New<NotePlayer>();
  player->Instrument(18);
  for (int i = 0; i < 3; ++i) {
    player->PlayNote(60, 100);
    player->PlayNote(60, 0);
  }
  std::this_thread::sleep_for(100ms);
  auto player2 = New<NotePlayer>();
  player2->PlayNote(62, 90);
  audio::ShutdownEngine();
  seams::SetNoteTap(nullptr);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(tapped, 7);
  EXPECT_EQ(audio::ActiveVoiceCount(), 0);
  std::size_t first = err.find("SoundFont");
  ASSERT_NE(first, std::string::npos) << err;
  // The second search starts after the newline following the first "SoundFont", so a repeat on
  // that same line is allowed, but the word on any later line fails the check.
  EXPECT_EQ(err.find("SoundFont", err.find('\n', first)), std::string::npos) << "said more than once:\n" << err;
  EXPECT_NE(err.find(soundFont), std::string::npos) << err;
  EXPECT_NE(err.find("fluid-soundfont-gm"), std::string::npos) << err;
}

// One path names no file, the other a fixture that is not a SoundFont; both must give the same
// single message.
INSTANTIATE_TEST_SUITE_P(MissingOrCorrupt, WithoutSoundFont,
                         ::testing::Values("/nonexistent/General.sf2", TONLOOM_FIXTURES "/garbage.mp3"));

}  // namespace
