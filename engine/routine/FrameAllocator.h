#pragma once
// Recycles coroutine frames by size class so that starting a routine stops touching the heap
// once the game has warmed up. Single-threaded, like the rest of the simulation.
#include <cstddef>

namespace eng {

class FrameAllocator {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* p, std::size_t size);
  // Frames currently handed out (for tests and benchmarks).
  static std::size_t LiveCount();
};

}  // namespace eng
