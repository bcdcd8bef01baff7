#include "sequencer/Class1.h"

namespace tonloom7 {
namespace {

platform::ClassInfo BuildClass1() {
  platform::ClassInfo c;
  c.name = "Class1";
  c.shortName = "Class1";
  c.methods = {{"IsEventImplemented", false, {}}};
  return c;
}

platform::ClassTable classTable(&BuildClass1);

}  // namespace

void Class1::__ctblinit() { classTable.Build(); }
const platform::ClassInfo& Class1::__Lookup() { return classTable.Get(); }

bool Class1::IsEventImplemented(const std::string& name) const {
  return platform::_RuntimeIsEventHandled(*this, "Class1", name, true);
}

}  // namespace tonloom7
