#pragma once
// FileTypes: the file types the application declares. There is one, "text";
// the application opens and saves nothing with it.

#include "platform/Platform.h"

namespace tonloom7::FileTypes {

extern platform::Ref<platform::FileType> pUntitled;
extern platform::Ref<platform::Array<platform::FileType>> pAllFileTypes;

// Gives the module properties their start values.
void _InitProperties();

// The one file type; nil before _Initialize.
platform::Ref<platform::FileType> Untitled();

// Builds, lists and registers the file type.
void _Initialize();

}  // namespace tonloom7::FileTypes
