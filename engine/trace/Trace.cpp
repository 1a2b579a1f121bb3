/*
 * Writes each event as one line of JSON, stamped from the attached clock, or with zeros when there
 * is none.
 */
#include "engine/trace/Trace.h"

#include <cmath>

#include "engine/time/Clock.h"

namespace eng {

Trace& Trace::Global() {
  static Trace trace;
  return trace;
}

bool Trace::Open(const std::string& path, std::string& error) {
  // Also restarts the event count, even if the new file then fails to open.
  Close();
  _out.open(path, std::ios::out | std::ios::trunc);
  if (!_out) {
    error = "cannot write the trace file " + path;
    return false;
  }
  return true;
}

void Trace::Close() {
  if (_out.is_open()) _out.close();
  _count = 0;
}

void Trace::Event(std::string_view name, const Fields& fields) {
  if (!_out.is_open()) return;
  Fields line = Fields::object();
  line["frame"] = _clock ? _clock->FrameCount() : 0;
  // Rounded so that the text of a time does not depend on float printing details.
  double t = _clock ? _clock->Time() : 0.0;
  // Keeps four decimals: 1.23456 becomes 1.2346.
  line["t"] = std::round(t * 10000.0) / 10000.0;
  line["event"] = name;
  // A field named frame, t or event replaces the stamped value.
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  _out << line.dump() << '\n';
  ++_count;
}

}  // namespace eng
