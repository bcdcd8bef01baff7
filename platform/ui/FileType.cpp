#include "platform/ui/FileType.h"

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

// The types are registered with this process only: Linux desktops learn an
// application's document types from its installed desktop entry, not from
// the running program.
struct Registry {
  std::mutex mutex;
  std::vector<Ref<FileType>> types;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

std::string FileType::Operator_Convert() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  if (std::none_of(r.types.begin(), r.types.end(), [this](const auto& t) { return t.get() == this; }))
    r.types.emplace_back(this);
  return Name;
}

bool FileType::IsRegistered() const {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return std::any_of(r.types.begin(), r.types.end(), [this](const auto& t) { return t.get() == this; });
}

std::vector<Ref<FileType>> FileType::Registered() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return r.types;
}

}  // namespace platform
