#pragma once
// The main thread: the one that runs the event loop and every handler (the
// process's first thread, which runs the static initialisers).
// Any thread may call these; none checks for a stop.

#include <functional>

namespace platform {

bool IsMainThread();

// The test that control setters and the message box make first: raises
// ThreadAccessingUIException off the main thread.
void RequireMainThread(const char* operation);

// Queues work for the main thread's event loop. Safe from any thread; the
// work runs in posting order. Never waits for the work; while no Qt
// application exists the work is dropped.
void PostToMainThread(std::function<void()> work);

}  // namespace platform
