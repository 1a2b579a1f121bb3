#include "game/services/AnalyticsServiceAnalytics.h"

#include <ctime>

#include "game/services/AnalyticsEventFile.h"
#include "game/services/AnalyticsServiceInstance.h"

namespace torvik {

void AnalyticsServiceAnalytics::Init(const std::vector<std::string>& args) {
  (void)args;
  AnalyticsServiceInstance::ChecAndTryInit(Folder, [this] {
    _initSuccess = true;
    TrackEvent("login");
  });
}

std::string AnalyticsServiceAnalytics::Line(std::string_view channel, std::string_view user,
                                            std::string_view eventName,
                                            const TrackParameters& parameters) {
  nlohmann::ordered_json line;
  std::time_t now = std::time(nullptr);
  char stamp[32] = {};
  std::tm utc{};
  if (gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  line["time"] = stamp;
  line["channel"] = channel;
  line["user"] = user;
  line["event"] = eventName;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  if (parameters.is_object()) {
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
      const auto& v = it.value();
      if (v.is_string() || v.is_number())
        params[it.key()] = v;
      else
        params[it.key()] = v.dump();  // booleans and anything else arrive as their text
    }
  }
  line["params"] = std::move(params);
  return line.dump();
}

void AnalyticsServiceAnalytics::TrackEvent(std::string_view eventName) {
  TrackEvent(eventName, TrackParameters::object());
}

void AnalyticsServiceAnalytics::TrackEvent(std::string_view eventName,
                                           const TrackParameters& parameters) {
  if (!_initSuccess || !File) return;
  File->Append(Line("analytics", InstallId, eventName, parameters));
}

}  // namespace torvik
