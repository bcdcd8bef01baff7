#pragma once
// NoteMessage: what a note player sends the audio thread, stamped with the
// monotonic time it was sent.

#include <cstdint>

namespace platform::audio {

struct NoteMessage {
  enum class Kind : std::uint8_t { NoteOn, NoteOff, AllNotesOff, Program };

  double sendTime = 0;  // MonotonicMicroseconds when sent
  Kind kind = Kind::NoteOff;
  std::uint8_t channel = 0;
  std::uint8_t key = 0;    // note, or the program for Kind::Program
  std::uint8_t value = 0;  // velocity
};

}  // namespace platform::audio
