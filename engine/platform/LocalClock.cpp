/*
 * Turns moments into local-time text and back. ShortDate and DateTimeText both read Now, which
 * takes the fixed moment if one is set and the system clock otherwise, then adds the offset.
 * Formatting splits the moment with ToLocal and prints its fields; parsing walks the text with a
 * Reader, checks the ranges and lets mktime rebuild the moment.
 */
#include "engine/platform/LocalClock.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace eng {

namespace {

bool ToLocal(LocalClock::TimePoint when, std::tm& out) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  return localtime_r(&seconds, &out) != nullptr;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Needs a month in 1..12, since month - 1 indexes the table; ParseDateTime tests the month before
// it calls this.
int DaysInMonth(int year, int month) {
  static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

// A small cursor over the text; each read consumes only what it accepts.
struct Reader {
  std::string_view Text;
  std::size_t Pos = 0;

  // Fails on fewer than minDigits, so a minute written "5" is refused where "05" reads as 5. The
  // cap of four digits used for the year keeps the value far inside an int.
  bool Number(int minDigits, int maxDigits, int& value) {
    int digits = 0;
    value = 0;
    while (Pos < Text.size() && digits < maxDigits &&
           std::isdigit(static_cast<unsigned char>(Text[Pos]))) {
      value = value * 10 + (Text[Pos] - '0');
      ++Pos;
      ++digits;
    }
    // More digits than allowed means a different field layout, not a longer number.
    if (Pos < Text.size() && std::isdigit(static_cast<unsigned char>(Text[Pos]))) return false;
    return digits >= minDigits;
  }

  bool Char(char c) {
    if (Pos < Text.size() && Text[Pos] == c) {
      ++Pos;
      return true;
    }
    return false;
  }

  bool Spaces() {
    const std::size_t start = Pos;
    while (Pos < Text.size() && Text[Pos] == ' ') ++Pos;
    return Pos > start;
  }

  bool Meridiem(bool& isPm) {
    // Pos never passes the end of the text, so this unsigned subtraction cannot wrap.
    if (Text.size() - Pos < 2) return false;
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(Text[Pos])));
    const char second = static_cast<char>(std::toupper(static_cast<unsigned char>(Text[Pos + 1])));
    if (second != 'M' || (first != 'A' && first != 'P')) return false;
    isPm = first == 'P';
    Pos += 2;
    return true;
  }
};

}  // namespace

LocalClock& LocalClock::Global() {
  static LocalClock clock;
  return clock;
}

LocalClock::TimePoint LocalClock::Now() const {
  // The offset is added to a fixed moment as well as to the real one.
  return (_fixedNow ? *_fixedNow : std::chrono::system_clock::now()) + _offset;
}

void LocalClock::SetFixedNow(TimePoint now) { _fixedNow = now; }

void LocalClock::AdvanceFixedNow(std::chrono::seconds by) {
  if (_fixedNow) *_fixedNow += by;
}

void LocalClock::ClearFixedNow() { _fixedNow.reset(); }

std::string LocalClock::ShortDate() const { return FormatShortDate(Now()); }

std::string LocalClock::DateTimeText() const { return FormatDateTime(Now()); }

std::string LocalClock::FormatShortDate(TimePoint when) {
  std::tm local{};
  if (!ToLocal(when, local)) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d/%d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900);
  return text;
}

std::string LocalClock::FormatDateTime(TimePoint when) {
  std::tm local{};
  if (!ToLocal(when, local)) return {};
  // Hours 0 and 12 both show as 12, and 13 shows as 1; AM or PM tells them apart.
  const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900, hour12, local.tm_min, local.tm_sec,
                local.tm_hour < 12 ? "AM" : "PM");
  return text;
}

std::optional<LocalClock::TimePoint> LocalClock::ParseDateTime(std::string_view text) {
  Reader in{text};
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  bool isPm = false;
  in.Spaces();
  // The chain stops at the first part that does not fit. Spaces must find at least one space here,
  // while those before and after the whole text are optional.
  const bool isShaped = in.Number(1, 2, month) && in.Char('/') && in.Number(1, 2, day) &&
                        in.Char('/') && in.Number(4, 4, year) && in.Spaces() &&
                        in.Number(1, 2, hour) && in.Char(':') && in.Number(2, 2, minute) &&
                        in.Char(':') && in.Number(2, 2, second) && in.Spaces() && in.Meridiem(isPm);
  if (!isShaped) return std::nullopt;
  in.Spaces();
  if (in.Pos != text.size()) return std::nullopt;
  // mktime would roll an impossible day into the next month instead of refusing it, so 2/29/2023
  // has to be turned away here, while 2/29/2024 passes.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 1 || hour > 12 || minute > 59 || second > 59) return std::nullopt;

  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  // The remainder makes 12 count as 0: 12 AM gives 0, 12 PM gives 12 and 2 PM gives 14.
  local.tm_hour = hour % 12 + (isPm ? 12 : 0);
  local.tm_min = minute;
  local.tm_sec = second;
  // The text carries no offset: let the zone rules decide daylight saving for that moment.
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace eng
