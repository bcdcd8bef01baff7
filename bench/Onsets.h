#pragma once
// The steps and the onsets of a play run, from the note tap and the capture.

#include <map>
#include <string>
#include <vector>

#include "platform/testing/Seams.h"
#include "window/Tonloom7.h"

namespace bench {

// The send time of each step's first message (player 1's PlayNote at the
// start of the step), in order.
std::vector<double> StepStarts(const std::vector<platform::testing::TappedNote>& notes,
                               tonloom7::Tonloom7& window);

struct OnsetErrors {
  // Per note started: where it starts in the sound minus its send time plus
  // the latency, in milliseconds.
  std::vector<double> ms;
  // Steps whose sound the rebuilt one does not match exactly.
  int inexact = 0;
  // Stretches the output skipped, having fallen too far behind.
  int skips = 0;
};

// The capture's onsets of the notes sent. programs: the General MIDI program
// (0 to 127) of each channel; origin: the capture's frame 0 as a monotonic
// time; latency: how long after its send time a note is meant to sound.
OnsetErrors MeasureOnsets(const std::string& capturePath,
                          const std::vector<platform::testing::TappedNote>& sent,
                          const std::map<int, int>& programs, double originMicroseconds,
                          double latencyMicroseconds);

}  // namespace bench
