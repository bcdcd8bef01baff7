#pragma once
// Property declarations for the window and the controls: a property held in a
// member, or one kept among the stored values. Every change goes on to the
// object's apply function (its Sync), which shows it, and which raises
// ThreadAccessingUIException off the main thread once the widget exists.

#include <string>
#include <type_traits>
#include <utility>

#include "platform/runtime/Object.h"
#include "platform/runtime/PropertySet.h"

namespace platform::detail {

template <class T>
T ValueAs(const Variant& v) {
  if constexpr (std::is_same_v<T, bool>)
    return v.BooleanValue();
  else if constexpr (std::is_same_v<T, std::string>)
    return v.StringValue();
  else
    return v.IntegerValue();
}

template <class T>
constexpr PropertyType TypeOf() {
  if constexpr (std::is_same_v<T, bool>)
    return PropertyType::Boolean;
  else if constexpr (std::is_same_v<T, std::string>)
    return PropertyType::String;
  else
    return PropertyType::Integer;
}

// A property held in a member of class C (or of its base), typed by the member.
template <class C, class Base, class T>
PropertyDecl Field(std::string name, T Base::*field, void (C::*apply)()) {
  return {std::move(name), TypeOf<T>(), [field, apply](Object& o, const Variant& v) {
            C& c = static_cast<C&>(o);
            c.*field = ValueAs<T>(v);
            (c.*apply)();
          }};
}

// A property kept among the stored values, used by apply.
template <class C, class Base>
PropertyDecl Kept(const std::string& name, PropertyType type, StoredProperties Base::*store,
                  void (C::*apply)()) {
  return {name, type, [name, store, apply](Object& o, const Variant& v) {
            C& c = static_cast<C&>(o);
            (c.*store).Set(name, v);
            (c.*apply)();
          }};
}

// A property with no effect here, kept so that it can be read back.
template <class Base>
PropertyDecl Kept(const std::string& name, PropertyType type, StoredProperties Base::*store) {
  return {name, type, [name, store](Object& o, const Variant& v) {
            (static_cast<Base&>(o).*store).Set(name, v);
          }};
}

}  // namespace platform::detail
