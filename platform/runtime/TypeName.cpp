/*
 * Returns a type's demangled name with everything up to its last "::" removed, so platform::Random
 * gives Random. When demangling fails, the mangled name is used as it stands.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/runtime/Object.h"

namespace platform {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 ? name.get() : type.name();
  auto colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace platform
