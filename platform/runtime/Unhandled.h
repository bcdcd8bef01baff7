#pragma once
// Reporting of exceptions that leave a handler, a run or the main routine: on
// stderr, and in a message box on the main thread. ThreadEndException is
// passed over.

#include <exception>
#include <string>

namespace platform {

// Any thread. Reports an exception of any class, by its class name and
// message: on the main thread it returns once the message box has been
// dismissed; elsewhere it posts the box and returns at once. Never raises: an
// exception raised while reporting is reported in its turn, on stderr only,
// since the message box may be what failed.
void ReportUnhandledException(const std::exception_ptr& e) noexcept;

// The message box that reports show, handed in by the user-interface layer;
// without one, reports go to stderr only.
void SetUnhandledExceptionBox(void (*show)(const std::string& text));

// Runs work and reports whatever escapes it; the caller goes on. Any thread.
template <class F>
void RunReportingExceptions(F&& work) {
  try {
    work();
  } catch (...) {
    ReportUnhandledException(std::current_exception());
  }
}

}  // namespace platform
