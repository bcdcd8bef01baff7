#pragma once
// The run-time's start, event loop and end, as the application's entry point
// calls them, in this order, on the main thread only.

#include <exception>
#include <functional>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/ui/DesktopApplication.h"

namespace platform {

// Readies the run-time: the Qt application (from the process's arguments) and
// the audio engine, which starts loading its SoundFont in the background.
void RuntimeInit(int argc, char** argv);
// Runs the program's static initialisers, in order.
void RuntimePerformInitializers(const std::vector<void (*)()>& initializers);
// Makes the application object; the platform holds it for the process.
template <class T>
Ref<T> RuntimeNewObject();
void _RegisterAppObject(const Ref<DesktopApplication>& app);
// Completes the platform's initialisation and calls the late start-up routine
// on the main thread.
void _RunFrameworkInitialization(void (*lateStartup)());
// The event loop; returns when the application quits (at once when no window
// is open).
void _RuntimeRun();
// Reports an exception of any class that escaped start-up or the event loop;
// waits until its message box is dismissed. It never raises, so the process
// entry goes on to the finalisers and the exit.
void _UnhandledException(const std::exception_ptr& e) noexcept;
// Stops what still runs (threads of open windows, sound), switches every note
// off and closes the audio output. Waits for every run to end and for the
// engine's shutdown.
void RuntimePerformFinalizers();
// The process's exit status: 0 unless the run-time itself failed.
int RuntimeExit();

template <class T>
Ref<T> RuntimeNewObject() {
  Ref<T> object = New<T>();
  if constexpr (std::is_base_of_v<DesktopApplication, T>) _RegisterAppObject(object);
  return object;
}

}  // namespace platform
