/*
 * Builds each event as a JSON line by hand and appends it to File. Init hands a callback to the
 * readiness check; once that runs, TrackEvent starts writing, beginning with a login event. Each
 * event reuses the _line buffer.
 */
#include "game/services/AnalyticsServiceAnalytics.h"

#include <cstdio>
#include <ctime>

#include "game/services/AnalyticsEventFile.h"
#include "game/services/AnalyticsServiceInstance.h"

namespace torvik {

namespace {

// A JSON string: quotes, backslashes and control characters escaped, other bytes as they are.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendMember(std::string& out, std::string_view key, std::string_view text) {
  AppendQuoted(out, key);
  out += ':';
  AppendQuoted(out, text);
}

}  // namespace

void AnalyticsServiceAnalytics::Init(const std::vector<std::string>& args) {
  (void)args;
  // Room for the longest usual line, so events tracked mid-fight reuse it.
  _line.reserve(512);
  AnalyticsServiceInstance::ChecAndTryInit(Folder, [this] {
    // Must be set before the login event, which TrackEvent would otherwise drop.
    _initSuccess = true;
    TrackEvent("login", {});
  });
}

void AnalyticsServiceAnalytics::Line(std::string_view channel, std::string_view user,
                                     std::string_view eventName, TrackFields fields,
                                     bool keepsNumbers, std::string& out) {
  std::time_t now = std::time(nullptr);
  char stamp[32] = {};
  std::tm utc{};
  // The time is UTC, hence the Z; if the conversion fails, the stamp stays an empty string.
  if (gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  // The text arguments must not point into `out`, as it is emptied before they are read.
  out.clear();
  out += '{';
  AppendMember(out, "time", stamp);
  out += ',';
  AppendMember(out, "channel", channel);
  out += ',';
  AppendMember(out, "user", user);
  out += ',';
  AppendMember(out, "event", eventName);
  out += ",\"params\":{";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    AppendQuoted(out, fields[i].Key);
    out += ':';
    // A number's text goes in unquoted, so it must already be valid JSON: 12 is written as 12
    // here, and as "12" when numbers aren't kept.
    if (keepsNumbers && fields[i].IsNumber)
      out += fields[i].Text;
    else
      AppendQuoted(out, fields[i].Text);
  }
  out += "}}";
}

void AnalyticsServiceAnalytics::TrackEvent(std::string_view eventName, TrackFields fields) {
  if (!_initSuccess || !File) return;
  Line("analytics", InstallId, eventName, fields, true, _line);
  File->Append(_line);
}

}  // namespace torvik
