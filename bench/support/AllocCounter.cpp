#include "AllocCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define TORVIK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVIK_ADDRESS_SANITIZER 1
#endif
#endif

namespace {
std::atomic<std::uint64_t> g_allocations{0};
inline void Count() { g_allocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

std::uint64_t bench::AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

#ifdef TORVIK_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>

// Under AddressSanitizer the heap is the sanitizer's. Replacing malloc here would hand most blocks
// to glibc behind its back: they would go unchecked, and a library that frees what the sanitizer
// allocated (strdup, reallocarray) or asks a block's size would abort. The sanitizer's own hooks
// count the same allocations instead.
namespace {
void OnAllocate(const volatile void*, std::size_t) { Count(); }
void OnFree(const volatile void*) {}
[[maybe_unused]] const int g_isHooked =
    __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);
}  // namespace

#else

// glibc's own allocator under its exported internal names; defining malloc and friends in the
// program replaces them for every library it loads (glibc supports exactly this), and the
// replacements count and hand over.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

extern "C" {

void* malloc(std::size_t size) {
  Count();
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  Count();
  return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) {
  // Growing or moving a block is an allocation; shrinking to nothing is a free.
  if (size != 0) Count();
  return __libc_realloc(p, size);
}

void free(void* p) { __libc_free(p); }

void* memalign(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  Count();
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}

void* valloc(std::size_t size) {
  Count();
  return __libc_memalign(4096, size);
}

}  // extern "C"

#endif
