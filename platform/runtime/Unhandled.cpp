#include "platform/runtime/Unhandled.h"

#include <cstdio>
#include <string>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Object.h"
#include "platform/ui/MsgBox.h"

namespace platform {

void ReportUnhandledException(const std::exception& e) {
  if (dynamic_cast<const ThreadEndException*>(&e)) return;
  const auto* rt = dynamic_cast<const RuntimeException*>(&e);
  std::string name = rt ? rt->Name() : TypeName(typeid(e));
  std::string text = "An exception of class " + name + " was not handled.\n" + e.what();
  std::fprintf(stderr, "Unhandled %s: %s\n", name.c_str(), e.what());
  std::fflush(stderr);
  auto show = [text] {
    try {
      MsgBox(text);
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
