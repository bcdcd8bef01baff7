// Arbitrary bytes as a property set, decoded against a class that declares a
// property of every type. A malformed set may only raise
// UnsupportedFormatException; anything else, or a read past the set's end,
// is a finding.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/PropertySet.h"

namespace {

using namespace platform;

struct EveryType : Object {
  std::vector<Variant> applied;

  const PropertyTable* DeclaredProperties() const override {
    auto keep = [](Object& o, const Variant& v) { static_cast<EveryType&>(o).applied.push_back(v); };
    static const PropertyTable table = {
        {"Width", PropertyType::Integer, keep},  {"Enabled", PropertyType::Boolean, keep},
        {"FontSize", PropertyType::Single, keep}, {"FontUnit", PropertyType::Byte, keep},
        {"Caption", PropertyType::String, keep},
    };
    return &table;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Exactly the input's bytes, so that the sanitizer sees any read past them.
  std::vector<std::uint8_t> set(data, data + size);
  EveryType target;
  try {
    _SetProperties(target, set);
  } catch (const UnsupportedFormatException&) {
  }
  return 0;
}
