#pragma once
// NotePlayer: one General MIDI instrument on its own channel of the shared
// synthesiser. PlayNote may be called from any thread.

#include <atomic>
#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/PropertySet.h"

namespace platform {

class NotePlayer : public Object {
 public:
  NotePlayer();  // takes a free channel of the synthesiser
  ~NotePlayer() override;

  // A non-zero velocity starts the note at that velocity; 0 ends it. The
  // message is stamped with the time it is sent and sounds at that time plus
  // the engine's fixed latency. Note and velocity run from 0 to 127.
  void PlayNote(std::int64_t note, std::int64_t velocity);

  // General MIDI program, 1 to 128.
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
