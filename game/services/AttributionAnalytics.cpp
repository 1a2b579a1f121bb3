#include "game/services/AttributionAnalytics.h"

#include "game/services/AnalyticsEventFile.h"
#include "game/services/AnalyticsServiceAnalytics.h"

namespace torvik {

void AttributionAnalytics::Init(const std::vector<std::string>& args) {
  _initSuccess = args.size() >= 2 && !args[0].empty() && !args[1].empty();
}

void AttributionAnalytics::TrackEvent(std::string_view eventName) {
  TrackEvent(eventName, TrackParameters::object());
}

void AttributionAnalytics::TrackEvent(std::string_view eventName,
                                      const TrackParameters& parameters) {
  if (!_initSuccess || !File) return;
  TrackParameters texts = TrackParameters::object();
  if (parameters.is_object())
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
      texts[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
  File->Append(AnalyticsServiceAnalytics::Line("attribution", InstallId, eventName, texts));
}

}  // namespace torvik
