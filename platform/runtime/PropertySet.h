#pragma once
// Property sets: a compact byte string of records "name, blank, raw value" that
// configures an object at creation. A value carries no mark of its type, so the
// reader takes each type from the properties the receiving class declares.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Variant.h"

namespace platform {

class Object;

enum class PropertyType {
  Integer,  // 8 bytes, signed, little-endian
  Boolean,  // 1 byte
  Single,   // 4 bytes, IEEE 754 single precision
  Byte,     // 1 byte, unsigned
  String,   // unsigned 32-bit byte count, then that many bytes of UTF-8
};

struct PropertyDecl {
  std::string name;
  PropertyType type;
  std::function<void(Object&, const Variant&)> apply;
};

using PropertyTable = std::vector<PropertyDecl>;

// Values that a class declares so that sets can carry them, but that have no
// effect here; kept so that they can be read back. Not synchronised: the
// thread that sets them, or any once set.
class StoredProperties {
 public:
  Variant Get(const std::string& name) const;
  void Set(const std::string& name, Variant value) { values_[name] = std::move(value); }

 private:
  std::map<std::string, Variant> values_;
};

// Builds a set record by record.
class PropertySet {
 public:
  PropertySet& Integer(const std::string& name, std::int64_t value);
  PropertySet& Boolean(const std::string& name, bool value);
  PropertySet& Single(const std::string& name, float value);
  PropertySet& Byte(const std::string& name, std::uint8_t value);
  PropertySet& String(const std::string& name, const std::string& value);

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  void Name(const std::string& name);
  void Raw(const void* data, std::size_t size);
  std::vector<std::uint8_t> bytes_;
};

// Applies every record of the set to the object, in order. A record that the
// object's class does not declare, or that runs past the end of the set,
// raises UnsupportedFormatException naming the record; records before it stay
// applied. Nothing past the end is ever read. On the thread the object's
// setters allow: for a window or control whose widget exists, the main thread
// (its apply raises ThreadAccessingUIException elsewhere).
void _SetProperties(Object& target, const std::vector<std::uint8_t>& set);

}  // namespace platform
