#pragma once
// Sound: a decoded recording, played through the audio engine. Any thread may
// control it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace platform {

class Sound : public Object {
 public:
  // Decodes the whole file now (never on the audio thread). A file that cannot
  // be read or decoded raises IOException or UnsupportedFormatException whose
  // message names the file and the reason.
  static Ref<Sound> Open(const std::string& path);
  ~Sound() override;

  // Starts playback from the beginning; IsPlaying is true when Play returns.
  void Play();
  // Stops playback; does nothing on a sound that does not play.
  void Stop();
  // True from Play until the end of the data or Stop.
  bool IsPlaying() const;

  // 0 to 100.
  std::int64_t Volume() const;
  void Volume(std::int64_t volume);

  double DurationSeconds() const;

  struct Voice;  // the playback state the audio thread reads

 private:
  Sound() = default;
  std::shared_ptr<Voice> voice_;
};

}  // namespace platform
