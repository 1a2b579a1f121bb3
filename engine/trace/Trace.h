#pragma once
// The run's event trace: JSON lines of notable events, each with the frame number and the
// simulated time. Two runs with the same seed, flags and script write identical traces, so the
// trace holds nothing taken from the wall clock. Off unless a file is opened.
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

class Clock;

class Trace {
 public:
  using Fields = nlohmann::ordered_json;

  static Trace& Global();

  // Opens (truncates) the trace file; returns false with a message when it cannot be written.
  bool Open(const std::string& path, std::string& error);
  void Close();
  bool IsOn() const { return _out.is_open(); }
  void SetClock(const Clock* clock) { _clock = clock; }

  // Writes {"frame":F,"t":T,"event":name, ...fields}. Callers test IsOn() first when building
  // the fields costs anything.
  void Event(std::string_view name, const Fields& fields = Fields::object());
  std::uint64_t EventCount() const { return _count; }

 private:
  std::ofstream _out;
  const Clock* _clock = nullptr;
  std::uint64_t _count = 0;
};

}  // namespace eng
