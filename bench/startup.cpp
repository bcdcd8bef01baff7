// Start-up: from before the spawn of a program to its first window shown and
// painted, which the program prints as a monotonic time (the platform does so
// under TONLOOM_EXIT_WHEN_SHOWN=1, bare_qt always) before it quits.
//
//   tonloom_bench startup <application> <bare Qt program>
//     seven of each, taking turns, in the environment it was given.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/Measure.h"
#include "platform/runtime/Clock.h"

extern char** environ;

namespace bench {
namespace {

// Milliseconds from just before the spawn to the time the program printed;
// NaN when it printed none.
double TimeToShown(const char* program) {
  int out[2];
  if (pipe(out) != 0) return NAN;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* args[] = {const_cast<char*>(program), nullptr};
  pid_t pid = 0;
  const double spawned = platform::MonotonicMicroseconds();
  int failed = posix_spawn(&pid, program, &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string printed;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    printed.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  if (failed != 0) return NAN;
  int status = 0;
  waitpid(pid, &status, 0);
  try {
    return (std::stod(printed) - spawned) / 1000;
  } catch (...) {
    return NAN;
  }
}

}  // namespace

int Startup(int argc, char** argv) {
  if (argc < 4) return 2;
  std::vector<double> app, bare;
  for (int round = 0; round < 7; ++round) {
    app.push_back(TimeToShown(argv[2]));
    bare.push_back(TimeToShown(argv[3]));
  }
  for (double ms : app) std::fprintf(stderr, "application shown after %.1f ms\n", ms);
  for (double ms : bare) std::fprintf(stderr, "bare Qt window shown after %.1f ms\n", ms);
  Report("startup_ms", Percentile(app, 50));
  Report("bare_qt_startup_ms", Percentile(bare, 50));
  return 0;
}

}  // namespace bench
