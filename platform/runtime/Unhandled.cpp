#include "platform/runtime/Unhandled.h"

#include <atomic>
#include <cstdio>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Object.h"

namespace platform {
namespace {

std::atomic<void (*)(const std::string&)> messageBox{nullptr};

}  // namespace

void SetUnhandledExceptionBox(void (*show)(const std::string& text)) { messageBox = show; }

void ReportUnhandledException(const std::exception& e) {
  if (dynamic_cast<const ThreadEndException*>(&e)) return;
  const auto* rt = dynamic_cast<const RuntimeException*>(&e);
  std::string name = rt ? rt->Name() : TypeName(typeid(e));
  std::string text = "An exception of class " + name + " was not handled.\n" + e.what();
  std::fprintf(stderr, "Unhandled %s: %s\n", name.c_str(), e.what());
  std::fflush(stderr);
  auto show = [text] {
    try {
      if (auto box = messageBox.load()) box(text);
    } catch (const std::exception&) {
      // Already on stderr; a report must not raise again.
    }
  };
  if (IsMainThread())
    show();
  else
    PostToMainThread(show);
}

}  // namespace platform
