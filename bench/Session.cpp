/*
 * Starts the application without a screen or sound device for the benchmark and drives its Qt
 * event loop. The constructor sets the environment and sinks, then runs the same start-up as _Main
 * without the event loop. It keeps the window at index 0. The destructor drops that window before
 * the finalisers run. RunFor and RunUntil each spin a local event loop.
 */
#include "bench/Session.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/Startup.h"
#include "platform/testing/Seams.h"

namespace bench {

Session::Session(int argc, char** argv, const char* capturePath) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // These settings are made before the run-time or any start-up step runs.
  if (capturePath) setenv("TONLOOM_AUDIO_CAPTURE", capturePath, 1);
  // The Resources folder, with the recording, is the application's bundle's.
  platform::testing::SetResourcesFolder(TONLOOM_BUNDLE_RESOURCES);
  // A report goes to stderr: a message box would wait for a click.
  platform::testing::SetMessageBoxSink(
      [](const std::string& text) { std::fprintf(stderr, "message box: %s\n", text.c_str()); });
  platform::RuntimeInit(argc, argv);
  platform::RuntimePerformInitializers(tonloom7::StaticInitializers());
  tonloom7::_EarlyStartup();
  platform::_RunFrameworkInitialization(&tonloom7::_LateStartup);
  window_ = platform::RuntimeCheckCast<tonloom7::Tonloom7>(platform::_GetAppObject()->WindowAt(0));
}

Session::~Session() {
  // Released before the finalisers, so the session no longer holds the window while they run.
  window_ = nullptr;
  platform::RuntimePerformFinalizers();
  platform::RuntimeExit();
}

void Session::Click(const platform::Ref<platform::PushButton>& button) {
  QTest::mouseClick(button->Widget(), Qt::LeftButton);
}

void Session::RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void Session::RunUntil(const std::function<bool()>& done, int pollMs, int timeoutMs) {
  QEventLoop loop;
  QTimer poll;
  poll.callOnTimeout([&] {
    if (done()) loop.quit();
  });
  poll.start(pollMs);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  // done is checked once first, so a condition that is already true returns without running the
  // loop. Otherwise the poll or the timeout ends the loop.
  if (!done()) loop.exec();
}

}  // namespace bench
