#pragma once
// Counts every heap allocation of the process: malloc, calloc, realloc and the aligned forms are
// replaced for the benchmark and test programs (operator new ends in malloc), so allocations made
// inside SDL, SDL_ttf, FreeType, cairo, Box2D and SQLite are counted too, not only our own.
// Under AddressSanitizer the sanitizer's allocator stays in place and its hooks count.
#include <cstdint>

namespace bench {
std::uint64_t AllocationCount();
}
