#pragma once
// The main thread: the one that runs the event loop and every handler.

#include <functional>

namespace platform {

bool IsMainThread();

// The test that control setters and the message box make first.
void RequireMainThread(const char* operation);

// Queues work for the main thread's event loop. Safe from any thread; the
// work runs in posting order.
void PostToMainThread(std::function<void()> work);

}  // namespace platform
