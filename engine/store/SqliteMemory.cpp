/*
 * Serves SQLite's allocations from power-of-two size classes, with one free list per class and one
 * mutex over them. A request is rounded up to its class and takes a kept block, or a new one from
 * the heap when the list is empty. A release reads the header in front of the block to find its
 * list. Requests above the largest class go straight to the heap and back.
 */
#include "engine/store/SqliteMemory.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace eng {

namespace {

// Classes of 32 bytes to 64 KiB, doubling; larger blocks are the heap's, sized exactly.
constexpr int kClasses = 12;
constexpr std::size_t kSmallest = 32;
constexpr std::size_t kLargest = kSmallest << (kClasses - 1);
constexpr std::size_t kKeptBytesPerClass = 512 * 1024;
// Before each block: its class and its usable size, 16 bytes so the block keeps the heap's
// alignment.
struct alignas(16) Header {
  std::uint32_t Class;
  std::uint32_t Unused;
  std::uint64_t Size;
};
constexpr std::uint32_t kHeapClass = kClasses;

// Overlays the usable bytes of a free block, so the list needs no memory of its own and the header
// stays intact.
struct FreeBlock {
  FreeBlock* Next;
};

struct Lists {
  std::mutex Lock;
  std::array<FreeBlock*, kClasses> Free{};
  std::array<std::size_t, kClasses> Kept{};
};

Lists& Shared() {
  static Lists lists;
  return lists;
}

bool g_isInstalled = false;

// Gives the smallest class that fits: 100 bytes passes 32 and 64 and lands in class 2, 128 bytes.
// Callers rule out sizes above kLargest first, since the result indexes the arrays.
int ClassOf(std::size_t bytes) {
  int c = 0;
  for (std::size_t size = kSmallest; size < bytes; size <<= 1) ++c;
  return c;
}

Header* HeaderOf(void* p) { return static_cast<Header*>(p) - 1; }

void* Allocate(int bytes) {
  if (bytes <= 0) return nullptr;
  const auto n = static_cast<std::size_t>(bytes);
  if (n > kLargest) {
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + n));
    if (!h) return nullptr;
    *h = {kHeapClass, 0, n};
    return h + 1;
  }
  const int c = ClassOf(n);
  Lists& lists = Shared();
  {
    std::lock_guard lock(lists.Lock);
    if (FreeBlock* block = lists.Free[c]) {
      lists.Free[c] = block->Next;
      --lists.Kept[c];
      // The header still holds the class and size from the first allocation.
      return block;
    }
  }
  const std::size_t size = kSmallest << c;
  auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
  if (!h) return nullptr;
  *h = {static_cast<std::uint32_t>(c), 0, size};
  return h + 1;
}

void Release(void* p) {
  if (!p) return;
  Header* h = HeaderOf(p);
  if (h->Class < kHeapClass) {
    Lists& lists = Shared();
    std::lock_guard lock(lists.Lock);
    // At 64 KiB a list fills up with 8 blocks, at 32 bytes with 16384.
    if (lists.Kept[h->Class] * h->Size < kKeptBytesPerClass) {
      auto* block = static_cast<FreeBlock*>(p);
      block->Next = lists.Free[h->Class];
      lists.Free[h->Class] = block;
      ++lists.Kept[h->Class];
      return;
    }
  }
  std::free(h);
}

int SizeOf(void* p) { return p ? static_cast<int>(HeaderOf(p)->Size) : 0; }

void* Resize(void* p, int bytes) {
  if (!p) return Allocate(bytes);
  if (bytes <= 0) {
    Release(p);
    return nullptr;
  }
  const int old = SizeOf(p);
  // Shrinking, or growing within the usable size, keeps the block: 100 to 120 bytes stays in its
  // 128.
  if (bytes <= old) return p;
  void* grown = Allocate(bytes);
  if (!grown) return nullptr;  // SQLite keeps the old block on a failed resize
  std::memcpy(grown, p, static_cast<std::size_t>(old));
  Release(p);
  return grown;
}

int Roundup(int bytes) {
  if (bytes <= 0) return 0;
  return static_cast<int>(SqliteMemory::ClassSize(static_cast<std::size_t>(bytes)));
}

// Nothing to set up: the lists are built on first use and outlive SQLite's shutdown.
int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

}  // namespace

std::size_t SqliteMemory::ClassSize(std::size_t bytes) {
  if (bytes > kLargest) return bytes;
  return kSmallest << ClassOf(bytes);
}

bool SqliteMemory::Install() {
  if (g_isInstalled) return true;
  static const sqlite3_mem_methods methods = {Allocate, Release, Resize,   SizeOf,
                                              Roundup,  Init,    Shutdown, nullptr};
  g_isInstalled = sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
  return g_isInstalled;
}

bool SqliteMemory::IsInstalled() { return g_isInstalled; }

}  // namespace eng
