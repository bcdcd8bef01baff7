/*
 * Implements Variant's typed reads. Each one returns a reference to the held value when that value
 * is of the asked kind, and otherwise raises InvalidArgumentException naming the kind.
 */
#include "platform/runtime/Variant.h"

#include "platform/runtime/Exceptions.h"

namespace platform {
namespace {
// Kinds are never converted: reading an Integer of 3 with DoubleValue raises instead of giving
// 3.0.
template <class T>
const T& As(const std::variant<std::monostate, bool, std::int64_t, double, std::string>& v,
            const char* kind) {
  if (const T* p = std::get_if<T>(&v)) return *p;
  throw InvalidArgumentException(std::string("the variant does not hold a ") + kind);
}
}  // namespace

bool Variant::BooleanValue() const { return As<bool>(value_, "Boolean"); }
std::int64_t Variant::IntegerValue() const { return As<std::int64_t>(value_, "Integer"); }
double Variant::DoubleValue() const { return As<double>(value_, "Double"); }
const std::string& Variant::StringValue() const { return As<std::string>(value_, "String"); }

}  // namespace platform
