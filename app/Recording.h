#pragma once
// The recording: tonloom_7_with_text.mp3 in the bundle's Resources folder,
// opened at its first use and held for the rest of the process.

#include "platform/Platform.h"

namespace tonloom7 {

namespace _x_tonloom_7_with_text {
// True from the moment the first attempt to open the recording begins.
extern bool loaded;
// The recording once opened; nil before, and for good after a failed attempt.
extern platform::Ref<platform::Sound> permaSound;
}  // namespace _x_tonloom_7_with_text

// The recording, or nil. Only the first call looks for the file, and only the
// first call can raise; a failed first attempt is never repeated.
platform::Ref<platform::Sound> tonloom_7_with_text();

}  // namespace tonloom7
