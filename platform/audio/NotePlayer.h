#pragma once
// NotePlayer: one General MIDI instrument on its own channel of the shared
// synthesiser.
//
// Threads: any thread but the audio thread; the main thread and a run may
// play on one player at once. PlayNote and the Instrument setter check for a
// stop: on a run's thread they raise ThreadEndException once the run is
// stopped, before anything else. The destructor checks only while it waits
// (below); the other members never do.

#include <atomic>
#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/PropertySet.h"

namespace platform {

class NotePlayer : public Object {
 public:
  // Takes a free channel of the synthesiser (starting the engine on first
  // use); raises OutOfBoundsException when none is left.
  NotePlayer();
  // Switches the channel's notes off; may wait while the engine's queue is
  // full. On a stopped run's thread that wait raises (see Send), which a
  // destructor cannot pass on: the process ends.
  ~NotePlayer() override;

  // A non-zero velocity starts the note at that velocity; 0 ends it. The
  // message is stamped with the time it is sent and sounds at that time plus
  // the engine's fixed latency. Note and velocity run from 0 to 127 (else
  // OutOfBoundsException). Waits while the engine's queue is full, raising
  // ThreadEndException there once the run is stopped; the first note also
  // waits while the instrument's samples load, when they have not yet.
  void PlayNote(std::int64_t note, std::int64_t velocity);

  // General MIDI program, 1 to 128. The setter waits while the program's
  // samples load, the first time any player asks for it. The value is a plain
  // field: set it before another thread plays on the player.
  std::int64_t Instrument() const { return instrument_; }
  void Instrument(std::int64_t program);

  int Channel() const { return channel_; }

  const PropertyTable* DeclaredProperties() const override;
  const StoredProperties& Stored() const { return stored_; }

 private:
  int channel_;
  std::int64_t instrument_ = 1;
  std::atomic<bool> programSelected_{false};  // the default program is selected on first use
  StoredProperties stored_;
};

}  // namespace platform
