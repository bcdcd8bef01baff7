/*
 * Describes App to the run-time's class registry and reaches the application object.
 * BuildClassRecord names the class, makes Opening its default event and lists three methods. App()
 * casts the platform's application object to App.
 */
#include "app/App.h"

namespace tonloom7 {

platform::ClassInfo App::BuildClassRecord() {
  platform::ClassInfo c;
  c.name = "App";
  c.shortName = "App";
  c.attributes = {{"DefaultEvent", "Opening", true}};
  c.methods = {{"_about_Action", false, {}}, {"IsEventImplemented", false, {}},
               {"Constructor", false, {}}};
  return c;
}

bool App::IsEventImplemented(const std::string& name) const {
  return platform::_RuntimeIsEventHandled(*this, "App", name, true);
}

platform::Ref<class App> App() {
  return platform::RuntimeCheckCast<class App>(platform::_GetAppObject());
}

}  // namespace tonloom7
