#pragma once
// The one entry point of event tracking: the game sends an event name with, usually, one key
// and one value; every analytics channel receives it, and the attribution channel receives the
// ad views and clicks. Nothing leaves the machine: both channels write to the local events file.
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "game/services/AdsTypes.h"
#include "game/services/AnalyticsEventFile.h"
#include "game/services/IAnalytic.h"

namespace eng {
class SettingsStore;
}

namespace torvik {

class AttributionAnalytics;

class TrackingManager : public eng::Component {
 public:
  static constexpr std::string_view EVENT_ADS_UNKNOWN = "ADS_UNKNOWN";
  static constexpr std::string_view EVENT_ADS_BANNER = "ADS_BANNER";
  static constexpr std::string_view EVENT_ADS_INTERSTITIAL = "ADS_INTERSTITIAL";
  static constexpr std::string_view EVENT_ADS_REWARD = "ADS_REWARD";
  static constexpr std::string_view kInstallIdKey = "InstallId";

  static inline TrackingManager* Instance = nullptr;
  static inline std::map<std::string, bool, std::less<>> LimitedEventList;
  static void SetLimitedEventList(std::map<std::string, bool, std::less<>> input);
  static void ResetStatics();

  // Set before the component is created.
  eng::SettingsStore* Store = nullptr;
  std::filesystem::path EventsPath;  // empty: $XDG_STATE_HOME/torvik/events.jsonl
  std::uintmax_t EventsCapBytes = AnalyticsEventFile::kDefaultCap;
  std::string AttributionKey;    // the attribution service's developer key; empty: off
  std::string AttributionAppId;  // the application id it knows the game by; empty: off

  std::vector<IAnalytic*> Analytics;
  std::vector<IAnalytic*> LimitedAnalytics;
  std::string AttributionId;

  void TrackEvent(std::string_view eventName);
  void TrackEvent(std::string_view eventName, TrackParameters parameters);
  void TrackEvent(std::string_view eventName, std::string_view key, std::string_view value);
  void TrackLimitedEvent(std::string_view eventName, const TrackParameters& parameters);
  void TrackAdsView(AdsType adsType, TrackParameters args);
  void TrackAdsClick(AdsType adsType);
  void ApplicationOnPause(bool paused);

  // The fields of a JSON parameters object as the channels take them (numbers written out in
  // `numbers`); members past the last field are dropped.
  static constexpr std::size_t kMaxFields = 8;
  struct FieldsOf {
    std::array<TrackField, kMaxFields> Fields;
    std::array<std::array<char, 32>, kMaxFields> Numbers;
    std::vector<std::string> Texts;  // arrays and objects, as their JSON text
    std::size_t Count = 0;
    explicit FieldsOf(const TrackParameters& parameters);
    TrackFields View() const { return {Fields.data(), Count}; }
  };

  const std::string& InstallId() const { return _installId; }
  const AnalyticsEventFile& File() const { return _file; }

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  // To the analytics channels, with the attribution id added, after the limited channels when
  // the event is one of theirs.
  void Send(std::string_view eventName, TrackFields fields);
  void SendLimited(std::string_view eventName, TrackFields fields);

  std::string _installId;
  AnalyticsEventFile _file;
  std::vector<std::unique_ptr<IAnalytic>> _channels;
  AttributionAnalytics* _attribution = nullptr;
};

}  // namespace torvik
