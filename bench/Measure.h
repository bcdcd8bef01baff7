#pragma once
// What the benchmark's programs measure about their own process, and how they
// print it: one "key value" line per figure, for bench/run to gather.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

// User and system CPU seconds of the whole process, every thread included.
inline double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Resident memory now, in MiB.
inline double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The peak resident memory since the process started or since the last
// ResetPeakResident, in MiB.
inline double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // in kB
  return 0;
}

inline void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The p-th percentile (0 to 100) by nearest rank.
inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

inline double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  return values.empty() ? NAN : sum / static_cast<double>(values.size());
}

// CPU seconds of each of the process's threads, by thread name (threads of
// the same name together).
inline std::map<std::string, double> ThreadCpuSeconds() {
  std::map<std::string, double> seconds;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    auto open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    double user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {  // fields 14 and 15: user and system ticks
      if (i == 14) user = std::stod(field);
      if (i == 15) system = std::stod(field);
    }
    seconds[line.substr(open + 1, close - open - 1)] += (user + system) / tick;
  }
  return seconds;
}

inline void Report(const std::string& key, const std::string& text) {
  std::printf("%s %s\n", key.c_str(), text.c_str());
  std::fflush(stdout);
}

inline void Report(const std::string& key, double value) {
  std::printf("%s %.4f\n", key.c_str(), value);
  std::fflush(stdout);
}

}  // namespace bench
