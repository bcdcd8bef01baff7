#include "platform/runtime/MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <mutex>
#include <thread>

#include "platform/runtime/Exceptions.h"

namespace platform {
namespace {
// Static initialisation runs on the process's main thread.
const std::thread::id mainThreadId = std::this_thread::get_id();
}  // namespace

bool IsMainThread() { return std::this_thread::get_id() == mainThreadId; }

void RequireMainThread(const char* operation) {
  if (!IsMainThread())
    throw ThreadAccessingUIException(std::string(operation) +
                                     " may only be called on the main thread");
}

void PostToMainThread(std::function<void()> work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;  // no event loop: nothing could ever deliver it
  // Qt hands the posted work over under a lock of its own that race checkers
  // cannot see. Posting under this mutex, and taking it once before the work
  // runs, states the same order with a lock that they can.
  static std::mutex handoff;
  std::lock_guard posting(handoff);
  QMetaObject::invokeMethod(
      app,
      [work = std::move(work)] {
        { std::lock_guard delivered(handoff); }
        work();
      },
      Qt::QueuedConnection);
}

}  // namespace platform
