#include "AllocCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TORVIK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVIK_ADDRESS_SANITIZER 1
#endif
#endif

namespace {
std::atomic<std::uint64_t> g_allocations{0};

// Call stacks of allocations made while recording, in fixed storage: the recorder itself must
// not allocate, or it would count and record itself.
constexpr int kSites = 256, kDepth = 24;
struct Site {
  std::array<void*, kDepth> Frames{};
  int Depth = 0;
};
std::array<Site, kSites> g_sites;
std::atomic<int> g_siteCount{0};
std::atomic<bool> g_isRecording{false};
thread_local bool t_inRecorder = false;

void Record() {
  if (!g_isRecording.load(std::memory_order_relaxed) || t_inRecorder) return;
  const int slot = g_siteCount.fetch_add(1, std::memory_order_relaxed);
  if (slot >= kSites) return;
  t_inRecorder = true;
  Site& site = g_sites[static_cast<std::size_t>(slot)];
  site.Depth = backtrace(site.Frames.data(), kDepth);
  t_inRecorder = false;
}

inline void Count() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
#ifndef TORVIK_ADDRESS_SANITIZER
  // Not from inside the sanitizer's allocation hook, where unwinding is not safe.
  Record();
#endif
}

// Template arguments make a library's frames unreadable; the names without them say enough.
std::string WithoutTemplateArguments(const std::string& name) {
  std::string out;
  int depth = 0;
  for (char c : name) {
    if (c == '<' && depth++ == 0) out += "<>";
    if (depth == 0) out += c;
    if (c == '>' && depth > 0) --depth;
  }
  return out;
}

// "function (file:line)" for each return address, by the module it lies in.
std::vector<std::string> Symbolise(const std::vector<void*>& frames) {
  std::vector<std::string> names(frames.size());
  std::map<std::string, std::vector<std::size_t>> byModule;
  std::vector<std::uintptr_t> offsets(frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    Dl_info info{};
    if (!dladdr(frames[i], &info) || !info.dli_fname) {
      names[i] = "?";
      continue;
    }
    // One byte back: a return address can belong to the next line.
    offsets[i] = reinterpret_cast<std::uintptr_t>(frames[i]) - 1 -
                 reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    names[i] = info.dli_sname ? info.dli_sname : info.dli_fname;
    byModule[info.dli_fname].push_back(i);
  }
  for (const auto& [module, indexes] : byModule) {
    std::string command = "addr2line -f -C -e '" + module + "'";
    for (std::size_t i : indexes) {
      char hex[32];
      std::snprintf(hex, sizeof hex, " 0x%lx", static_cast<unsigned long>(offsets[i]));
      command += hex;
    }
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) continue;
    char* line = nullptr;
    std::size_t capacity = 0;
    const auto next = [&](std::string& out) {
      const ssize_t n = ::getline(&line, &capacity, pipe);
      if (n <= 0) return false;
      out.assign(line, static_cast<std::size_t>(n));
      while (!out.empty() && out.back() == '\n') out.pop_back();
      return true;
    };
    for (std::size_t i : indexes) {
      std::string function, place;
      if (!next(function) || !next(place)) break;
      if (function == "??") continue;
      names[i] = WithoutTemplateArguments(function) + " (" +
                 place.substr(place.rfind('/') == std::string::npos ? 0 : place.rfind('/') + 1) +
                 ")";
    }
    std::free(line);
    ::pclose(pipe);
  }
  return names;
}
}  // namespace

std::uint64_t bench::AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void bench::StartRecordingSites() {
  // The first backtrace loads the unwinder, which allocates: done here, before recording.
  void* warm[4];
  backtrace(warm, 4);
  g_siteCount.store(0, std::memory_order_relaxed);
  g_isRecording.store(true, std::memory_order_relaxed);
}

void bench::StopRecordingSites() { g_isRecording.store(false, std::memory_order_relaxed); }

std::string bench::DescribeSites() {
  const int recorded = std::min(g_siteCount.load(std::memory_order_relaxed), kSites);
  // Identical stacks once, with how often they came.
  std::map<std::vector<void*>, int> stacks;
  for (int i = 0; i < recorded; ++i) {
    const Site& site = g_sites[static_cast<std::size_t>(i)];
    // The first two frames are the recorder and the replaced allocator.
    const int skip = std::min(site.Depth, 2);
    ++stacks[std::vector<void*>(site.Frames.begin() + skip, site.Frames.begin() + site.Depth)];
  }
  std::string text;
  for (const auto& [frames, count] : stacks) {
    text += std::to_string(count) + "x:\n";
    for (const std::string& name : Symbolise(frames)) text += "    " + name + "\n";
  }
  if (g_siteCount.load(std::memory_order_relaxed) > kSites)
    text += "(only the first " + std::to_string(kSites) + " recorded)\n";
  return text;
}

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
