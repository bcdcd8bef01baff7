/*
 * Looks up method records by name and answers the event check by walking the object's chain of
 * class records.
 */
#include "platform/runtime/ClassInfo.h"

#include <algorithm>

#include "platform/runtime/Object.h"

namespace platform {

std::vector<std::string> ClassInfo::MethodListing() const {
  std::vector<std::string> names;
  for (const auto& m : methods)
    if (!m.hidden) names.push_back(m.name);
  return names;
}

const MethodRecord* ClassInfo::Method(const std::string& name) const {
  for (const auto& m : methods)
    if (m.name == name) return &m;
  return nullptr;
}

bool _RuntimeIsEventHandled(const Object& object, const std::string& className,
                            const std::string& event, bool /*user*/) {
  // The first record in the chain whose shortName matches decides: a listed event answers true,
  // otherwise the walk stops and only handlers bound on the object count.
  for (const ClassInfo* c = object.ClassRecord(); c; c = c->base) {
    if (c->shortName != className) continue;
    const auto& events = c->implementedEvents;
    if (std::find(events.begin(), events.end(), event) != events.end()) return true;
    break;
  }
  return object.HasEventHandler(event);
}

}  // namespace platform
