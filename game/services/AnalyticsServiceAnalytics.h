#pragma once
// The analytics channel of this build: every event becomes one JSON line in the local events
// file, tagged with the install id (a random value kept in the profile, never a device id).
// It is usable only once its readiness check has succeeded; events sent before that are lost,
// as with the real service.
#include <filesystem>
#include <string>

#include "game/services/IAnalytic.h"

namespace torvik {

class AnalyticsEventFile;

class AnalyticsServiceAnalytics : public IAnalytic {
 public:
  AnalyticsEventFile* File = nullptr;
  std::filesystem::path Folder;  // where the readiness check looks
  std::string InstallId;

  bool InitSuccess() const override { return _initSuccess; }
  void Init(const std::vector<std::string>& args) override;
  void TrackEvent(std::string_view eventName, TrackFields fields) override;
  void ApplicationOnPause(bool paused) override { (void)paused; }

  // The line written for an event, into `out` (emptied first; its room is kept, so a line no
  // longer than the ones before allocates nothing). Numbers stay numbers when `keepsNumbers`;
  // every other value is a string.
  static void Line(std::string_view channel, std::string_view user, std::string_view eventName,
                   TrackFields fields, bool keepsNumbers, std::string& out);

 private:
  bool _initSuccess = false;
  std::string _line;
};

}  // namespace torvik
