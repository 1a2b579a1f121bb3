#pragma once
// The attribution channel of this build: it only starts when its developer key and app id are
// configured (both empty by default), and then records the few ad events it receives, with every
// value as text, in the local events file. Its install id is the profile's.
#include <string>

#include "game/services/IAnalytic.h"

namespace torvik {

class AnalyticsEventFile;

class AttributionAnalytics : public IAnalytic {
 public:
  AnalyticsEventFile* File = nullptr;
  std::string InstallId;

  bool InitSuccess() const override { return _initSuccess; }
  // [developer key, app id]; either empty leaves the channel off.
  void Init(const std::vector<std::string>& args) override;
  void TrackEvent(std::string_view eventName, TrackFields fields) override;
  void ApplicationOnPause(bool paused) override { (void)paused; }
  // The channel's id for this install, empty while it is off.
  std::string GetAttributionId() const { return _initSuccess ? InstallId : std::string(); }

 private:
  bool _initSuccess = false;
  std::string _line;
};

}  // namespace torvik
