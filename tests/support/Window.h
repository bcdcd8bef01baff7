// A real main window for tests, with a record of every note sent and helpers
// to wait for the main thread's events.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/Platform.h"
#include "platform/testing/Seams.h"
#include "window/Tonloom7.h"

namespace support {

using platform::Ref;
using platform::testing::TappedNote;

// Pumps the main thread's events until done() or about ten seconds.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Every PlayNote, as (player 1 to 3, note, velocity).
struct Note {
  int player;
  std::int64_t note, velocity;
  friend bool operator==(const Note&, const Note&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Note& n) {
    return o << "{" << n.player << ", " << n.note << ", " << n.velocity << "}";
  }
};

class NoteLog {
 public:
  explicit NoteLog(tonloom7::Tonloom7& window) {
    for (int p = 1; p <= 3; ++p) channels_[p - 1] = Player(window, p)->Channel();
    platform::testing::SetNoteTap([this](const TappedNote& n) {
      std::lock_guard lock(mutex_);
      for (int p = 0; p < 3; ++p)
        if (channels_[p] == n.channel) notes_.push_back({p + 1, n.note, n.velocity});
    });
  }
  ~NoteLog() { platform::testing::SetNoteTap(nullptr); }

  std::vector<Note> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(notes_, {});
  }
  std::size_t Count() {
    std::lock_guard lock(mutex_);
    return notes_.size();
  }

  static Ref<platform::NotePlayer> Player(tonloom7::Tonloom7& w, int p) {
    return p == 1 ? w.NotePlayer1() : p == 2 ? w.NotePlayer2() : w.NotePlayer3();
  }

 private:
  std::mutex mutex_;
  int channels_[3] = {-1, -1, -1};
  std::vector<Note> notes_;
};

// A folder holding the given fixture as the recording, made the bundle's
// Resources folder for the test.
class RecordingFolder {
 public:
  explicit RecordingFolder(const char* fixture) {
    folder_ = std::filesystem::temp_directory_path() /
              ("tonloom-test-" + std::to_string(::getpid()) + "-" + std::to_string(next_++));
    std::filesystem::create_directories(folder_);
    if (fixture)
      std::filesystem::copy_file(std::filesystem::path(TONLOOM_FIXTURES) / fixture,
                                 folder_ / "tonloom_7_with_text.mp3");
    platform::testing::SetResourcesFolder(folder_);
  }
  ~RecordingFolder() {
    platform::testing::ResetResourcesFolder();
    std::filesystem::remove_all(folder_);
  }
  const std::filesystem::path& Path() const { return folder_; }

 private:
  static inline int next_ = 0;
  std::filesystem::path folder_;
};

// The main window, made and shown as start-up makes it.
inline Ref<tonloom7::Tonloom7> MakeWindow() {
  Ref<tonloom7::Tonloom7> window = platform::RuntimeNewObject<tonloom7::Tonloom7>();
  window->Constructor();
  window->Show();
  return window;
}

// A clock that moves on by a fixed amount at every reading, so steps take no time.
inline void UseSteppingClock(double stepMicroseconds = 125000.0) {
  auto now = std::make_shared<std::atomic<long long>>(0);
  platform::testing::SetClock([now, stepMicroseconds] {
    return static_cast<double>(now->fetch_add(static_cast<long long>(stepMicroseconds)));
  });
}

}  // namespace support
