/*
 * Opens the bundled recording once and keeps it in namespace-scope state. loaded is set before any
 * file work. A missing Resources folder therefore leaves nil for good, and a missing file raises
 * only on the first call.
 */
#include "app/Recording.h"

namespace tonloom7 {

namespace _x_tonloom_7_with_text {
bool loaded = false;
platform::Ref<platform::Sound> permaSound;
}  // namespace _x_tonloom_7_with_text

platform::Ref<platform::Sound> tonloom_7_with_text() {
  using namespace _x_tonloom_7_with_text;
  if (loaded) return permaSound;
  loaded = true;  // before any file work, so no later call tries again

  platform::Ref<platform::FolderItem> resources = platform::_GetApplicationBundleResources();
  // With no Resources folder the result is nil, with no raise.
  if (!resources) return permaSound;
  platform::Ref<platform::FolderItem> file = resources->Child("tonloom_7_with_text.mp3", true);
  if (!file)
    throw platform::NilObjectException("the recording tonloom_7_with_text.mp3 has no place in " +
                                       resources->Path().string());
  permaSound = file->OpenAsSound();
  return permaSound;
}

}  // namespace tonloom7
