#include "engine/platform/Random.h"

namespace eng {

Random& Random::Global() {
  static Random instance;
  return instance;
}

void Random::Seed(std::uint64_t seed, std::uint64_t stream) {
  // The reference PCG32 seeding, so our sequences match the published test vectors.
  _state = 0;
  _increment = (stream << 1u) | 1u;
  NextUInt();
  _state += seed;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  const std::uint64_t old = _state;
  _state = old * 6364136223846793005ull + _increment;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

std::uint32_t Random::Below(std::uint32_t bound) {
  // Lemire's method: the high word of a 64-bit product, rejecting the few low words that would
  // favour some results. Pure integer work, so it is identical everywhere.
  std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(NextUInt()) * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32u);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // The span of any two ints fits in 32 unsigned bits; computed in 64 to stay clear of overflow.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  return static_cast<int>(static_cast<std::int64_t>(a) + Below(span));
}

float Random::Value01() {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both 0 and 1 reachable.
  return static_cast<float>(NextUInt() >> 8u) * (1.0f / 16777215.0f);
}

float Random::Range(float a, float b) {
  const std::uint32_t bits = NextUInt() >> 8u;
  if (bits == 0xFFFFFFu) return b;
  const float span = b - a;
  // A float span times 24 bits is exact in double, and a division is never fused with the add,
  // so every compiler rounds the same steps the same way whatever its contraction rules.
  const double scaled = static_cast<double>(span) * static_cast<double>(bits) / 16777215.0;
  const double value = static_cast<double>(a) + scaled;
  float result = static_cast<float>(value);
  const float lo = a < b ? a : b;
  const float hi = a < b ? b : a;
  if (result < lo) result = lo;
  if (result > hi) result = hi;
  return result;
}

int Random::Percent() { return Range(0, 100); }

bool Random::Roll(int percent) { return Percent() <= percent; }

int Random::Sign() { return Range(0, 2) == 1 ? 1 : -1; }

}  // namespace eng
