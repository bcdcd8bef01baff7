#pragma once
// The step that every run repeats, and the notes-off sweep.

#include <cstdint>

namespace tonloom7 {

class Tonloom7;

// One part's working values: its note number, its velocity and its last draw.
struct PartValues {
  std::int64_t note = 0;
  std::int64_t vel = 0;
  std::int64_t r = 0;
};

// A run's working values. All start at 0 when a run begins, and only then, so
// the first step of every run sounds with velocity 0.
struct WorkingValues {
  PartValues part1, part2, part3;
  double t0 = 0;
};

// Each part draws a note or a rest, the three players sound the result, the
// step waits at least 125000 microseconds and, only if no part rested, ends
// its three notes again.
void Step(Tonloom7& window, WorkingValues& values);

// Velocity 0 for every note number from 0 to 127 on the three players, with a
// yield after each number.
void NotesOffSweep(Tonloom7& window);

}  // namespace tonloom7
