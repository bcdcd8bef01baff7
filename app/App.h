#pragma once
// App: the application object. It adds the about message's menu handler to
// what every application object does.

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace tonloom7 {

class App : public platform::WithClassRecord<platform::DesktopApplication, App> {
 public:
  static platform::ClassInfo BuildClassRecord();

  // Shows the about message; true tells the menu dispatch it was handled.
  virtual bool _about_Action(std::int64_t index);
  virtual void Constructor() {}

  bool IsEventImplemented(const std::string& name) const;
};

// The application object, typed as App.
platform::Ref<class App> App();

}  // namespace tonloom7
