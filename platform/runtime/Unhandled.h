#pragma once
// Reporting of exceptions that leave a handler or a run: on stderr, and in a
// message box on the main thread. ThreadEndException is passed over.

#include <exception>

namespace platform {

// Any thread. On the main thread it returns once the message box has been
// dismissed; elsewhere it posts the box and returns at once.
void ReportUnhandledException(const std::exception& e);

// Runs work and reports whatever escapes it; the caller goes on. Any thread.
template <class F>
void RunReportingExceptions(F&& work) {
  try {
    work();
  } catch (const std::exception& e) {
    ReportUnhandledException(e);
  }
}

}  // namespace platform
