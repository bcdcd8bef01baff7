/*
 * Replaces the C allocator entry points of the binary. Each call is forwarded to glibc's internal
 * functions, and calls made on the audio thread are counted in one atomic counter. The kind and
 * size of the first eight such calls are kept in a fixed array, because nothing may be allocated
 * while recording from inside malloc. aligned_alloc and posix_memalign go through memalign, so
 * each of them counts once, as memalign. The realtime functions read the counter, format the calls
 * that were kept, and zero the counter.
 */
#include "realtime/CountingAllocator.h"

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "platform/audio/EngineControl.h"

extern "C" {
// The overrides call these glibc functions directly so that they do not re-enter themselves.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

// Fixed storage only: what is recorded here is recorded from inside malloc.
enum Kind : std::uint8_t { kMalloc, kCalloc, kRealloc, kMemalign, kFree };
struct Call {
  Kind kind;
  std::size_t size;
};
constexpr int kKept = 8;
// calls counts every audio-thread call, including those past the eighth. first holds only the
// first kKept of them.
std::atomic<long> calls{0};
Call first[kKept];

// IsAudioThread reads a thread_local of the executable: no allocation.
void Count(Kind kind, std::size_t size = 0) {
  if (!platform::audio::IsAudioThread()) return;
  // fetch_add gives each call its own index. For example, the ninth call gets n = 8: it is counted
  // but not kept.
  long n = calls.fetch_add(1, std::memory_order_relaxed);
  if (n < kKept) first[n] = {kind, size};
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  Count(kMalloc, size);
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  // The recorded size is the product of the two arguments. For example, calloc(4, 8) records 32.
  Count(kCalloc, count * size);
  return __libc_calloc(count, size);
}

void* realloc(void* pointer, std::size_t size) {
  Count(kRealloc, size);
  return __libc_realloc(pointer, size);
}

void free(void* pointer) {
  // free(nullptr) does nothing, so it is not counted.
  if (pointer) Count(kFree);
  __libc_free(pointer);
}

void* memalign(std::size_t alignment, std::size_t size) {
  Count(kMemalign, size);
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  // The alignment must be a power of two and a multiple of sizeof(void*). For example, 24 passes
  // the multiple test on a 64-bit build but fails 24 & 23 = 16, so the call returns EINVAL without
  // allocating and leaves *out unset.
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* pointer = memalign(alignment, size);
  if (!pointer) return ENOMEM;
  *out = pointer;
  return 0;
}

}  // extern "C"

namespace realtime {

long AudioThreadAllocatorCalls() { return calls.load(); }

std::string FirstAudioThreadAllocatorCalls() {
  static const char* const names[] = {"malloc", "calloc", "realloc", "memalign", "free"};
  std::string text;
  long n = calls.load();
  // The count can exceed kKept, so the loop stops at whichever limit is smaller.
  for (long i = 0; i < n && i < kKept; ++i) {
    text += names[first[i].kind];
    if (first[i].kind != kFree) text += "(" + std::to_string(first[i].size) + ")";
    text += " ";
  }
  return text;
}

// Only the counter is zeroed. The old entries in first are overwritten by the next calls.
void ResetAudioThreadAllocatorCalls() { calls = 0; }

}  // namespace realtime
