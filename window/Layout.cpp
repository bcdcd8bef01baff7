// Furnishing the window: its own settings, and its nine members with their
// settings and event bindings.
#include "window/PropertySets.h"
#include "window/Tonloom7.h"

namespace tonloom7 {

using namespace platform;

// The background colour is set before the window's property set is applied. The set lists
// HasBackgroundColor as false.
void Tonloom7::Layout() {
  BackgroundColor(__New<ColorGroup>(0xFFFFFFu));
  _SetProperties(*this, sets::Window());
}

void Tonloom7::CreateControls() { _CreateControls0(); }

// The inner block creates the member, runs Constructor only for types derived from
// DesktopUIControl (not for Class1 threads or note players), and registers it. The local Ref is
// then dropped, and the settings go to the member fetched back by name from the window.
template <class T>
void Tonloom7::CreateMember(const char* name, const std::vector<std::uint8_t>& properties) {
  {
    Ref<T> member = __New<T>();
    if constexpr (std::is_base_of_v<DesktopUIControl, T>) member->Constructor();
    _AddControl(name, member);
  }
  _SetProperties(*RuntimeCheckCast<T>(_ControlByName(name)), properties);
}

// Each segment starts 55 wide and is appended to the selector. The first one added ("text") gets
// index 0, which start_Action reads as text mode.
void Tonloom7::AddSegment(const char* caption) {
  Ref<Segment> segment = __New<Segment>();
  segment->Caption = caption;
  segment->Width = 55;
  text_play_select()->AddSegment(segment);
}

// Each handler is bound only after its member's CreateMember, because every accessor looks the
// member up by name and returns nil for a name not yet registered.
void Tonloom7::_CreateControls0() {
  CreateMember<PushButton>("start", sets::StartButton());
  RuntimeAddEventHandler(start()->Action, RuntimeCreateDelegate(this, &Tonloom7::start_Action));

  CreateMember<NotePlayer>("NotePlayer1", sets::NotePlayer(1));
  CreateMember<NotePlayer>("NotePlayer2", sets::NotePlayer(2));

  CreateMember<Class1>("Class11", sets::Thread());
  RuntimeAddEventHandler(Class11()->Run, RuntimeCreateDelegate(this, &Tonloom7::Class11_Run));
  RuntimeAddEventHandler(Class11()->UserInterfaceUpdate,
                         RuntimeCreateDelegate(this, &Tonloom7::Class11_UserInterfaceUpdate));

  CreateMember<NotePlayer>("NotePlayer3", sets::NotePlayer(3));
  CreateMember<ProgressWheel>("ProgressWheel1", sets::BusyIndicator());

  CreateMember<PushButton>("stop", sets::StopButton());
  RuntimeAddEventHandler(stop()->Action, RuntimeCreateDelegate(this, &Tonloom7::stop_Action));

  CreateMember<Class1>("Class12", sets::Thread());
  RuntimeAddEventHandler(Class12()->Run, RuntimeCreateDelegate(this, &Tonloom7::Class12_Run));

  CreateMember<DesktopSegmentedButton>("text_play_select", sets::Selector());
  text_play_select()->SelectionStyle(0);
  text_play_select()->MacButtonStyle(7);
  AddSegment("text");
  AddSegment("play");
  // Runs after both segments exist, so their initial width of 55 is adjusted to fit the selector.
  text_play_select()->ResizeSegmentsToFit();
  // Opening selects segment 0, so a run started without touching the selector runs in text mode.
  RuntimeAddEventHandler(text_play_select()->Opening,
                         RuntimeCreateDelegate(this, &Tonloom7::text_play_select_Opening));
}

}  // namespace tonloom7
