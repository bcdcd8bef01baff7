/*
 * Dictionary entries sit in a vector in insertion order; each lookup scans it, comparing keys with
 * ==.
 */
#include "platform/runtime/Collections.h"

namespace platform {

bool Dictionary::HasKey(const Variant& key) const {
  for (const auto& [k, v] : entries_)
    if (k == key) return true;
  return false;
}

Variant Dictionary::Value(const Variant& key) const {
  for (const auto& [k, v] : entries_)
    if (k == key) return v;
  throw KeyNotFoundException("the dictionary has no such key");
}

// An existing key keeps its place and gets the new value; a new key goes at the end.
void Dictionary::Value(const Variant& key, Variant value) {
  for (auto& [k, v] : entries_)
    if (k == key) { v = std::move(value); return; }
  entries_.emplace_back(key, std::move(value));
}

}  // namespace platform
