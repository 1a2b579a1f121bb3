#pragma once
// One channel that receives tracked events (the analytics service, the attribution service).
// Parameters are a JSON object: strings, numbers and booleans as the caller gave them. The
// channels receive them as fields (views of the caller's texts), so an event tracked mid-fight
// (a death, a revive) is written without building anything on the heap.
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

using TrackParameters = nlohmann::ordered_json;

// One parameter of an event: its key and its value's text; a number's text is written as a
// number where the channel keeps numbers.
struct TrackField {
  std::string_view Key;
  std::string_view Text;
  bool IsNumber = false;
};
using TrackFields = std::span<const TrackField>;

class IAnalytic {
 public:
  virtual ~IAnalytic() = default;
  virtual bool InitSuccess() const = 0;
  virtual void Init(const std::vector<std::string>& args) = 0;
  virtual void TrackEvent(std::string_view eventName, TrackFields fields) = 0;
  virtual void ApplicationOnPause(bool paused) = 0;
};

}  // namespace torvik
