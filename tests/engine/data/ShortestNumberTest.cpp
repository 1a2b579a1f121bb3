/*
 * Checks that numbers are written as the shortest text that still reads back to the same value,
 * for float and double alike. The text goes into a caller's buffer and is compared with known
 * spellings or parsed again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "engine/data/ShortestNumber.h"

using eng::ShortestNumber;

namespace {

// Write returns the end of the text, or null if it does not fit, and the string is built from that
// range.
template <class T>
std::string Text(T value) {
  char buffer[48];
  char* end = ShortestNumber::Write(buffer, buffer + sizeof buffer, value);
  return end ? std::string(buffer, end) : std::string("<no room>");
}

}  // namespace

TEST(ShortestNumber, WritesWhatPeopleWrote) {
  EXPECT_EQ(Text(0.45f), "0.45");
  EXPECT_EQ(Text(-1.5f), "-1.5");
  EXPECT_EQ(Text(0.0f), "0");
  EXPECT_EQ(Text(1.0 / 60.0), "0.016666666666666666");
  EXPECT_EQ(Text(25.117), "25.117");
  EXPECT_EQ(Text(2.0), "2");
}

// Every float and double reads back exactly, a float through a double as the JSON reader reads it.
TEST(ShortestNumber, ReadsBackAsTheSameNumber) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> spread(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) {
    // Every other number is scaled down to between -1 and 1, so that small magnitudes are covered
    // too.
    const double d = spread(random) * (i % 2 ? 1e-6 : 1.0);
    const float f = static_cast<float>(d);
    EXPECT_EQ(std::strtod(Text(d).c_str(), nullptr), d) << Text(d);
    EXPECT_EQ(static_cast<float>(std::strtod(Text(f).c_str(), nullptr)), f) << Text(f);
  }
}

TEST(ShortestNumber, RefusesABufferTooSmall) {
  char buffer[3];
  EXPECT_EQ(ShortestNumber::Write(buffer, buffer + sizeof buffer, 0.123456f), nullptr);
  // "0.5" fills the three bytes exactly, so no room is needed for a closing zero.
  EXPECT_NE(ShortestNumber::Write(buffer, buffer + sizeof buffer, 0.5f), nullptr);
}
