#pragma once
// Pair, Dictionary and Array: the run-time's small containers of values and objects.
//
// Threads: a Pair never changes, so any thread may read it. A Dictionary or an
// Array is not synchronised: one thread at a time (a run's posted update is
// handed to the main thread, not shared). Nothing here checks for a stop.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Variant.h"

namespace platform {

class Pair : public Object {
 public:
  Pair(Variant left, Variant right) : Left(std::move(left)), Right(std::move(right)) {}
  const Variant Left;
  const Variant Right;
};

// Keys are compared by value; a dictionary here holds a handful of entries.
class Dictionary : public Object {
 public:
  bool HasKey(const Variant& key) const;
  Variant Value(const Variant& key) const;  // raises KeyNotFoundException
  void Value(const Variant& key, Variant value);
  std::int64_t KeyCount() const { return static_cast<std::int64_t>(entries_.size()); }

 private:
  std::vector<std::pair<Variant, Variant>> entries_;
};

// A one-dimensional array of counted references; elements may be nil.
template <class T>
class Array : public Object {
 public:
  explicit Array(std::int64_t upperBound = -1) : items_(static_cast<std::size_t>(upperBound + 1)) {}
  std::int64_t LastIndex() const { return static_cast<std::int64_t>(items_.size()) - 1; }
  const Ref<T>& At(std::int64_t i) const { return items_.at(Checked(i)); }
  void At(std::int64_t i, Ref<T> value) { items_.at(Checked(i)) = std::move(value); }
  void Add(Ref<T> value) { items_.push_back(std::move(value)); }

 private:
  std::size_t Checked(std::int64_t i) const {
    if (i < 0 || i > LastIndex())
      throw OutOfBoundsException("index " + std::to_string(i) + " is outside 0 to " +
                                 std::to_string(LastIndex()));
    return static_cast<std::size_t>(i);
  }
  std::vector<Ref<T>> items_;
};

}  // namespace platform
