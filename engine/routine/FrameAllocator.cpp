/*
 * Serves small blocks from free lists, one per size class, and falls back to malloc when a list is
 * empty or the size is too large. Freed small blocks go back on their list and reach the heap
 * again only when the pools are destroyed. Both paths share one set of pools without locking.
 */
#include "engine/routine/FrameAllocator.h"

#include <cstdlib>
#include <new>

namespace eng {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are recycled

struct FreeNode {
  FreeNode* next;
};

struct Pools {
  FreeNode* heads[kClasses] = {};
  std::size_t live = 0;
  ~Pools() {
    for (FreeNode*& h : heads)
      while (h) {
        FreeNode* n = h->next;
        std::free(h);
        h = n;
      }
  }
};

Pools& GetPools() {
  static Pools pools;
  return pools;
}

// Rounds up: 100 bytes gives class 2, a 128-byte block.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* FrameAllocator::Allocate(std::size_t size) {
  Pools& pools = GetPools();
  ++pools.live;
  std::size_t cls = ClassOf(size);
  if (cls < kClasses) {
    if (FreeNode* n = pools.heads[cls]) {
      pools.heads[cls] = n->next;
      return n;
    }
    if (void* p = std::malloc(cls * kGranule)) return p;
  } else if (void* p = std::malloc(size)) {
    return p;
  }
  throw std::bad_alloc();
}

// `size` must equal the one given to Allocate, since it picks the list.
void FrameAllocator::Free(void* p, std::size_t size) {
  if (!p) return;
  Pools& pools = GetPools();
  --pools.live;
  std::size_t cls = ClassOf(size);
  if (cls < kClasses) {
    auto* n = static_cast<FreeNode*>(p);
    n->next = pools.heads[cls];
    pools.heads[cls] = n;
    return;
  }
  std::free(p);
}

std::size_t FrameAllocator::LiveCount() { return GetPools().live; }

}  // namespace eng
