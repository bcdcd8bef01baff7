#pragma once
// The run-time's exception classes. Every one is a RuntimeException with a
// message that says what failed; Name() gives the class name for reports.

#include <stdexcept>
#include <string>

namespace platform {

class RuntimeException : public std::runtime_error {
 public:
  explicit RuntimeException(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
  virtual const char* Name() const { return "RuntimeException"; }
};

#define PLATFORM_EXCEPTION(NAME)                                                 \
  class NAME : public RuntimeException {                                        \
   public:                                                                       \
    using RuntimeException::RuntimeException;                                   \
    const char* Name() const override { return #NAME; }                          \
  };

PLATFORM_EXCEPTION(NilObjectException)
PLATFORM_EXCEPTION(IllegalCastException)
// Raised off the main thread by the main thread's calls that check for it
// (RequireMainThread).
PLATFORM_EXCEPTION(ThreadAccessingUIException)
// Raised on a run's thread, once the run is stopped, by the platform calls
// that check for it (Thread.h); it ends the run and is never reported.
PLATFORM_EXCEPTION(ThreadEndException)
PLATFORM_EXCEPTION(OutOfBoundsException)
PLATFORM_EXCEPTION(KeyNotFoundException)
PLATFORM_EXCEPTION(IOException)
PLATFORM_EXCEPTION(UnsupportedFormatException)
PLATFORM_EXCEPTION(InvalidArgumentException)

#undef PLATFORM_EXCEPTION

}  // namespace platform
