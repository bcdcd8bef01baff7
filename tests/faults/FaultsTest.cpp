// Faults and bad input, met by the whole application from its start-up to its
// exit: a recording that is missing or bad, no Resources folder, no SoundFont
// or a corrupt one, no audio device or one that goes away mid-run, the window
// closed during a run, a stop that meets the recording's end. In every case the
// user is told plainly what went wrong (or nothing, where nothing did), the
// controls lead back to idle, no note sounds on, a play run still plays, and
// the application ends with status 0.
//
// The audio engine reads its settings once per process, and start-up runs once:
// each case runs in a process of its own, as CTest runs them.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTimer>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "app/App.h"
#include "app/Recording.h"
#include "app/Startup.h"
#include "audio/Capture.h"
#include "faults/Stage.h"
#include "platform/audio/EngineControl.h"
#include "support/Controls.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;
using faults::Stage;
namespace fs = std::filesystem;
using support::kIdle;

// The running application, as a case's script sees it.
struct Session {
  Stage& stage;
  Ref<tonloom7::Tonloom7> window;
  std::atomic<int> notes{0};      // every PlayNote sent
  std::atomic<int> sweepOffs{0};  // note-offs of notes that no step plays: the sweep's
  bool closed = false;
  // What the WAV capture must hold, checked once the application has ended.
  std::function<void(const audio_test::Capture&)> checkCapture;

  void Stop() { support::Click(window->stop()); }
  void Close() {
    window->Widget()->close();  // as the window's close box does
    closed = true;
  }
};

// The case's script, from the start click on: it ends with a stop click or by
// closing the window.
using Script = std::function<void(Session&)>;

Script StopAfter(int ms) {
  return [ms](Session& s) {
    support::PumpEvents(ms);
    s.Stop();
  };
}

Script CloseAfter(int ms) {
  return [ms](Session& s) {
    support::PumpEvents(ms);
    s.Close();
  };
}

// The text run's end: the recording's end, its sweep, its own stop. The 0.3 s
// recording ends after three steps.
Script StopAsTheRecordingEnds() {
  return [](Session& s) {
    auto recording = tonloom7::tonloom_7_with_text();
    while (recording->IsPlaying()) std::this_thread::yield();
    s.Stop();
  };
}

Script DuringTheFinalSweep(std::function<void(Session&)> then) {
  return [then](Session& s) {
    ASSERT_TRUE(support::WaitUntil([&] { return s.sweepOffs >= 150; })) << "the text run made no sweep";
    then(s);
  };
}

Script StopBeforeTheRunsOwnUpdate() {
  return [](Session& s) {
    while (s.window->Class11()->IsRunning()) std::this_thread::yield();
    EXPECT_TRUE(s.window->stop()->Widget()->isEnabled()) << "the run's update was delivered already";
    s.Stop();
  };
}

Script WaitForTheRunsOwnEnd() {
  return [](Session& s) {
    EXPECT_TRUE(support::WaitUntil([&] { return support::ControlsOf(*s.window) == kIdle; }, 10000));
    s.Stop();  // disabled by then: nothing happens
  };
}

// The device goes away (or hangs) in the middle of a play run: the run goes
// on, the voices still sound and the capture holds sound on both sides.
Script LoseTheDevice(std::function<void(faults::FifoDevice&)> lose) {
  return [lose](Session& s) {
    const double startedAt = MonotonicMicroseconds();
    support::PumpEvents(800);
    const double lostAt = MonotonicMicroseconds();
    lose(*s.stage.device);
    support::PumpEvents(2000);
    EXPECT_TRUE(s.window->Class12()->IsRunning());
    const int notesBefore = s.notes;
    EXPECT_TRUE(support::WaitUntil([] { return audio::ActiveVoiceCount() > 0; }, 2000))
        << "no voice sounds after the device was lost";
    support::PumpEvents(500);
    EXPECT_GT(s.notes, notesBefore) << "the run stopped sending notes";
    const double stoppedAt = MonotonicMicroseconds();
    s.Stop();
    s.checkCapture = [startedAt, lostAt, stoppedAt](const audio_test::Capture& c) {
      auto frame = [&](double t) { return static_cast<std::int64_t>(c.FrameAt(t)); };
      EXPECT_GT(c.Rms(frame(startedAt + 300'000), frame(lostAt)), 1e-3) << "no sound while the device played";
      EXPECT_GT(c.Rms(frame(lostAt + 2'000'000), frame(stoppedAt)), 1e-3) << "no sound after the device was lost";
      EXPECT_GE(c.Frames(), frame(stoppedAt)) << "the capture does not reach the stop";
    };
  };
}

struct Fault {
  const char* name;
  const char* fixture;  // the recording in the Resources folder; nullptr: none
  std::function<void(Stage&)> arrange;  // before start-up
  std::int64_t mode;
  Script script;
  // A pattern for each message box, in order: those of the case, then those
  // of the play run after it.
  std::vector<const char*> userSees;
  const char* saysOnceOnStderr;  // a pattern, or nullptr
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

void Nothing(Stage&) {}

// Once the recording has failed to open, stop's last step finds it nil.
const char* const kStopFindsNoRecording =
    "^An exception of class NilObjectException was not handled\\.\na nil Sound was used$";

const Fault kFaults[] = {
    {"RecordingMissing", nullptr, Nothing, support::kTextMode, StopAfter(300),
     {"^An exception of class IOException was not handled\\.\ncannot open the sound file "
      "'.*/tonloom_7_with_text\\.mp3': No such file or directory$",
      kStopFindsNoRecording, kStopFindsNoRecording},
     nullptr},
    {"RecordingEmpty", "empty.mp3", Nothing, support::kTextMode, StopAfter(300),
     {"^An exception of class UnsupportedFormatException was not handled\\.\nthe sound file "
      "'.*/tonloom_7_with_text\\.mp3' is empty$",
      kStopFindsNoRecording, kStopFindsNoRecording},
     nullptr},
    {"RecordingTruncatedHalfWay", "truncated.mp3", Nothing, support::kTextMode, WaitForTheRunsOwnEnd(), {},
     nullptr},
    {"RecordingOfGarbageBytes", "garbage.mp3", Nothing, support::kTextMode, StopAfter(300),
     {"^An exception of class UnsupportedFormatException was not handled\\.\nthe sound file "
      "'.*/tonloom_7_with_text\\.mp3' holds no MPEG audio",
      kStopFindsNoRecording, kStopFindsNoRecording},
     nullptr},
    {"RecordingIsAFolder", nullptr, [](Stage& s) { fs::create_directory(s.Recording()); }, support::kTextMode,
     StopAfter(300),
     {"^An exception of class IOException was not handled\\.\ncannot open the sound file "
      "'.*/tonloom_7_with_text\\.mp3': it is a folder$",
      kStopFindsNoRecording, kStopFindsNoRecording},
     nullptr},
    {"RecordingUnreadable", "two_seconds.mp3",
     [](Stage& s) {
       fs::permissions(s.Recording(), fs::perms::none);
       if (geteuid() == 0) s.rootReadsNothing.emplace();
       int fd = open(s.Recording().c_str(), O_RDONLY);
       if (fd >= 0) {
         close(fd);
         GTEST_SKIP() << "this process reads a file of mode 000 (root with its capabilities kept)";
       }
     },
     support::kTextMode, StopAfter(300),
     {"^An exception of class IOException was not handled\\.\ncannot open the sound file "
      "'.*/tonloom_7_with_text\\.mp3': Permission denied$",
      kStopFindsNoRecording, kStopFindsNoRecording},
     nullptr},
    {"NoResourcesFolder", nullptr, [](Stage&) { platform::testing::SetNoResourcesFolder(); }, support::kTextMode,
     StopAfter(300), {kStopFindsNoRecording, kStopFindsNoRecording, kStopFindsNoRecording}, nullptr},
    {"NoSoundFont", "two_seconds.mp3",
     [](Stage& s) { setenv("TONLOOM_SOUNDFONT", s.File("missing.sf2").c_str(), 1); }, support::kPlayMode,
     StopAfter(400), {},
     "Tonloom: the SoundFont .*/missing\\.sf2 named by TONLOOM_SOUNDFONT does not exist; point TONLOOM_SOUNDFONT "
     "at a General MIDI \\.sf2 file, or unset it and install the package fluid-soundfont-gm\\. Notes will be "
     "silent\\."},
    {"SoundFontOfGarbageBytes", "two_seconds.mp3",
     [](Stage& s) {
       fs::copy_file(fs::path(TONLOOM_FIXTURES) / "garbage.mp3", s.File("garbage.sf2"));
       setenv("TONLOOM_SOUNDFONT", s.File("garbage.sf2").c_str(), 1);
     },
     support::kPlayMode, StopAfter(400), {},
     "Tonloom: the SoundFont .*/garbage\\.sf2 could not be loaded \\(not a SoundFont 2 file\\); install the "
     "package fluid-soundfont-gm or point TONLOOM_SOUNDFONT at a valid \\.sf2 file\\. Notes will be silent\\."},
    {"SoundFontTruncated", "two_seconds.mp3",
     [](Stage& s) {
       // The system SoundFont's first 256 KiB: its header is whole, its sample data cut off.
       std::ifstream in("/usr/share/sounds/sf2/default-GM.sf2", std::ios::binary);
       std::string head(256 * 1024, '\0');
       in.read(head.data(), static_cast<std::streamsize>(head.size()));
       std::ofstream(s.File("truncated.sf2"), std::ios::binary).write(head.data(), in.gcount());
       setenv("TONLOOM_SOUNDFONT", s.File("truncated.sf2").c_str(), 1);
     },
     support::kPlayMode, StopAfter(400), {},
     "Tonloom: the SoundFont .*/truncated\\.sf2 could not be loaded \\(.+\\); install the package "
     "fluid-soundfont-gm or point TONLOOM_SOUNDFONT at a valid \\.sf2 file\\. Notes will be silent\\."},
    {"NoAudioDevice", "two_seconds.mp3",
     [](Stage&) {
       // An ALSA card that no machine has.
       setenv("SDL_AUDIODRIVER", "alsa", 1);
       setenv("AUDIODEV", "hw:99,0", 1);
     },
     support::kPlayMode,
     [](Session& s) {
       EXPECT_TRUE(support::WaitUntil([] { return audio::ActiveVoiceCount() > 0; }, 2000))
           << "the silent output renders nothing";
       s.Stop();
     },
     {}, "Tonloom: no audio device \\(.+\\); the sound is rendered in real time but not heard\\."},
    {"AudioDeviceRemovedMidRun", "two_seconds.mp3",
     [](Stage& s) {
       s.device.emplace(s.File("device"));
       s.capture = s.File("capture.wav");
     },
     support::kPlayMode, LoseTheDevice([](faults::FifoDevice& d) { d.Remove(); }), {},
     "Tonloom: the audio device was lost \\(it stopped\\); the sound is rendered in real time but not heard\\."},
    {"AudioDeviceHangsMidRun", "two_seconds.mp3",
     [](Stage& s) {
       s.device.emplace(s.File("device"));
       s.capture = s.File("capture.wav");
     },
     support::kPlayMode, LoseTheDevice([](faults::FifoDevice& d) { d.Hang(); }), {},
     "Tonloom: the audio device was lost \\(it has asked for no sound for [0-9]+ ms\\); the sound is rendered in "
     "real time but not heard\\."},
    {"WindowClosedDuringATextRun", "two_seconds.mp3", Nothing, support::kTextMode, CloseAfter(400), {}, nullptr},
    {"WindowClosedDuringAPlayRun", "two_seconds.mp3", Nothing, support::kPlayMode, CloseAfter(400), {}, nullptr},
    {"WindowClosedDuringTheFinalSweep", "three_tenths.mp3", Nothing, support::kTextMode,
     DuringTheFinalSweep([](Session& s) { s.Close(); }), {}, nullptr},
    {"StopAsTheRecordingEnds", "three_tenths.mp3", Nothing, support::kTextMode, StopAsTheRecordingEnds(), {},
     nullptr},
    {"StopDuringTheFinalSweep", "three_tenths.mp3", Nothing, support::kTextMode,
     DuringTheFinalSweep([](Session& s) { s.Stop(); }), {}, nullptr},
    {"StopAfterTheRunEndedBeforeItsUpdate", "three_tenths.mp3", Nothing, support::kTextMode,
     StopBeforeTheRunsOwnUpdate(), {}, nullptr},
};

int Count(const std::string& text, const std::string& pattern) {
  std::regex re(pattern);
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

class FaultTest : public ::testing::TestWithParam<Fault> {};

// The case's script inside the running application, then the checks every
// case shares, then the window's close, which ends the application.
void Drive(Session& s, const Fault& fault) {
  tonloom7::Tonloom7& w = *s.window;
  support::StartRun(w, fault.mode);
  fault.script(s);
  if (s.closed) {
    EXPECT_TRUE(support::RunsEnded(w)) << "a run outlived its window";
    return;
  }
  EXPECT_EQ(support::ControlsOf(w), kIdle);
  EXPECT_TRUE(support::RunsEnded(w));
  support::PumpEvents(1000);
  EXPECT_EQ(audio::ActiveVoiceCount(), 0) << "voices still sound a second after the stop";

  // The application goes on: a play run plays.
  const int notesBefore = s.notes;
  support::StartRun(w, support::kPlayMode);
  support::PumpEvents(400);
  EXPECT_GT(s.notes, notesBefore) << "a play run after the fault sends no note";
  s.Stop();
  EXPECT_EQ(support::ControlsOf(w), kIdle);
  EXPECT_TRUE(support::RunsEnded(w));
  support::PumpEvents(1000);
  EXPECT_EQ(audio::ActiveVoiceCount(), 0);
  s.Close();
}

TEST_P(FaultTest, IsToldPlainlyLeavesTheControlsIdleAndNoNoteSounding) {
  static bool ranBefore = false;
  if (std::exchange(ranBefore, true)) GTEST_SKIP() << "start-up runs once in a process: run each case alone";
  const Fault& fault = GetParam();

  Stage stage(fault.fixture);
  fault.arrange(stage);
  if (::testing::Test::IsSkipped()) return;  // the arrangement's skip leaves only the arrangement
  if (!stage.capture.empty()) setenv("TONLOOM_AUDIO_CAPTURE", stage.capture.c_str(), 1);
  std::vector<std::string> boxes;
  platform::testing::SetMessageBoxSink([&](const std::string& text) { boxes.push_back(text); });
  ::testing::internal::CaptureStderr();

  RuntimePerformInitializers(tonloom7::StaticInitializers());
  std::optional<Session> session;
  QTimer::singleShot(0, [&] {
    auto window = RuntimeCheckCast<tonloom7::Tonloom7>(tonloom7::App()->WindowAt(0));
    Session& s = session.emplace(stage, window);
    platform::testing::SetNoteTap([&s](const platform::testing::TappedNote& n) {
      ++s.notes;
      if (n.velocity == 0 && !support::IsStepNote(n.note)) ++s.sweepOffs;
    });
    Drive(s, fault);
    if (!s.closed) s.Close();  // whatever the script did: the application must end
  });
  tonloom7::_Main();  // returns once the window has closed
  platform::testing::SetNoteTap(nullptr);
  RuntimePerformFinalizers();
  const int status = RuntimeExit();
  // A hung device's thread holds its stdio stream, which reading stderr back flushes.
  stage.device.reset();
  const std::string err = ::testing::internal::GetCapturedStderr();
  platform::testing::SetMessageBoxSink(nullptr);

  for (const auto& box : boxes) std::printf("the user sees: %s\n", box.c_str());
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("Tonloom:", 0) == 0) std::printf("stderr: %s\n", line.c_str());

  ASSERT_TRUE(session) << "the application never ran its window";
  EXPECT_EQ(status, 0);
  ASSERT_EQ(boxes.size(), fault.userSees.size()) << "message boxes";
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_TRUE(std::regex_search(boxes[i], std::regex(fault.userSees[i]))) << boxes[i];
  }
  if (fault.saysOnceOnStderr) {
    EXPECT_EQ(Count(err, fault.saysOnceOnStderr), 1) << err;
  }
  if (session->checkCapture) session->checkCapture(audio_test::Capture::Read(stage.capture));
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
