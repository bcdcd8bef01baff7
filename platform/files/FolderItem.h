#pragma once
// FolderItem: a file or folder of the file system, and the bundle's Resources folder.
//
// Threads: any thread but the audio thread (these ask the file system). An
// item never changes once made. Nothing here checks for a stop of a calling
// run.

#include <filesystem>
#include <string>

#include "platform/runtime/Object.h"

namespace platform {

class Sound;

class FolderItem : public Object {
 public:
  explicit FolderItem(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& Path() const { return path_; }

  // The item of that name inside this folder, whether or not it exists yet;
  // with resolveAlias, a symbolic link of that name stands for its target.
  // Nil when this item is not a folder.
  Ref<FolderItem> Child(const std::string& name, bool resolveAlias) const;

  // Opens the file as a Sound (see Sound::Open for the errors it raises).
  Ref<Sound> OpenAsSound() const;

 private:
  std::filesystem::path path_;
};

// The folder named "Resources" inside the parent of the folder that holds the
// executable; nil when there is none.
Ref<FolderItem> _GetApplicationBundleResources();

}  // namespace platform
