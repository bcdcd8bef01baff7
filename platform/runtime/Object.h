#pragma once
// The root of every counted object, and Ref<T>, the counted reference to one.
//
// Counting is intrusive so that an object can hand out a reference to itself
// (a window handing itself to a run) and so that a Ref can be made from a raw
// pointer anywhere without a second control block.
//
// Threads: counting is atomic, so copies of a reference may live on several
// threads at once; one Ref variable is not for two threads to change at once.
// Nothing here waits or checks for a stop: on a stopped run's thread these go
// on as anywhere else.

#include <atomic>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace platform {

struct ClassInfo;
struct PropertyDecl;

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  void AddRef() const noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
  // The last release deletes the object on the releasing thread, which may
  // be a run's thread.
  void Release() const noexcept {
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  // The class record of the object's most derived class that has one; nullptr
  // for platform objects that need none.
  virtual const ClassInfo* ClassRecord() const { return nullptr; }
  // True when a handler is bound to the named event of this object.
  virtual bool HasEventHandler(const std::string& /*event*/) const { return false; }
  // The properties a property set may carry for this object's class.
  virtual const std::vector<PropertyDecl>* DeclaredProperties() const { return nullptr; }

 private:
  mutable std::atomic<long> refs_{0};
};

// Readable name of a C++ type, for messages.
std::string TypeName(const std::type_info& type);

template <class T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  explicit Ref(T* p) noexcept : p_(p) { if (p_) p_->AddRef(); }
  Ref(const Ref& o) noexcept : p_(o.p_) { if (p_) p_->AddRef(); }
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) noexcept : Ref(o.get()) {}
  ~Ref() { if (p_) p_->Release(); }

  Ref& operator=(Ref o) noexcept { std::swap(p_, o.p_); return *this; }

  // Using a nil reference raises where it is used.
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!p_) throw NilObjectException("a nil " + TypeName(typeid(T)) + " was used");
    return *p_;
  }

  T* get() const noexcept { return p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.p_ == b.p_; }
  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

template <class T, class... Args>
Ref<T> New(Args&&... args) {
  return Ref<T>(new T(std::forward<Args>(args)...));
}

// The cast with a class test: an object of the class or a derived class
// passes unchanged, nil passes as nil, anything else raises.
template <class T, class U>
Ref<T> RuntimeCheckCast(const Ref<U>& object) {
  if (!object) return nullptr;
  if (auto* cast = dynamic_cast<T*>(object.get())) return Ref<T>(cast);
  throw IllegalCastException("an object of class " + TypeName(typeid(*object.get())) +
                             " is not a " + TypeName(typeid(T)));
}

}  // namespace platform
