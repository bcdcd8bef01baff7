#include "sequencer/Step.h"

#include <iterator>

#include "window/Tonloom7.h"

namespace tonloom7 {
namespace {

using platform::RuntimeBackgroundTask;

// What one draw of a part changes: its note number or its velocity.
struct Draw {
  enum { Note, Velocity } sets;
  std::int64_t value;
};

// Part 1: C, E-flat, F or a rest.
constexpr Draw kPart1[] = {
    {Draw::Note, 60}, {Draw::Note, 63}, {Draw::Note, 65}, {Draw::Velocity, 0}, {Draw::Velocity, 0}};
// Part 2: the same an octave lower.
constexpr Draw kPart2[] = {
    {Draw::Note, 48}, {Draw::Note, 51}, {Draw::Note, 53}, {Draw::Velocity, 0}, {Draw::Velocity, 0}};
// Part 3 has its quirks: draw 2 softens note 60 to velocity 51, and draw 5
// moves the note to number 0 without resting.
constexpr Draw kPart3[] = {{Draw::Note, 72},     {Draw::Velocity, 51}, {Draw::Note, 53},
                           {Draw::Velocity, 0},  {Draw::Note, 0},      {Draw::Velocity, 0}};

template <std::size_t N>
void DrawPart(PartValues& part, const Draw (&table)[N]) {
  part.r = platform::System::Random()->InRange(1, static_cast<std::int64_t>(N));
  if (part.r < 1 || part.r > static_cast<std::int64_t>(N)) return;
  const Draw& d = table[part.r - 1];
  (d.sets == Draw::Note ? part.note : part.vel) = d.value;
}

void WaitOneStep(WorkingValues& values) {
  values.t0 = platform::Microseconds();
  while (125000.0 > platform::Microseconds() - values.t0) RuntimeBackgroundTask();
}

}  // namespace

void Step(Tonloom7& window, WorkingValues& values) {
  PartValues& p1 = values.part1;
  PartValues& p2 = values.part2;
  PartValues& p3 = values.part3;

  p1.note = p2.note = p3.note = 60;
  DrawPart(p1, kPart1);
  DrawPart(p2, kPart2);
  DrawPart(p3, kPart3);

  window.NotePlayer1()->PlayNote(p1.note, p1.vel);
  window.NotePlayer2()->PlayNote(p2.note, p2.vel);
  window.NotePlayer3()->PlayNote(p3.note, p3.vel);

  // Decided on this step's velocities, before the wait.
  const bool noteOffsDue = p1.vel != 0 && p2.vel != 0 && p3.vel != 0;
  WaitOneStep(values);
  if (noteOffsDue) {
    window.NotePlayer1()->PlayNote(p1.note, 0);
    window.NotePlayer2()->PlayNote(p2.note, 0);
    window.NotePlayer3()->PlayNote(p3.note, 0);
  }

  p1.vel = p2.vel = p3.vel = 60;
  RuntimeBackgroundTask();
}

void NotesOffSweep(Tonloom7& window) {
  for (std::int64_t note = 0; note <= 127; ++note) {
    window.NotePlayer1()->PlayNote(note, 0);
    window.NotePlayer2()->PlayNote(note, 0);
    window.NotePlayer3()->PlayNote(note, 0);
    RuntimeBackgroundTask();
  }
}

}  // namespace tonloom7
