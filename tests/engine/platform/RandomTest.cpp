/*
 * Checks that the generator repeats exactly for a given seed and that its draws keep their bounds
 * and spread. Exact tests pin raw values and sequences, edge tests cover empty, one-value and
 * widest ranges, and statistical tests count many draws against a tolerance. The seeds are fixed,
 * so even a statistical test sees the same draws on each run, and a new failure points to a change
 * in the generator or in how its numbers are mapped.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/platform/Random.h"

namespace {

using eng::Random;

// The published PCG32 test vector (seed 42, stream 54): if this fails the core generator is not
// the one every platform agrees on.
TEST(RandomTest, CoreMatchesPublishedPcg32Vector) {
  Random random(42, 54);
  const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t value : expected) EXPECT_EQ(random.NextUInt(), value);
}

// Pinned draws for one seed. A change here means saved replays and seeded bug reports no longer
// reproduce: only change it on purpose.
TEST(RandomTest, GoldenSequenceForASeed) {
  // One generator feeds all the lists below, so their order matters: if a call took more or fewer
  // raw numbers, the values after it would shift too.
  Random random(20261223);
  const std::vector<int> ints = {7, 5, 4, 2, 0, 9, 0, 2};
  for (int value : ints) EXPECT_EQ(random.Range(0, 10), value);
  const std::vector<float> floats = {0.786839843f, -0.250243157f, -0.869876981f, -0.488893002f};
  // Nine significant digits are enough to name a float exactly, so plain equality works here.
  for (float value : floats) EXPECT_EQ(random.Range(-1.0f, 1.0f), value);
  const std::vector<int> percents = {92, 70, 8, 9, 33, 39};
  for (int value : percents) EXPECT_EQ(random.Percent(), value);
  const std::vector<int> signs = {1, -1, -1, -1, 1, 1, -1, -1};
  for (int value : signs) EXPECT_EQ(random.Sign(), value);
  const std::vector<float> unit = {0.0311441459f, 0.211456567f, 0.665945649f};
  for (float value : unit) EXPECT_EQ(random.Value01(), value);
  const std::vector<int> wide = {1378978346, -50510461, -1658705203};
  for (int value : wide) EXPECT_EQ(random.Range(INT_MIN, INT_MAX), value);
}

TEST(RandomTest, SameSeedReplaysAndReseedRestarts) {
  Random a(99), b(99), c(100);
  std::vector<std::uint32_t> first;
  bool isDifferentSeedDifferent = false;
  for (int i = 0; i < 64; ++i) {
    first.push_back(a.NextUInt());
    EXPECT_EQ(first.back(), b.NextUInt());
    // Two seeds may agree on a single draw, so one difference in 64 is enough.
    isDifferentSeedDifferent |= first.back() != c.NextUInt();
  }
  EXPECT_TRUE(isDifferentSeedDifferent);
  a.Seed(99);
  for (std::uint32_t value : first) EXPECT_EQ(a.NextUInt(), value);
}

TEST(RandomTest, GlobalIsReseedable) {
  Random::Global().Seed(5);
  const int first = Random::Global().Range(0, 1000000);
  Random::Global().Seed(5);
  EXPECT_EQ(Random::Global().Range(0, 1000000), first);
  EXPECT_EQ(&Random::Global(), &Random::Global());
}

TEST(RandomTest, IntRangeExcludesTopAndCoversTheRest) {
  Random random(1);
  std::array<int, 3> seen{};
  for (int i = 0; i < 3000; ++i) {
    const int value = random.Range(5, 8);
    ASSERT_GE(value, 5);
    ASSERT_LT(value, 8);
    ++seen[static_cast<std::size_t>(value - 5)];
  }
  for (int count : seen) EXPECT_GT(count, 0);
  // The top is excluded, so -3 to -2 holds a single value.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(random.Range(-3, -2), -3);
}

TEST(RandomTest, EmptyIntRangeReturnsLowEndAndDrawsNothing) {
  struct Case {
    int a, b;
  };
  for (const Case c : {Case{4, 4}, Case{4, 3}, Case{INT_MAX, INT_MIN}}) {
    Random random(3), untouched(3);
    EXPECT_EQ(random.Range(c.a, c.b), c.a);
    // Both start from the same seed; an equal next number shows that the empty range left the
    // state alone.
    EXPECT_EQ(random.NextUInt(), untouched.NextUInt()) << c.a << ".." << c.b;
  }
}

TEST(RandomTest, WidestIntRangeStaysInside) {
  Random random(8);
  bool hasNegative = false, hasPositive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width, 2^32 - 1, does not fit in an int, so computing it in int would overflow.
    const int value = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(value, INT_MAX);
    hasNegative |= value < 0;
    hasPositive |= value > 0;
  }
  EXPECT_TRUE(hasNegative && hasPositive);
}

// One draw in 2^24 lands on an end; these seeds reach the top and bottom within a few hundred
// thousand draws, which proves both ends of a float range are really included.
TEST(RandomTest, FloatRangeReachesBothEndsExactly) {
  struct Case {
    std::uint64_t seed;
    int skip;
    float expected;
  };
  for (const Case c : {Case{32, 124643, 5.0f}, Case{24, 480373, 2.0f}}) {
    Random random(c.seed);
    // Steps the state to just before the rare draw that lands on an end.
    for (int i = 0; i < c.skip; ++i) random.NextUInt();
    EXPECT_EQ(random.Range(2.0f, 5.0f), c.expected);
  }
  // Same seed and skip as the 5.0 case, so the same raw draw gives the top of the unit range.
  Random unit(32);
  for (int i = 0; i < 124643; ++i) unit.NextUInt();
  EXPECT_EQ(unit.Value01(), 1.0f);
}

TEST(RandomTest, FloatRangeStaysInsideInEitherOrder) {
  Random random(11);
  for (int i = 0; i < 20000; ++i) {
    const float up = random.Range(-0.7f, 0.7f);
    EXPECT_TRUE(up >= -0.7f && up <= 0.7f) << up;
    const float down = random.Range(3.0f, 1.0f);
    EXPECT_TRUE(down >= 1.0f && down <= 3.0f) << down;
    const float unit = random.Value01();
    EXPECT_TRUE(unit >= 0.0f && unit <= 1.0f) << unit;
  }
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, PercentIsUniformOverZeroToNinetyNine) {
  Random random(77);
  constexpr int Draws = 100000;
  std::array<int, 100> counts{};
  for (int i = 0; i < Draws; ++i) {
    const int value = random.Percent();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 99);
    ++counts[static_cast<std::size_t>(value)];
  }
  // Chi-square with 99 degrees of freedom: 99.9% of fair runs stay below about 149.
  double chiSquare = 0;
  // With 100000 draws each value is expected 1000 times; a count of 1030 adds 30 * 30 / 1000 = 0.9
  // to the sum.
  for (int count : counts) {
    const double diff = count - Draws / 100.0;
    chiSquare += diff * diff / (Draws / 100.0);
  }
  EXPECT_LT(chiSquare, 149.0);
}

TEST(RandomTest, RollPassesAtOrBelowThePercent) {
  Random random(123);
  constexpr int Draws = 100000;
  int zero = 0, fifty = 0, ninetyNine = 0, negative = 0;
  for (int i = 0; i < Draws; ++i) {
    zero += random.Roll(0);
    fifty += random.Roll(50);
    ninetyNine += random.Roll(99);
    negative += random.Roll(-1);
  }
  // 0% still passes on a draw of 0: one time in a hundred.
  EXPECT_NEAR(zero, Draws / 100, Draws / 100 * 0.15);
  // Draws 0 to 50 pass, 51 values of 100, so about 51000 passes are expected, give or take 1000.
  EXPECT_NEAR(fifty, Draws * 51 / 100, Draws / 100);
  // Percent's highest draw is 99, so a 99% roll never fails, and no draw is as low as -1.
  EXPECT_EQ(ninetyNine, Draws);
  EXPECT_EQ(negative, 0);
}

TEST(RandomTest, SignAndUnitValueAreBalanced) {
  Random random(2024);
  constexpr int Draws = 100000;
  int plus = 0;
  double sum = 0;
  for (int i = 0; i < Draws; ++i) {
    const int sign = random.Sign();
    ASSERT_TRUE(sign == 1 || sign == -1);
    plus += sign == 1;
    sum += random.Value01();
  }
  // One standard deviation is about 158 for the count and 0.0009 for the mean, so both tolerances
  // are more than five deviations wide.
  EXPECT_NEAR(plus, Draws / 2, Draws / 100);
  EXPECT_NEAR(sum / Draws, 0.5, 0.005);
}

}  // namespace
