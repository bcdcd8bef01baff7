// The window's class record and its event check.
#include "window/Tonloom7.h"

namespace tonloom7 {

platform::ClassInfo Tonloom7::BuildClassRecord() {
  platform::ClassInfo c;
  c.name = "Tonloom7.Tonloom7";
  c.shortName = "Tonloom7";
  c.attributes = {{"DefaultEvent", "Opening", true}};
  // The order matters: methods[2] must be _CreateControls0 for the hiding below to reach it, so a
  // new name inserted before it would hide the wrong method.
  for (const char* name :
       {"Layout", "CreateControls", "_CreateControls0", "start", "NotePlayer1", "NotePlayer2",
        "Class11", "NotePlayer3", "ProgressWheel1", "stop", "Class12", "text_play_select",
        "start_Action", "Class11_Run", "Class11_UserInterfaceUpdate", "stop_Action",
        "Class12_Run", "text_play_select_Opening", "IsEventImplemented"})
    c.methods.push_back({name, false, {}});
  // Window creation's own method stays out of the listing.
  platform::MethodRecord& create = c.methods[2];
  create.hidden = true;
  create.attributes = {{"Hidden", "", false}};
  // Only these two window events are declared as implemented. The member handlers are listed above
  // as methods only.
  c.implementedEvents = {"CreateControls", "Layout"};
  return c;
}

// Delegates to the runtime, passing the class name "Tonloom7" together with the event name.
bool Tonloom7::IsEventImplemented(const std::string& name) const {
  return platform::_RuntimeIsEventHandled(*this, "Tonloom7", name, true);
}

}  // namespace tonloom7
