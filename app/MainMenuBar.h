#pragma once
// MainMenuBar: the application's menu bar, with one menu holding one item,
// "about". Its single instance is made at its first use.

#include "platform/Platform.h"

namespace tonloom7::MainMenuBar {

class MainMenuBar : public platform::WithClassRecord<platform::DesktopMenuBar, MainMenuBar> {
 public:
  static platform::ClassInfo BuildClassRecord();

  // Builds the menu; the base's parameterless constructor is not called.
  void Constructor();
  virtual void Untitled0();
};

// The single instance, once made.
extern platform::Ref<class MainMenuBar> _implicitInstance;

// The single instance; the first call makes it with its menu.
platform::Ref<class MainMenuBar> MainMenuBar();

}  // namespace tonloom7::MainMenuBar
