#pragma once
// Counts heap allocations made through global operator new, so benchmarks can report
// allocations per frame next to the frame's cost.
#include <cstdint>

namespace bench {
std::uint64_t AllocationCount();
}
