#pragma once
// Events and delegates. An event holds the handlers bound to it; a delegate is
// a method of a target object, adapted to the event's arguments (a sender
// passed as a base class is cast to the class the method expects).

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Object.h"

namespace platform {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type { using element = T; };

template <class To, class From>
To AdaptArgument(const From& value) {
  if constexpr (IsRef<To>::value && IsRef<From>::value && !std::is_same_v<To, From>)
    return RuntimeCheckCast<typename IsRef<To>::element>(value);
  else
    return value;
}

template <class Target, class... MethodArgs>
struct Delegate {
  Target* target;
  void (Target::*method)(MethodArgs...);
};

template <class Target, class... MethodArgs>
Delegate<Target, MethodArgs...> RuntimeCreateDelegate(Target* target,
                                                      void (Target::*method)(MethodArgs...)) {
  return {target, method};
}

// Handlers are bound on the main thread before the event can be raised, so
// raising from another thread reads a list that no longer changes. Raise runs
// the handlers on the raising thread, in binding order, and checks for no
// stop itself.
template <class... Args>
class Event {
 public:
  explicit Event(const char* name) : name_(name) {}
  Event(const Event&) = delete;

  const char* Name() const { return name_; }
  bool IsBound() const { return !handlers_.empty(); }

  template <class Target, class... MethodArgs>
  void AddHandler(Delegate<Target, MethodArgs...> d) {
    static_assert(sizeof...(Args) == sizeof...(MethodArgs), "delegate does not fit the event");
    handlers_.push_back([d](const Args&... args) {
      if (!d.target) throw NilObjectException(std::string("the target of a delegate is nil"));
      (d.target->*d.method)(AdaptArgument<std::decay_t<MethodArgs>>(args)...);
    });
  }

  void Raise(const Args&... args) const {
    for (const auto& h : handlers_) h(args...);
  }

 private:
  const char* name_;
  std::vector<std::function<void(const Args&...)>> handlers_;
};

template <class... Args, class Target, class... MethodArgs>
void RuntimeAddEventHandler(Event<Args...>& event, Delegate<Target, MethodArgs...> delegate) {
  event.AddHandler(delegate);
}

}  // namespace platform
