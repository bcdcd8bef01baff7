#pragma once
// Seams for tests and benchmarks. The application's own code knows none of them.
//
// Threads: any thread but the audio thread may call these, also while runs
// go on (each seam is behind a lock or an atomic), except the message box
// sink, which is the main thread's. None checks for a stop. The clock and the
// tap run on the thread that reads or plays, under the seam's lock: the clock
// must not read Microseconds, nor the tap play a note.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::testing {

// The shared random source hands out these draws first, in order, then goes
// on with its generator.
void ScriptRandom(std::vector<std::int64_t> draws);
// Clears any script and seeds the generator, for repeatable runs.
void SeedRandom(std::uint64_t seed);

// Replaces the clock behind Microseconds; an empty function restores it. The
// clock runs on the reading thread (a run's, too).
void SetClock(std::function<double()> clock);

// How long a yield on a run's thread gives the processor up; zero makes it a
// bare sched_yield.
void SetYieldPause(std::chrono::nanoseconds pause);
// How many yields (RuntimeBackgroundTask) the calling thread has made so far.
std::uint64_t YieldsOnThisThread();

// Sees every PlayNote as it is sent: the player's channel, note, velocity and
// the send time (MonotonicMicroseconds) the message was stamped with. The tap
// runs on the playing thread, one call at a time, before the message is sent.
struct TappedNote {
  int channel;
  std::int64_t note;
  std::int64_t velocity;
  double sendTime;
};
void SetNoteTap(std::function<void(const TappedNote&)> tap);

// The audio engine. With direct scheduling a note message takes effect at the
// start of the next block the output renders, as if handed to the synthesiser
// at once, instead of at its send time plus the fixed latency: the plain way,
// for a benchmark to compare with. Starts the engine; the next two never do.
void SetDirectNoteScheduling(bool direct);
// The monotonic time of the frame where the audio thread last applied a note
// message; 0 before the first.
double LastNoteAppliedMicroseconds();
// The most voices the synthesiser had sounding after any block so far.
int MostVoicesSounding();
// The stretches of any sound that the output played as silence because the
// sound's decoder had fallen behind, since the process started.
std::int64_t SoundUnderruns();
// While held, the sounds' decoder threads decode nothing (each looks again
// every millisecond), so that a test can make playback overtake them.
void HoldSoundDecoders(bool hold);

// Points the bundle's Resources folder at a folder of the test's, or at none
// (nullopt with `none` true); reset with ResetResourcesFolder.
void SetResourcesFolder(const std::filesystem::path& folder);
void SetNoResourcesFolder();
void ResetResourcesFolder();

// Receives every message box's text instead of showing it; an empty function
// shows message boxes again. Main thread only, unchecked.
void SetMessageBoxSink(std::function<void(const std::string&)> sink);

// Runs `fault` where the platform takes the application object (in the early
// start-up), so that a test can raise any exception there; an empty function
// plants nothing.
void SetAppObjectFault(std::function<void()> fault);

}  // namespace platform::testing
