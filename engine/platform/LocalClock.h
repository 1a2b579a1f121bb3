#pragma once
// The device's wall clock in local time, as the texts the profile stores: the short date
// "M/d/yyyy" that marks a day and the date-time "M/d/yyyy h:mm:ss tt" that lets a countdown
// survive a restart. Only the meta game reads it; fights run on the frame clock. Tests fix "now".
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class LocalClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // The clock the game reads; tests fix its "now" and must clear it afterwards.
  static LocalClock& Global();

  TimePoint Now() const;
  void SetFixedNow(TimePoint now);
  // Moves a fixed "now" on; does nothing while the real clock is in use.
  void AdvanceFixedNow(std::chrono::seconds by);
  void ClearFixedNow();
  bool IsFixed() const { return _fixedNow.has_value(); }
  // Moves "now" by a constant (a run that plays a day later: --clock-offset); 0 by default.
  void SetOffset(std::chrono::seconds offset) { _offset = offset; }
  std::chrono::seconds Offset() const { return _offset; }

  // Today, e.g. "12/23/2026".
  std::string ShortDate() const;
  // Now, e.g. "12/23/2026 2:05:09 PM".
  std::string DateTimeText() const;

  // Formats in the device's time zone; an empty text when the moment has no calendar date.
  static std::string FormatShortDate(TimePoint when);
  static std::string FormatDateTime(TimePoint when);
  // Reads FormatDateTime's text back (local time, whole seconds). Empty for anything else:
  // a stored text that does not parse reads as absent.
  static std::optional<TimePoint> ParseDateTime(std::string_view text);

 private:
  std::optional<TimePoint> _fixedNow;
  std::chrono::seconds _offset{0};
};

}  // namespace eng
