// The C allocator of this test binary: glibc's, with every call made on the
// audio thread counted. C++'s operator new and delete reach it through malloc
// and free.
#pragma once

#include <cstddef>
#include <string>

namespace realtime {

// Allocations, reallocations and frees on the audio thread since the last reset.
long AudioThreadAllocatorCalls();
// What the first few of them were, e.g. "malloc(48) free calloc(1, 16)".
std::string FirstAudioThreadAllocatorCalls();
void ResetAudioThreadAllocatorCalls();

}  // namespace realtime
