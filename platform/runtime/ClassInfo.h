#pragma once
// Class records: what the platform knows of a class of the application beyond
// what C++ gives (its attributes, its method listing, the events it implements),
// and the event check that answers through them.

#include <mutex>
#include <string>
#include <vector>

namespace platform {

class Object;

struct Attribute {
  std::string name;
  std::string value;
  bool hasValue = true;
};

struct MethodRecord {
  std::string name;
  bool hidden = false;  // left out of the method listing
  std::vector<Attribute> attributes;
};

struct ClassInfo {
  std::string name;                 // full name, as the class declares it
  std::string shortName;            // the name the event check is asked with
  const ClassInfo* base = nullptr;  // the nearest base with a record, if any
  std::vector<Attribute> attributes;
  std::vector<MethodRecord> methods;  // own methods, in slot order
  std::vector<std::string> implementedEvents;

  // The names of the class's own methods that are not hidden, in order.
  std::vector<std::string> MethodListing() const;
  const MethodRecord* Method(const std::string& name) const;
};

// A class record built once per process, at the first of Build and Get. Any
// thread; a call during the build waits for it, and the record never changes
// after.
class ClassTable {
 public:
  explicit ClassTable(ClassInfo (*build)()) : build_(build) {}
  void Build() {
    std::call_once(once_, [this] { info_ = build_(); });
  }
  const ClassInfo& Get() {
    Build();
    return info_;
  }

 private:
  ClassInfo (*build_)();
  std::once_flag once_;
  ClassInfo info_;
};

// Gives a class of the application its class record, built once per process
// from Self::BuildClassRecord at the first of __ctblinit and __Lookup.
template <class Base, class Self>
class WithClassRecord : public Base {
 public:
  static void __ctblinit() { Table().Build(); }
  static const ClassInfo& __Lookup() { return Table().Get(); }
  const ClassInfo* ClassRecord() const override { return &__Lookup(); }

 private:
  static ClassTable& Table() {
    static ClassTable table(&Self::BuildClassRecord);
    return table;
  }
};

// The event check: true when the class named className (the object's class
// or one of its bases) implements the event, or a handler is bound to it on
// the object. `user` asks for the user-event check; it is the only kind here.
// Any thread; never waits (but for a first build) and checks for no stop.
bool _RuntimeIsEventHandled(const Object& object, const std::string& className,
                            const std::string& event, bool user);

}  // namespace platform
