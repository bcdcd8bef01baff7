// What a fault case sets up before the application starts: the bundle's
// Resources folder with its recording, a file root may not read, an audio
// device the case can take away.
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "support/Window.h"

namespace faults {

namespace fs = std::filesystem;

// Root reads every file whatever its mode. For the case, the calling thread
// (the main thread, which opens the recording) gives up the capabilities that
// let it, and takes them back at the end.
class WithoutReadOverride {
 public:
  WithoutReadOverride() {
    syscall(SYS_capget, Header(), saved_);
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, Header(), reduced);
  }
  ~WithoutReadOverride() { syscall(SYS_capset, Header(), saved_); }

 private:
  __user_cap_header_struct* Header() {
    header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
    return &header_;
  }
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
};

// An audio device the case controls: SDL's disk driver writing into a FIFO
// that a thread of the test reads. Closing the reading end makes SDL's next
// write fail, and SDL stops the device as it does one that was unplugged;
// reading no more blocks SDL's thread in its write, as a hung driver does,
// until the end of the case.
class FifoDevice {
 public:
  explicit FifoDevice(const fs::path& path) {
    mkfifo(path.c_str(), 0600);
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK);  // before SDL opens it to write
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    std::signal(SIGPIPE, SIG_IGN);  // a write without a reader fails instead
    reader_ = std::thread([this] { Read(); });
  }
  ~FifoDevice() {
    removed_ = true;
    reader_.join();
  }
  void Remove() { removed_ = true; }
  void Hang() { hung_ = true; }

 private:
  void Read() {
    char buffer[1 << 16];
    while (!removed_)
      if (hung_ || read(fd_, buffer, sizeof buffer) <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    close(fd_);
  }

  int fd_ = -1;
  std::atomic<bool> removed_{false};
  std::atomic<bool> hung_{false};
  std::thread reader_;
};

struct Stage {
  explicit Stage(const char* fixture) : folder(fixture) {}

  fs::path Recording() const { return folder.Path() / "tonloom_7_with_text.mp3"; }
  fs::path File(const char* name) const { return folder.Path() / name; }

  support::RecordingFolder folder;
  std::optional<WithoutReadOverride> rootReadsNothing;
  std::optional<FifoDevice> device;
  std::string capture;  // the WAV file of the mixed output, when the case asks for one
};

}  // namespace faults
