// The one place where the files layer meets the audio layer: folders and the
// bundle's Resources folder are found without it.
#include "platform/files/FolderItem.h"

#include "platform/audio/Sound.h"

namespace platform {

Ref<Sound> FolderItem::OpenAsSound() const { return Sound::Open(path_.string()); }

}  // namespace platform
