#pragma once
// A value of one of the run-time's basic kinds, as pairs and dictionaries hold them.

#include <cstdint>
#include <string>
#include <variant>

namespace platform {

class Variant {
 public:
  Variant() = default;
  Variant(bool b) : value_(b) {}
  Variant(std::int64_t i) : value_(i) {}
  Variant(int i) : value_(std::int64_t{i}) {}
  Variant(double d) : value_(d) {}
  Variant(std::string s) : value_(std::move(s)) {}
  Variant(const char* s) : value_(std::string(s)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  // Typed reads raise TypeMismatch-style errors (InvalidArgumentException) on another kind.
  bool BooleanValue() const;
  std::int64_t IntegerValue() const;
  double DoubleValue() const;
  const std::string& StringValue() const;

  friend bool operator==(const Variant& a, const Variant& b) { return a.value_ == b.value_; }

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string> value_;
};

}  // namespace platform
