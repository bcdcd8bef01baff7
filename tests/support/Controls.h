// The run controls as the user sees them (their widgets), clicks on them, and
// what tells a run's own notes from its sweep's.
#pragma once

#include <QTest>
#include <QWidget>
#include <cstdint>
#include <ostream>

#include "support/Window.h"
#include "window/Tonloom7.h"

namespace support {

struct ControlsState {
  bool start, stop, wheelVisible, wheelEnabled, selector;
  friend bool operator==(const ControlsState&, const ControlsState&) = default;
  friend std::ostream& operator<<(std::ostream& o, const ControlsState& s) {
    return o << "start " << s.start << " stop " << s.stop << " wheel " << s.wheelVisible << "/"
             << s.wheelEnabled << " selector " << s.selector;
  }
};
inline constexpr ControlsState kRunning{false, true, true, true, false};
inline constexpr ControlsState kIdle{true, false, false, false, true};

inline ControlsState ControlsOf(tonloom7::Tonloom7& w) {
  QWidget* wheel = w.ProgressWheel1()->Widget();
  return {w.start()->Widget()->isEnabled(), w.stop()->Widget()->isEnabled(), wheel->isVisible(),
          wheel->isEnabled(), w.text_play_select()->Widget()->isEnabled()};
}

// A click as the user makes it: on a disabled button it does nothing.
inline void Click(const platform::Ref<platform::PushButton>& button) {
  QTest::mouseClick(button->Widget(), Qt::LeftButton);
}

inline constexpr std::int64_t kTextMode = 0;
inline constexpr std::int64_t kPlayMode = 1;

inline void StartRun(tonloom7::Tonloom7& w, std::int64_t mode) {
  w.text_play_select()->SelectedSegmentIndex(mode);
  Click(w.start());
}

inline bool RunsEnded(tonloom7::Tonloom7& w) {
  return !w.Class11()->IsRunning() && !w.Class12()->IsRunning();
}

// Pumps the main thread's events for about that long.
inline void PumpEvents(int ms) {
  WaitUntil([] { return false; }, ms);
}

// The notes a step plays and ends; a note-off of any other comes from a sweep.
inline bool IsStepNote(std::int64_t note) {
  for (std::int64_t n : {0, 48, 51, 53, 60, 63, 65, 72})
    if (note == n) return true;
  return false;
}

}  // namespace support
