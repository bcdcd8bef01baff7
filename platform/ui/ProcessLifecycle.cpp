/*
 * Keeps the run state in one function-local static: the Qt application when this code made it, the
 * argc it was made from, and the event loop's status. RuntimeInit creates the application,
 * _RuntimeRun records the loop status, RuntimePerformFinalizers closes windows and stops the audio
 * engine, and RuntimeExit destroys the application and returns the status, so RuntimeExit comes
 * last.
 */
#include "platform/ui/ProcessLifecycle.h"

#include <QApplication>
#include <memory>

#include "platform/audio/EngineControl.h"
#include "platform/runtime/Unhandled.h"
#include "platform/ui/DesktopWindow.h"
#include "platform/ui/ExitWhenShown.h"

namespace platform {
namespace {

struct RunState {
  std::unique_ptr<QApplication> app;  // when the run-time made it
  int argc = 0;                       // QApplication keeps a reference to it
  int loopStatus = 0;
};

RunState& State() {
  static RunState state;
  return state;
}

}  // namespace

void RuntimeInit(int argc, char** argv) {
  RunState& s = State();
  // An application that already exists is reused and not owned, so RuntimeExit leaves it alone.
  if (!QCoreApplication::instance()) {
    s.argc = argc;
    s.app = std::make_unique<QApplication>(s.argc, argv);
  }
  QCoreApplication::setApplicationName("Tonloom 7");
  detail::ExitWhenShownIfAsked();
  audio::StartEngine();
}

void RuntimePerformInitializers(const std::vector<void (*)()>& initializers) {
  for (auto initializer : initializers) initializer();
}

void _RunFrameworkInitialization(void (*lateStartup)()) {
  RunReportingExceptions([lateStartup] { lateStartup(); });
}

void _RuntimeRun() {
  Ref<DesktopApplication> app = _GetAppObject();
  if (!app || app->WindowCount() == 0) return;  // nothing would ever end the loop
  State().loopStatus = QApplication::exec();
}

void _UnhandledException(const std::exception_ptr& e) noexcept { ReportUnhandledException(e); }

void RuntimePerformFinalizers() {
  if (Ref<DesktopApplication> app = _GetAppObject()) {
    std::vector<Ref<DesktopWindow>> open;
    // The windows are copied first because closing one may remove it from the application's list
    // and shift the indices.
    for (std::int64_t i = 0; i < app->WindowCount(); ++i) open.push_back(app->WindowAt(i));
    for (const auto& window : open) window->Close();
  }
  audio::ShutdownEngine();
}

int RuntimeExit() {
  RunState& s = State();
  // Runs after the finalisers, so the windows are closed before the application goes; loopStatus
  // stays 0 when the loop never ran.
  s.app.reset();
  return s.loopStatus;
}

}  // namespace platform
