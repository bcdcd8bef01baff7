/*
 * Connects each NotePlayer to the shared AudioEngine. The constructor takes a channel and the
 * destructor gives it back. PlayNote and the Instrument setter check for a stop, validate their
 * values, then hand program changes and time-stamped note messages to the engine. A process-wide
 * note tap lets tests see each note before it is sent, at the cost of one atomic load while no tap
 * is set.
 */
#include "platform/audio/NotePlayer.h"

#include <functional>
#include <mutex>
#include <string>

#include "platform/audio/AudioEngine.h"
#include "platform/runtime/Clock.h"
#include "platform/testing/Seams.h"
#include "platform/threads/Thread.h"

namespace platform {
namespace {

using audio::AudioEngine;
using audio::NoteMessage;

// The note tap: one flag read on every note, the function behind a mutex that
// also serialises the tap's calls.
std::atomic<bool> tapped{false};
std::mutex tapMutex;
std::function<void(const testing::TappedNote&)> tap;

// The range is inclusive: 0 and 127 pass, while 128 raises with the name and the value in the
// message.
void RequireMidiValue(const char* what, std::int64_t value) {
  if (value < 0 || value > 127)
    throw OutOfBoundsException("PlayNote: " + std::string(what) + " " + std::to_string(value) +
                               " is out of range; it runs from 0 to 127");
}

}  // namespace

void testing::SetNoteTap(std::function<void(const TappedNote&)> function) {
  std::lock_guard lock(tapMutex);
  tap = std::move(function);
  // The flag is set under the same lock as the function, so clearing the tap with an empty
  // function also stops PlayNote from taking the lock.
  tapped = static_cast<bool>(tap);
}

NotePlayer::NotePlayer() : channel_(AudioEngine::Get().AllocateChannel()) {}

NotePlayer::~NotePlayer() { AudioEngine::Get().ReleaseChannel(channel_); }

void NotePlayer::PlayNote(std::int64_t note, std::int64_t velocity) {
  CheckForStop();
  RequireMidiValue("note", note);
  RequireMidiValue("velocity", velocity);
  AudioEngine& engine = AudioEngine::Get();
  // The default program is selected on first use only, so that a player whose
  // instrument is set before it plays never loads the default's samples.
  if (!programSelected_.exchange(true)) engine.SelectProgram(channel_, static_cast<int>(instrument_ - 1));
  // A velocity of 0 makes a NoteOff; the narrowing casts are exact after the range checks.
  NoteMessage message{MonotonicMicroseconds(), velocity > 0 ? NoteMessage::Kind::NoteOn : NoteMessage::Kind::NoteOff,
                      static_cast<std::uint8_t>(channel_), static_cast<std::uint8_t>(note),
                      static_cast<std::uint8_t>(velocity)};
  if (tapped.load(std::memory_order_acquire)) {
    std::lock_guard lock(tapMutex);
    // The tap is tested again under the lock, because it may have been cleared after the flag was
    // read.
    if (tap) tap({channel_, note, velocity, message.sendTime});
  }
  engine.Send(message);
}

void NotePlayer::Instrument(std::int64_t program) {
  CheckForStop();
  if (program < 1 || program > 128)
    throw OutOfBoundsException("Instrument " + std::to_string(program) +
                               " is out of range; a General MIDI program runs from 1 to 128");
  instrument_ = program;
  programSelected_ = true;
  AudioEngine::Get().SelectProgram(channel_, static_cast<int>(program - 1));
}

const PropertyTable* NotePlayer::DeclaredProperties() const {
  // Everything but the instrument is only kept, to be read back.
  auto kept = [](const char* name, PropertyType type) -> PropertyDecl {
    return {name, type, [name = std::string(name)](Object& o, const Variant& v) {
              static_cast<NotePlayer&>(o).stored_.Set(name, v);
            }};
  };
  // Built once and shared by every player. Only Instrument goes through a real setter, so a stored
  // instrument is range-checked and selected like a direct call.
  static const PropertyTable table = {
      kept("Index", PropertyType::Integer),
      {"Instrument", PropertyType::Integer,
       [](Object& o, const Variant& v) { static_cast<NotePlayer&>(o).Instrument(v.IntegerValue()); }},
      kept("Name", PropertyType::String),
      kept("PanelIndex", PropertyType::Integer),
      kept("TabPanelIndex", PropertyType::Integer),
      kept("_mIndex", PropertyType::Integer),
      kept("_mInitialParent", PropertyType::String),
      kept("_mName", PropertyType::String),
      kept("_mPanelIndex", PropertyType::Integer),
  };
  return &table;
}

}  // namespace platform
