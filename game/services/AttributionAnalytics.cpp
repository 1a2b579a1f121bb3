/*
 * Writes tracked events as text lines to the events file, building each in one reused buffer, once
 * Init has accepted its arguments.
 */
#include "game/services/AttributionAnalytics.h"

#include "game/services/AnalyticsEventFile.h"
#include "game/services/AnalyticsServiceAnalytics.h"

namespace torvik {

void AttributionAnalytics::Init(const std::vector<std::string>& args) {
  // The size is tested first, so a short list turns the channel off instead of being read past its
  // end.
  _initSuccess = args.size() >= 2 && !args[0].empty() && !args[1].empty();
  if (_initSuccess) _line.reserve(512);
}

void AttributionAnalytics::TrackEvent(std::string_view eventName, TrackFields fields) {
  if (!_initSuccess || !File) return;
  // Every value as text, as the attribution service takes them.
  AnalyticsServiceAnalytics::Line("attribution", InstallId, eventName, fields, false, _line);
  File->Append(_line);
}

}  // namespace torvik
