/*
 * Builds the stored settings of the window and its members as property-set byte blocks for
 * Layout.cpp to apply through _SetProperties. Each public getter builds its set once, on first
 * call, into a function-local static and returns a reference to it, so every call after the first
 * returns the same bytes. The two file-local helpers hold the fields shared by both push buttons
 * and by the three note players. The public getters differ only in the values they pass or the
 * fields they list.
 */
#include "window/PropertySets.h"

#include <string>

#include "platform/Platform.h"

namespace tonloom7::sets {
namespace {

using platform::PropertySet;

// The index a member has when it is not part of a control array.
constexpr std::int64_t kNoIndex = -2147483648LL;

// Fixed at Left 115 and Width 70, so start and stop line up in one column and differ only in
// enabled state, tab order and Top. The caption is also written as the Name, so a caption of
// "stop" names the member "stop".
Bytes PushButton(const std::string& caption, bool enabled, std::int64_t tabIndex,
                 std::int64_t top) {
  return PropertySet()
      .Boolean("AllowAutoDeactivate", true)
      .Boolean("Bold", false)
      .Boolean("Cancel", false)
      .String("Caption", caption)
      .Boolean("Default", false)
      .Boolean("Enabled", enabled)
      .String("FontName", "System")
      .Single("FontSize", 12.0f)
      .Byte("FontUnit", 0)
      .Integer("Height", 20)
      .Integer("Index", kNoIndex)
      .String("InitialParent", "")
      .Boolean("Italic", false)
      .Integer("Left", 115)
      .Boolean("LockBottom", false)
      .Boolean("LockLeft", false)
      .Boolean("LockRight", false)
      .Boolean("LockTop", false)
      .Integer("MacButtonStyle", 0)
      .String("Name", caption)
      .Integer("TabIndex", tabIndex)
      .Integer("TabPanelIndex", 0)
      .Boolean("TabStop", true)
      .String("Tooltip", "")
      .Integer("Top", top)
      .Boolean("Transparent", true)
      .Boolean("Underline", false)
      .Boolean("Visible", true)
      .Integer("Width", 70)
      .Bytes();
}

// Every note player gets Instrument 18 and differs only in its Name.
Bytes NotePlayerSet(const std::string& name) {
  return PropertySet()
      .Integer("Index", kNoIndex)
      .Integer("Instrument", 18)
      .String("Name", name)
      .Integer("PanelIndex", 0)
      .Integer("TabPanelIndex", 0)
      .Integer("_mIndex", 0)
      .String("_mInitialParent", "")
      .String("_mName", "")
      .Integer("_mPanelIndex", 0)
      .Bytes();
}

}  // namespace

// A fixed 300 by 300 window: Resizeable is false and the minimize, maximize and full-screen
// buttons are off, leaving only the close button.
const Bytes& Window() {
  static const Bytes set = PropertySet()
                               .Integer("Width", 300)
                               .Integer("Height", 300)
                               .Integer("MinimumWidth", 64)
                               .Integer("MinimumHeight", 64)
                               .Integer("MaximumWidth", 32000)
                               .Integer("MaximumHeight", 32000)
                               .Integer("Type", 6)
                               .String("Title", "Tonloom 7")
                               .Boolean("HasCloseButton", true)
                               .Boolean("HasMaximizeButton", false)
                               .Boolean("HasMinimizeButton", false)
                               .Boolean("HasFullScreenButton", false)
                               .Boolean("Resizeable", false)
                               .Boolean("FullScreen", false)
                               .Integer("DefaultLocation", 0)
                               .Boolean("Visible", true)
                               .Boolean("HasBackgroundColor", false)
                               .Bytes();
  return set;
}

const Bytes& StartButton() {
  static const Bytes set = PushButton("start", true, 0, 40);
  return set;
}

const Bytes& StopButton() {
  // Stop starts disabled. Only start_Action enables it, and both stop_Action and the update
  // handler disable it again.
  static const Bytes set = PushButton("stop", false, 2, 154);
  return set;
}

// part is 1, 2 or 3 and maps to sets[part - 1]. For example, part 2 gives sets[1], the set named
// NotePlayer2. All three sets are built together on the first call.
const Bytes& NotePlayer(int part) {
  static const Bytes sets[] = {NotePlayerSet("NotePlayer1"), NotePlayerSet("NotePlayer2"),
                               NotePlayerSet("NotePlayer3")};
  return sets[part - 1];
}

// One set is shared by Class11 and Class12, so both threads run with Priority 5 and StackSize 0.
const Bytes& Thread() {
  static const Bytes set = PropertySet()
                               .String("DebugIdentifier", "")
                               .Integer("Priority", 5)
                               .Integer("StackSize", 0)
                               .Integer("Type", 0)
                               .Bytes();
  return set;
}

// Starts hidden. start_Action shows and enables it for a run, and stop or the update handler hides
// it again.
const Bytes& BusyIndicator() {
  static const Bytes set = PropertySet()
                               .Boolean("AllowAutoDeactivate", true)
                               .Boolean("Enabled", true)
                               .Integer("Height", 34)
                               .Integer("Index", kNoIndex)
                               .String("InitialParent", "")
                               .Integer("Left", 133)
                               .Boolean("LockBottom", false)
                               .Boolean("LockLeft", false)
                               .Boolean("LockRight", false)
                               .Boolean("LockTop", false)
                               .String("Name", "ProgressWheel1")
                               .Integer("TabIndex", 1)
                               .Integer("TabPanelIndex", 0)
                               .Boolean("TabStop", true)
                               .String("Tooltip", "")
                               .Integer("Top", 90)
                               .Boolean("Transparent", false)
                               .Boolean("Visible", false)
                               .Integer("Width", 34)
                               .Bytes();
  return set;
}

// TabStop is false, so tabbing skips the selector. SelectionStyle 0 and MacButtonStyle 7 match the
// values that _CreateControls0 sets again by call after creating it.
const Bytes& Selector() {
  static const Bytes set = PropertySet()
                               .Boolean("Enabled", true)
                               .Integer("Height", 24)
                               .Integer("Index", kNoIndex)
                               .String("InitialParent", "")
                               .Integer("Left", 99)
                               .Boolean("LockBottom", false)
                               .Boolean("LockLeft", true)
                               .Boolean("LockRight", false)
                               .Boolean("LockTop", true)
                               .Integer("MacButtonStyle", 7)
                               .String("Name", "text_play_select")
                               .Integer("SelectionStyle", 0)
                               .Integer("TabIndex", 3)
                               .Integer("TabPanelIndex", 0)
                               .Boolean("TabStop", false)
                               .String("Tooltip", "")
                               .Integer("Top", 236)
                               .Boolean("Transparent", false)
                               .Boolean("Visible", true)
                               .Integer("Width", 110)
                               .Bytes();
  return set;
}

}  // namespace tonloom7::sets
