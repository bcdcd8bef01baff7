/*
 * Writes and reads a property set: a byte string of records, each a name, a blank (0x20) and a
 * value whose size depends on its type. The PropertySet builders append records. _SetProperties
 * reads them back with Reader, looks each name up in the target's declared table and hands the
 * decoded Variant to that declaration's apply, one record at a time.
 */
#include "platform/runtime/PropertySet.h"

#include <cstring>

#include "platform/runtime/Object.h"

namespace platform {

Variant StoredProperties::Get(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? Variant() : it->second;
}

void PropertySet::Name(const std::string& name) {
  Raw(name.data(), name.size());
  bytes_.push_back(0x20);
}

// The formats are little-endian; so is every machine this runs on.
void PropertySet::Raw(const void* data, std::size_t size) {
  auto* p = static_cast<const std::uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + size);
}

// Integer("Size", 3) appends the 4 name bytes, 0x20 and the 8 value bytes 03 00 00 00 00 00 00 00,
// for 13 bytes in all.
PropertySet& PropertySet::Integer(const std::string& name, std::int64_t value) {
  Name(name);
  Raw(&value, sizeof value);
  return *this;
}

PropertySet& PropertySet::Boolean(const std::string& name, bool value) {
  return Byte(name, value ? 1 : 0);
}

PropertySet& PropertySet::Single(const std::string& name, float value) {
  Name(name);
  Raw(&value, sizeof value);
  return *this;
}

PropertySet& PropertySet::Byte(const std::string& name, std::uint8_t value) {
  Name(name);
  bytes_.push_back(value);
  return *this;
}

// A string value is a 32-bit byte count followed by the bytes, with no terminator.
PropertySet& PropertySet::String(const std::string& name, const std::string& value) {
  Name(name);
  auto n = static_cast<std::uint32_t>(value.size());
  Raw(&n, sizeof n);
  Raw(value.data(), value.size());
  return *this;
}

namespace {

const PropertyDecl* Find(const PropertyTable& table, const std::string& name) {
  for (const auto& d : table)
    if (d.name == name) return &d;
  return nullptr;
}

bool IsNameChar(std::uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& set) : set_(set) {}

  bool AtEnd() const { return pos_ == set_.size(); }
  int record() const { return record_; }

  // record_ counts up from 1 at each name, and Fail reports it together with the last name read.
  std::string Name() {
    ++record_;
    std::size_t start = pos_;
    while (pos_ < set_.size() && IsNameChar(set_[pos_])) ++pos_;
    if (pos_ == start) Fail("has no name");
    std::string name(set_.begin() + static_cast<long>(start), set_.begin() + static_cast<long>(pos_));
    name_ = name;
    if (pos_ == set_.size() || set_[pos_] != 0x20) Fail("has no blank after its name");
    ++pos_;
    return name;
  }

  template <class T>
  T Fixed() {
    T v;
    // memcpy reads the value from any byte offset, whatever its alignment.
    std::memcpy(&v, Take(sizeof v), sizeof v);
    return v;
  }

  std::string Text() {
    auto n = Fixed<std::uint32_t>();
    const auto* p = Take(n);
    return std::string(reinterpret_cast<const char*>(p), n);
  }

  [[noreturn]] void Fail(const std::string& what) const {
    std::string which = "property set record " + std::to_string(record_);
    if (!name_.empty()) which += " (" + name_ + ")";
    throw UnsupportedFormatException(which + " " + what);
  }

 private:
  const std::uint8_t* Take(std::size_t n) {
    // pos_ never passes the end, so set_.size() - pos_ cannot wrap, and comparing n with what is
    // left never computes pos_ + n.
    if (n > set_.size() - pos_)
      Fail("needs " + std::to_string(n) + " bytes but the set has " +
           std::to_string(set_.size() - pos_) + " left");
    const auto* p = set_.data() + pos_;
    pos_ += n;
    return p;
  }

  const std::vector<std::uint8_t>& set_;
  std::size_t pos_ = 0;
  int record_ = 0;
  std::string name_;
};

}  // namespace

void _SetProperties(Object& target, const std::vector<std::uint8_t>& set) {
  static const PropertyTable none;
  const PropertyTable* table = target.DeclaredProperties();
  // An object that declares no properties gets an empty table, so any record in its set fails as
  // undeclared.
  if (!table) table = &none;
  Reader in(set);
  while (!in.AtEnd()) {
    std::string name = in.Name();
    const PropertyDecl* decl = Find(*table, name);
    if (!decl) in.Fail("names a property that " + TypeName(typeid(target)) + " does not declare");
    Variant value;
    switch (decl->type) {
      case PropertyType::Integer: value = Variant(in.Fixed<std::int64_t>()); break;
      case PropertyType::Boolean: value = Variant(in.Fixed<std::uint8_t>() != 0); break;
      case PropertyType::Single: value = Variant(static_cast<double>(in.Fixed<float>())); break;
      case PropertyType::Byte: value = Variant(std::int64_t{in.Fixed<std::uint8_t>()}); break;
      case PropertyType::String: value = Variant(in.Text()); break;
    }
    // Each record is applied as soon as it is read, so when a later record fails, the earlier ones
    // have already been set.
    decl->apply(target, value);
  }
}

}  // namespace platform
