#pragma once
// Tonloom7: the main window. It holds all of the window's code: its layout,
// the accessors of its nine members, their event handlers and the two runs.

#include <string>

#include "platform/Platform.h"
#include "sequencer/Class1.h"

namespace tonloom7 {

class Tonloom7 : public platform::WithClassRecord<platform::DesktopWindow, Tonloom7> {
 public:
  static platform::ClassInfo BuildClassRecord();

  // The window's event implementations.
  void Layout() override;
  void CreateControls() override;
  virtual void _CreateControls0();

  // Member accessors: each fetches its member by name, typed as its class.
  virtual platform::Ref<platform::PushButton> start();
  virtual platform::Ref<platform::NotePlayer> NotePlayer1();
  virtual platform::Ref<platform::NotePlayer> NotePlayer2();
  virtual platform::Ref<Class1> Class11();
  virtual platform::Ref<platform::NotePlayer> NotePlayer3();
  virtual platform::Ref<platform::ProgressWheel> ProgressWheel1();
  virtual platform::Ref<platform::PushButton> stop();
  virtual platform::Ref<Class1> Class12();
  virtual platform::Ref<platform::DesktopSegmentedButton> text_play_select();

  // Handlers of the members' events.
  virtual void start_Action(platform::Ref<platform::PushButton> sender);
  virtual void Class11_Run(platform::Ref<Class1> sender);
  virtual void Class11_UserInterfaceUpdate(
      platform::Ref<Class1> sender,
      platform::Ref<platform::Array<platform::Dictionary>> data);
  virtual void stop_Action(platform::Ref<platform::PushButton> sender);
  virtual void Class12_Run(platform::Ref<Class1> sender);
  virtual void text_play_select_Opening(platform::Ref<platform::DesktopSegmentedButton> sender);

  bool IsEventImplemented(const std::string& name) const;

 private:
  // Makes one member, registers it under its name and applies its set.
  template <class T>
  void CreateMember(const char* name, const std::vector<std::uint8_t>& properties);
  void AddSegment(const char* caption);
};

}  // namespace tonloom7
