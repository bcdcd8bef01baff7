// Exceptions of any class that end the main routine, met by the whole start-up
// as the process entry runs it: each is reported by its class and message, on
// stderr and in the message box where that can still be shown; the start-up
// goes no further, the finalisers run and the process exits with status 0. An
// exception raised while one is reported is reported in its turn, on stderr.
//
// Start-up runs once per process: each case runs in a process of its own, as
// CTest runs them.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "platform/Platform.h"
#include "platform/audio/EngineControl.h"
#include "platform/testing/Seams.h"

namespace {

using namespace platform;

struct NotAStandardException {};

struct Escape {
  const char* name;
  std::function<void()> startupRaises;  // where the application object is made
  std::function<void()> boxRaises;      // nullptr: the message box shows
  std::vector<std::string> stderrReports;
  std::vector<std::string> boxes;
};

void PrintTo(const Escape& escape, std::ostream* out) { *out << escape.name; }

const Escape kEscapes[] = {
    {"OutOfMemory", [] { throw std::bad_alloc(); }, nullptr,
     {"Unhandled bad_alloc: std::bad_alloc"},
     {"An exception of class bad_alloc was not handled.\nstd::bad_alloc"}},
    {"StandardExceptionFromALibrary", [] { (void)std::stoi("none"); }, nullptr,
     {"Unhandled invalid_argument: stoi"},
     {"An exception of class invalid_argument was not handled.\nstoi"}},
    {"NotAStandardException", [] { throw NotAStandardException(); }, nullptr,
     {"Unhandled NotAStandardException: "},
     {"An exception of class NotAStandardException was not handled.\n"}},
    {"OutOfMemoryWhileReporting", [] { throw NilObjectException("there is no menu bar"); },
     [] { throw std::bad_alloc(); },
     {"Unhandled NilObjectException: there is no menu bar", "Unhandled bad_alloc: std::bad_alloc"},
     {}},
};

class StartupExceptionTest : public ::testing::TestWithParam<Escape> {};

TEST_P(StartupExceptionTest, IsReportedAndTheFinalisersRunBeforeTheExit) {
  static bool ranBefore = false;
  if (std::exchange(ranBefore, true)) GTEST_SKIP() << "start-up runs once in a process: run each case alone";
  const Escape& escape = GetParam();
  std::vector<std::string> boxes;
  platform::testing::SetMessageBoxSink([&](const std::string& text) {
    if (escape.boxRaises) escape.boxRaises();
    boxes.push_back(text);
  });
  platform::testing::SetAppObjectFault(escape.startupRaises);
  ::testing::internal::CaptureStderr();

  // The process entry's steps; the Qt application there is stays.
  RuntimeInit(0, nullptr);
  RuntimePerformInitializers(tonloom7::StaticInitializers());
  tonloom7::_Main();
  const bool engineRan = audio::WaitForSynth();
  RuntimePerformFinalizers();
  const int status = RuntimeExit();

  const std::string err = ::testing::internal::GetCapturedStderr();
  platform::testing::SetAppObjectFault(nullptr);
  platform::testing::SetMessageBoxSink(nullptr);
  std::vector<std::string> reports;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("Unhandled ", 0) == 0) reports.push_back(line);

  EXPECT_EQ(reports, escape.stderrReports) << err;
  EXPECT_EQ(boxes, escape.boxes);
  EXPECT_FALSE(_GetAppObject()) << "the start-up went on after the exception";
  ASSERT_TRUE(engineRan) << "the SoundFont did not load, so the engine's shutdown cannot be seen";
  EXPECT_FALSE(audio::WaitForSynth()) << "the finalisers did not shut the audio engine down";
  EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(Escapes, StartupExceptionTest, ::testing::ValuesIn(kEscapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
