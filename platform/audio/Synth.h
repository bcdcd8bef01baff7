#pragma once
// Synth: the FluidSynth synthesiser with its General MIDI SoundFont.
//
// The SoundFont is the first of: the file TONLOOM_SOUNDFONT names (when set,
// nothing else is tried); a .sf2 file in the bundle's Resources folder; the
// system's General MIDI SoundFont. Samples load on demand (FluidSynth's
// dynamic sample loading): Pin loads a program's samples and keeps them, so
// that selecting a pinned program later, on the audio thread, reads nothing
// from disk and frees nothing.
//
// FluidSynth's own API lock is off: the engine serialises every call. Until the
// engine hands a synthesiser to the audio thread, its owner (the control
// thread) may call anything; from then on the audio thread applies and
// renders, and Pin runs under the engine's lock that the audio thread only
// tries.

#include <cstdint>
#include <memory>

#include "platform/audio/NoteMessage.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace platform::audio {

class Synth {
 public:
  // Nullptr, after one message on stderr naming what to install, when no
  // SoundFont is found or it does not load. Reads the SoundFont: takes a
  // while, never on the audio thread.
  static std::unique_ptr<Synth> Load(int rate);
  ~Synth();
  Synth(const Synth&) = delete;
  Synth& operator=(const Synth&) = delete;

  // Loads the samples of a General MIDI program (0 to 127) and keeps them:
  // reads from disk, never on the audio thread.
  void Pin(int program);
  // The thread that renders, or the owner before the hand-over. A Program
  // message must name a pinned program.
  void Apply(const NoteMessage& message);
  // Audio thread only (asserted): writes `frames` stereo frames, interleaved.
  void Render(float* samples, int frames);
  // The thread that renders.
  int ActiveVoices() const;

  // FluidSynth renders in blocks of 64 frames and starts a note with the
  // block after the call. For a message due `ahead` frames from the current
  // position: how many frames to render before applying it, so that it starts
  // at the block boundary nearest to its frame (never more than half a block
  // early or late). Zero when it is due now or late. The thread that renders.
  std::int64_t FramesBeforeNearestBlock(std::int64_t ahead) const;

 private:
  Synth(_fluid_hashtable_t* settings, _fluid_synth_t* synth, int font)
      : settings_(settings), synth_(synth), font_(font) {}

  _fluid_hashtable_t* settings_;
  _fluid_synth_t* synth_;
  int font_;
  std::int64_t rendered_ = 0;  // frames written since creation; blocks start at multiples of 64
};

}  // namespace platform::audio
