#pragma once
// The real application inside a benchmark's process: started as its entry
// point starts it, on Qt's offscreen platform with the silent real-time
// output, its window clicked as a user clicks it.

#include <functional>

#include "platform/Platform.h"
#include "window/Tonloom7.h"

namespace bench {

class Session {
 public:
  // The window is open and shown once this returns; the SoundFont may still
  // be loading. capturePath: where the engine writes the WAV, or nullptr.
  Session(int argc, char** argv, const char* capturePath);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  tonloom7::Tonloom7& Window() const { return *window_; }

  static void Click(const platform::Ref<platform::PushButton>& button);
  // Runs the main thread's event loop, as the application's does, for a while
  // or until done() (looked at every pollMs).
  static void RunFor(int ms);
  static void RunUntil(const std::function<bool()>& done, int pollMs, int timeoutMs);

 private:
  platform::Ref<tonloom7::Tonloom7> window_;
};

}  // namespace bench
