#pragma once
// One channel that receives tracked events (the analytics service, the attribution service).
// Parameters are a JSON object: strings, numbers and booleans as the caller gave them.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

using TrackParameters = nlohmann::ordered_json;

class IAnalytic {
 public:
  virtual ~IAnalytic() = default;
  virtual bool InitSuccess() const = 0;
  virtual void Init(const std::vector<std::string>& args) = 0;
  virtual void TrackEvent(std::string_view eventName) = 0;
  virtual void TrackEvent(std::string_view eventName, const TrackParameters& parameters) = 0;
  virtual void ApplicationOnPause(bool paused) = 0;
};

}  // namespace torvik
