#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/platform/LocalClock.h"

namespace {

using eng::LocalClock;
using namespace std::chrono_literals;

LocalClock::TimePoint At(long long epochSeconds) {
  return LocalClock::TimePoint{std::chrono::seconds{epochSeconds}};
}

// The texts are local time: each test pins the zone with a POSIX rule (no tz database needed)
// and puts the process's zone back afterwards.
class LocalClockTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) _savedTz = tz;
    UseZone("UTC0");
  }
  void TearDown() override {
    if (_savedTz)
      setenv("TZ", _savedTz->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    LocalClock::Global().ClearFixedNow();
  }
  static void UseZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  std::optional<std::string> _savedTz;
};

TEST_F(LocalClockTest, FormatsShortDateAndDateTime) {
  struct Case {
    const char* zone;
    long long epoch;
    const char* date;
    const char* dateTime;
  };
  const Case cases[] = {
      {"UTC0", 1798034709, "12/23/2026", "12/23/2026 2:05:09 PM"},
      {"UTC0", 1797984000, "12/23/2026", "12/23/2026 12:00:00 AM"},  // midnight is 12 AM
      {"UTC0", 1798027200, "12/23/2026", "12/23/2026 12:00:00 PM"},  // noon is 12 PM
      {"UTC0", 1798794187, "1/1/2027", "1/1/2027 9:03:07 AM"},       // no leading zeros
      {"XYZ-3", 1798065000, "12/24/2026", "12/24/2026 1:30:00 AM"},  // local day already turned
      {"EST5EDT,M3.2.0,M11.1.0", 1783209599, "7/4/2026", "7/4/2026 7:59:59 PM"},  // summer time
  };
  for (const Case& c : cases) {
    UseZone(c.zone);
    EXPECT_EQ(LocalClock::FormatShortDate(At(c.epoch)), c.date) << c.zone << " " << c.epoch;
    EXPECT_EQ(LocalClock::FormatDateTime(At(c.epoch)), c.dateTime) << c.zone << " " << c.epoch;
  }
}

// A countdown saved before a restart must come back to the same second, in and out of summer
// time, or a reward would be ready early or late.
TEST_F(LocalClockTest, ParseReadsFormattedTextBack) {
  for (const char* zone : {"UTC0", "XYZ-3", "EST5EDT,M3.2.0,M11.1.0"}) {
    UseZone(zone);
    for (long long epoch : {1798034709LL, 1797984000LL, 1798027200LL, 1783209599LL, 1835440200LL}) {
      const std::string text = LocalClock::FormatDateTime(At(epoch));
      const auto parsed = LocalClock::ParseDateTime(text);
      ASSERT_TRUE(parsed.has_value()) << zone << " " << text;
      EXPECT_EQ(*parsed, At(epoch)) << zone << " " << text;
    }
  }
}

TEST_F(LocalClockTest, ParseAcceptsLooseSpacingAndCase) {
  EXPECT_EQ(LocalClock::ParseDateTime("12/23/2026 2:05:09 pm"), At(1798034709));
  EXPECT_EQ(LocalClock::ParseDateTime(" 12/23/2026  02:05:09 PM "), At(1798034709));
  EXPECT_EQ(LocalClock::ParseDateTime("2/29/2028 12:30:00 PM"), At(1835440200));  // leap day
}

TEST_F(LocalClockTest, ParseRejectsAnythingElse) {
  const char* bad[] = {
      "",
      "12/23/2026",          // date only
      "12/23/2026 2:05:09",  // no AM/PM
      "12/23/2026 2:05:09 XM",
      "12/23/26 2:05:09 PM",  // two-digit year
      "12-23-2026 2:05:09 PM",
      "13/1/2026 1:00:00 PM",  // month 13
      "0/1/2026 1:00:00 PM",
      "2/29/2026 1:00:00 PM",  // 2026 is not a leap year
      "4/31/2026 1:00:00 PM",
      "12/23/2026 0:05:09 PM",  // hours run 1..12
      "12/23/2026 13:05:09 PM",
      "12/23/2026 2:60:09 PM",
      "12/23/2026 2:5:09 PM",  // minutes take two digits
      "12/23/2026 2:05:09 PM extra",
      "123/23/2026 2:05:09 PM",
  };
  for (const char* text : bad) EXPECT_FALSE(LocalClock::ParseDateTime(text).has_value()) << text;
}

TEST_F(LocalClockTest, FixedNowDrivesTheTextsUntilCleared) {
  LocalClock& clock = LocalClock::Global();
  clock.SetFixedNow(At(1798034709));
  EXPECT_TRUE(clock.IsFixed());
  EXPECT_EQ(clock.ShortDate(), "12/23/2026");
  EXPECT_EQ(clock.DateTimeText(), "12/23/2026 2:05:09 PM");
  clock.AdvanceFixedNow(10h);
  EXPECT_EQ(clock.ShortDate(), "12/24/2026");
  EXPECT_EQ(clock.DateTimeText(), "12/24/2026 12:05:09 AM");

  clock.ClearFixedNow();
  EXPECT_FALSE(clock.IsFixed());
  const auto real = std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(clock.Now() - real), 5s);
  clock.AdvanceFixedNow(1h);  // ignored on the real clock
  EXPECT_FALSE(clock.IsFixed());
}

}  // namespace
