/*
 * Describes Class1 to the runtime with a class record listing IsEventImplemented; that check asks
 * the runtime whether the named event is handled.
 */
#include "sequencer/Class1.h"

namespace tonloom7 {

platform::ClassInfo Class1::BuildClassRecord() {
  platform::ClassInfo c;
  c.name = "Class1";
  c.shortName = "Class1";
  c.methods = {{"IsEventImplemented", false, {}}};
  return c;
}

bool Class1::IsEventImplemented(const std::string& name) const {
  return platform::_RuntimeIsEventHandled(*this, "Class1", name, true);
}

}  // namespace tonloom7
