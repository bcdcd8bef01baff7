#include "platform/runtime/Unhandled.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <optional>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Object.h"

namespace platform {
namespace {

std::atomic<void (*)(const std::string&)> messageBox{nullptr};

// Writes the report's line on stderr and gives the message box's text;
// nothing for ThreadEndException, which ends a run and is no failure.
std::optional<std::string> Report(const std::exception_ptr& e) {
  std::string name, message;
  try {
    std::rethrow_exception(e);
  } catch (const ThreadEndException&) {
    return std::nullopt;
  } catch (const RuntimeException& x) {
    name = x.Name();
    message = x.what();
  } catch (const std::exception& x) {
    name = TypeName(typeid(x));
    message = x.what();
  } catch (...) {
    name = TypeName(*abi::__cxa_current_exception_type());  // a class of its own, with no message
  }
  std::fprintf(stderr, "Unhandled %s: %s\n", name.c_str(), message.c_str());
  std::fflush(stderr);
  return "An exception of class " + name + " was not handled.\n" + message;
}

void ReportOnStderr(const std::exception_ptr& e) noexcept {
  try {
    Report(e);
  } catch (...) {
    // Nothing is left to tell it with.
  }
}

void Show(const std::string& text) noexcept {
  try {
    if (auto box = messageBox.load()) box(text);
  } catch (...) {
    ReportOnStderr(std::current_exception());
  }
}

}  // namespace

void SetUnhandledExceptionBox(void (*show)(const std::string& text)) { messageBox = show; }

void ReportUnhandledException(const std::exception_ptr& e) noexcept {
  try {
    std::optional<std::string> text = Report(e);
    if (!text) return;
    if (IsMainThread())
      Show(*text);
    else
      PostToMainThread([text = *text] { Show(text); });
  } catch (...) {
    ReportOnStderr(std::current_exception());
  }
}

}  // namespace platform
