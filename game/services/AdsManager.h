#pragma once
// The game's one door to ads: interstitials at natural breaks, rewarded videos the player
// chooses to watch, and the banner on the menus. It drives one adapter (the local network of
// this build) and keeps the "ads removed" purchase, which ends banners and interstitials for
// good while rewarded videos stay on offer.
#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/services/AdsTypes.h"

namespace eng {
class SettingsStore;
}

namespace torvik {

class BaseAdsAdapter;
class LocalAdsAdapter;
class TrackingManager;

class AdsManager : public eng::Component {
 public:
  static inline AdsManager* Instance = nullptr;
  static inline std::function<void(bool)> EventOnBannerAdsChanged;
  static inline std::function<void(bool)> EventOnInterstitialAdsChanged;
  static inline std::function<void(bool)> EventOnRewardAdsChanged;
  static void ResetStatics();

  // Set before the component is created.
  eng::SettingsStore* Store = nullptr;
  AdsAdapterConfig _Config;
  BannerPosition _DefaultBannerPosition = BannerPosition::Bottom;
  AdsFill Fill = AdsFill::Fill;
  // The network's outcomes come from a recording (a replay), never from its timers.
  bool IsAnswered = false;
  IAdCardPresenter* Presenter = nullptr;
  TrackingManager* Tracking = nullptr;

  // Runs `callback` when the ad closes, or at once (answering false) when none is shown.
  bool ShowInterstitial(std::function<void()> callback, std::string_view reason = {});
  // Calls back with true when the reward was earned; does nothing when no video is ready.
  void ShowRewardVideo(std::function<void(bool)> callback, std::string_view reason = {});
  bool IsRewardAvailable() const;
  bool IsInterstitialAvailabie() const;
  void ShowBanner();
  void HideBanner();
  void SetBannerPosition(BannerPosition position);
  bool IsAdsRemoved() const;
  void SetIsAdsRemoved(bool isRemoved);
  int GetRewardAdsViewNumber() const { return 0; }
  bool IsEditor() const { return false; }
  void OnRewardAdsViewed(bool result) { (void)result; }

  LocalAdsAdapter* Adapter() const { return _Adapter; }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  LocalAdsAdapter* _Adapter = nullptr;
  bool mInited = false;
};

}  // namespace torvik
