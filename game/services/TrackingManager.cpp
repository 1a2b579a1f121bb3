#include "game/services/TrackingManager.h"

#include <random>

#include "engine/platform/AppPaths.h"
#include "engine/store/SettingsStore.h"
#include "engine/trace/Trace.h"
#include "game/services/AnalyticsServiceAnalytics.h"
#include "game/services/AnalyticsServiceInstance.h"
#include "game/services/AttributionAnalytics.h"

namespace torvik {

namespace {
// A fresh random id for this install; deliberately not the fight's seeded random, so that
// tracking never shifts a replay.
std::string NewInstallId() {
  std::random_device device;
  std::mt19937_64 gen((static_cast<std::uint64_t>(device()) << 32) ^ device());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) id += kHex[gen() & 15];
  return id;
}
}  // namespace

void TrackingManager::SetLimitedEventList(std::map<std::string, bool, std::less<>> input) {
  LimitedEventList = std::move(input);
}

void TrackingManager::ResetStatics() {
  Instance = nullptr;
  LimitedEventList.clear();
  AnalyticsServiceInstance::ResetStatics();
}

void TrackingManager::OnCreated() {
  Instance = this;
  _installId = Store ? Store->GetString(kInstallIdKey) : std::string();
  if (_installId.size() != 32) {
    _installId = NewInstallId();
    if (Store) Store->SetString(kInstallIdKey, _installId);
  }
  if (EventsPath.empty()) EventsPath = eng::AppPaths::StateDir() / "events.jsonl";
}

void TrackingManager::OnStart() {
  AttributionId.clear();
  auto attribution = std::make_unique<AttributionAnalytics>();
  attribution->File = &_file;
  attribution->InstallId = _installId;
  attribution->Init({AttributionKey, AttributionAppId});
  AttributionId = attribution->GetAttributionId();
  _attribution = attribution.get();
  LimitedAnalytics.push_back(attribution.get());
  _channels.push_back(std::move(attribution));

  auto analytics = std::make_unique<AnalyticsServiceAnalytics>();
  analytics->File = &_file;
  analytics->Folder = EventsPath.parent_path();
  analytics->InstallId = _installId;
  IAnalytic* channel = analytics.get();
  Analytics.push_back(channel);
  _channels.push_back(std::move(analytics));
  // The file opens with the readiness check's success, so an unwritable place costs nothing.
  AnalyticsServiceInstance::ChecAndTryInit(EventsPath.parent_path(),
                                           [this] { _file.Open(EventsPath, EventsCapBytes); });
  channel->Init({});
}

void TrackingManager::OnUpdate() { AnalyticsServiceInstance::Drain(); }

void TrackingManager::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
  // The readiness check's worker must not outlive the game.
  AnalyticsServiceInstance::ResetStatics();
  Analytics.clear();
  LimitedAnalytics.clear();
}

void TrackingManager::TrackEvent(std::string_view eventName) {
  TrackEvent(eventName, TrackParameters::object());
}

void TrackingManager::TrackEvent(std::string_view eventName, std::string_view key,
                                 std::string_view value) {
  TrackParameters p = TrackParameters::object();
  p[std::string(key)] = value;
  TrackEvent(eventName, std::move(p));
}

void TrackingManager::TrackEvent(std::string_view eventName, TrackParameters parameters) {
  if (eng::Trace::Global().IsOn()) {
    eng::Trace::Fields f{{"name", eventName}};
    if (parameters.is_object() && parameters.size() == 1) {
      f["key"] = parameters.begin().key();
      f["value"] = parameters.begin().value();
    }
    eng::Trace::Global().Event("track", f);
  }
  if (auto it = LimitedEventList.find(eventName); it != LimitedEventList.end())
    TrackLimitedEvent(eventName, parameters);
  if (!AttributionId.empty()) parameters["attribution_id"] = AttributionId;
  for (IAnalytic* a : Analytics) a->TrackEvent(eventName, parameters);
}

void TrackingManager::TrackLimitedEvent(std::string_view eventName,
                                        const TrackParameters& parameters) {
  for (IAnalytic* a : LimitedAnalytics) a->TrackEvent(eventName, parameters);
}

void TrackingManager::TrackAdsView(AdsType adsType, TrackParameters args) {
  std::string_view name = adsType == AdsType::RewardedVideo  ? EVENT_ADS_REWARD
                          : adsType == AdsType::Interstitial ? EVENT_ADS_INTERSTITIAL
                          : adsType == AdsType::Banner       ? EVENT_ADS_BANNER
                                                             : EVENT_ADS_UNKNOWN;
  TrackEvent(name, args.is_object() ? std::move(args) : TrackParameters::object());
  TrackParameters p = TrackParameters::object();
  p["ad_type"] = AdsTypeName(adsType);
  TrackLimitedEvent("ad_view", p);
}

void TrackingManager::TrackAdsClick(AdsType adsType) {
  std::string name = std::string(adsType == AdsType::RewardedVideo  ? EVENT_ADS_REWARD
                                 : adsType == AdsType::Interstitial ? EVENT_ADS_INTERSTITIAL
                                                                    : EVENT_ADS_BANNER) +
                     "_CLICK";
  TrackEvent(name);
  TrackParameters p = TrackParameters::object();
  p["ad_type"] = AdsTypeName(adsType);
  TrackLimitedEvent("ad_click", p);
}

void TrackingManager::ApplicationOnPause(bool paused) {
  for (IAnalytic* a : Analytics) a->ApplicationOnPause(paused);
}

}  // namespace torvik
