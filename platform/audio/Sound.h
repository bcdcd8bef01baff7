#pragma once
// Sound: a recording, played through the audio engine.
//
// Opening checks the file and decodes only its first moments; the rest is
// decoded while it plays, a few seconds ahead, on a thread of the sound's own
// (SoundStream), so no control waits for the decoder and the memory a sound
// takes does not grow with its length.
//
// Any thread may call Play, Stop, IsPlaying and Volume, at any time; none of
// them waits for the decoder or the audio thread. On a run's thread, Play and
// IsPlaying raise ThreadEndException once the run has been asked to stop.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace platform {

class Sound : public Object {
 public:
  // Any thread but the audio thread; returns within milliseconds. A file that
  // cannot be read or holds no MPEG audio raises IOException or
  // UnsupportedFormatException whose message names the file and the reason. A
  // file that breaks further on plays up to the break.
  static Ref<Sound> Open(const std::string& path);
  // Returns once the audio thread no longer mixes the sound.
  ~Sound() override;

  // Starts playback from the beginning, also after Stop or the end; it sounds
  // in the next block the output renders. IsPlaying is true when Play returns.
  void Play();
  // Stops playback; does nothing on a sound that does not play.
  void Stop();
  // True from Play until the end of the data or Stop.
  bool IsPlaying() const;

  // 0 to 100 (values outside are clamped); a change ramps over one block.
  std::int64_t Volume() const;
  void Volume(std::int64_t volume);

  struct Voice;  // the playback state the audio thread reads

 private:
  Sound() = default;
  std::shared_ptr<Voice> voice_;
};

}  // namespace platform
