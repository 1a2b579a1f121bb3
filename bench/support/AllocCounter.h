#pragma once
// Counts every heap allocation of the process: malloc, calloc, realloc and the aligned forms are
// replaced for the benchmark and test programs (operator new ends in malloc), so allocations made
// inside SDL, SDL_ttf, FreeType, cairo, Box2D and SQLite are counted too, not only our own.
// Under AddressSanitizer the sanitizer's allocator stays in place and its hooks count.
#include <cstdint>
#include <string>

namespace bench {
std::uint64_t AllocationCount();

// While recording, the call stacks of the first allocations are kept (a few dozen, each
// taken without touching the heap), so a check that expected none can say where they came
// from. Describing them reads symbols, and allocates: call it after the measured stretch.
void StartRecordingSites();
void StopRecordingSites();
std::string DescribeSites();
}  // namespace bench
