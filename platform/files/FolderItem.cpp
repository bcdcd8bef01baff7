/*
 * Resolves file-system paths for FolderItem and finds the bundle's Resources folder from the
 * running executable's path. A test override is kept in three mutex-guarded globals.
 */
#include "platform/files/FolderItem.h"

#include <mutex>
#include <optional>

#include "platform/testing/Seams.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A test may point the Resources folder elsewhere: at a folder, or at none.
std::mutex resourcesMutex;
// resourcesReplaced says a test has overridden the lookup; while it is set, an empty
// resourcesReplacement means there is no Resources folder.
bool resourcesReplaced = false;
std::optional<fs::path> resourcesReplacement;

// Follows a chain of symbolic links, also to a target that does not exist.
fs::path ResolveLinks(fs::path path) {
  std::error_code error;
  // The walk stops after 40 hops, so a loop of links ends. A relative target is taken from the
  // link's own folder: /a/b/link pointing at ../c becomes /a/c after normalising.
  for (int hops = 0; hops < 40 && fs::is_symlink(path, error); ++hops) {
    fs::path target = fs::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path.lexically_normal();
}

}  // namespace

Ref<FolderItem> FolderItem::Child(const std::string& name, bool resolveAlias) const {
  std::error_code error;
  // An error while asking the file system counts as not a folder.
  if (!fs::is_directory(path_, error)) return nullptr;
  fs::path child = path_ / name;
  return New<FolderItem>(resolveAlias ? ResolveLinks(child) : child);
}

Ref<FolderItem> _GetApplicationBundleResources() {
  {
    std::lock_guard lock(resourcesMutex);
    if (resourcesReplaced) return resourcesReplacement ? New<FolderItem>(*resourcesReplacement) : nullptr;
  }
  std::error_code error;
  // /proc/self/exe names the running executable on Linux; for /x/bin/app, the folder looked for is
  // /x/Resources.
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return nullptr;
  fs::path resources = executable.parent_path().parent_path() / "Resources";
  if (!fs::is_directory(resources, error)) return nullptr;
  return New<FolderItem>(resources);
}

void testing::SetResourcesFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(resourcesMutex);
  resourcesReplaced = true;
  resourcesReplacement = folder;
}

void testing::SetNoResourcesFolder() {
  std::lock_guard lock(resourcesMutex);
  resourcesReplaced = true;
  resourcesReplacement.reset();
}

void testing::ResetResourcesFolder() {
  std::lock_guard lock(resourcesMutex);
  resourcesReplaced = false;
  resourcesReplacement.reset();
}

}  // namespace platform
