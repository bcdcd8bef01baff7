#pragma once
// Mp3Decoder: an MP3 file decoded a stretch at a time into stereo float frames
// at a given rate (libmpg123 for the decoding, SDL's audio stream for the
// conversion, which carries its filter from one stretch into the next, so the
// frames join as if the whole file had been converted at once).
//
// One thread at a time; it may block on the file. Never the audio thread.

#include <memory>
#include <string>

namespace platform::audio {

class Mp3Decoder {
 public:
  // Opens the file and decodes up to its first frames, so that a file which
  // opens is known to play. Raises IOException when the file cannot be read
  // (missing, unreadable, a folder) and UnsupportedFormatException when it
  // holds no MPEG audio (empty, or no frame found); the message names the file
  // and the reason.
  Mp3Decoder(const std::string& path, int rate);
  ~Mp3Decoder();
  Mp3Decoder(const Mp3Decoder&) = delete;
  Mp3Decoder& operator=(const Mp3Decoder&) = delete;

  // Up to `frames` next frames into `out` (left and right interleaved); fewer
  // only at the end, 0 after it. A damaged or cut-off tail ends the sound there.
  int Read(float* out, int frames);
  // Back to the beginning: what follows is the same frames again, to the sample.
  void Rewind();

 private:
  struct State;  // the file, the decoder and the conversion
  std::unique_ptr<State> state_;
};

}  // namespace platform::audio
