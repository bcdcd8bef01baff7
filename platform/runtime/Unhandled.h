#pragma once
// Reporting of exceptions that leave a handler or a run: on stderr, and in a
// message box on the main thread. ThreadEndException is passed over.

#include <exception>
#include <string>

namespace platform {

void ReportUnhandledException(const std::exception& e);

// The message box that reports show, handed in by the user-interface layer;
// without one, reports go to stderr only.
void SetUnhandledExceptionBox(void (*show)(const std::string& text));

// Runs work and reports whatever escapes it; the caller goes on.
template <class F>
void RunReportingExceptions(F&& work) {
  try {
    work();
  } catch (const std::exception& e) {
    ReportUnhandledException(e);
  }
}

}  // namespace platform
