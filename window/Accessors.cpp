// The member accessors: a lookup by name and a cast to the member's class, at
// every call. Nothing is cached; a missing member gives nil.
#include "window/Tonloom7.h"

namespace tonloom7 {

using namespace platform;

Ref<PushButton> Tonloom7::start() { return RuntimeCheckCast<PushButton>(_ControlByName("start")); }
Ref<NotePlayer> Tonloom7::NotePlayer1() {
  return RuntimeCheckCast<NotePlayer>(_ControlByName("NotePlayer1"));
}
Ref<NotePlayer> Tonloom7::NotePlayer2() {
  return RuntimeCheckCast<NotePlayer>(_ControlByName("NotePlayer2"));
}
Ref<Class1> Tonloom7::Class11() { return RuntimeCheckCast<Class1>(_ControlByName("Class11")); }
Ref<NotePlayer> Tonloom7::NotePlayer3() {
  return RuntimeCheckCast<NotePlayer>(_ControlByName("NotePlayer3"));
}
Ref<ProgressWheel> Tonloom7::ProgressWheel1() {
  return RuntimeCheckCast<ProgressWheel>(_ControlByName("ProgressWheel1"));
}
Ref<PushButton> Tonloom7::stop() { return RuntimeCheckCast<PushButton>(_ControlByName("stop")); }
Ref<Class1> Tonloom7::Class12() { return RuntimeCheckCast<Class1>(_ControlByName("Class12")); }
Ref<DesktopSegmentedButton> Tonloom7::text_play_select() {
  return RuntimeCheckCast<DesktopSegmentedButton>(_ControlByName("text_play_select"));
}

}  // namespace tonloom7
