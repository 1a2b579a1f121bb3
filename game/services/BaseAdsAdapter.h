#pragma once
// The part of an ad adapter every network shares: one request loop per kind of ad on real
// time (first delay, then the interval, skipped while a full-screen ad is up), the banner's
// wanted visibility and position, and the continuations of the ad on screen. Each continuation
// runs exactly once: when the ad closes, when its show fails, or first when a new show replaces
// it, so a flow that waits on an ad never waits for good.
#include <array>
#include <functional>

#include "engine/scene/Component.h"
#include "game/services/AdsTypes.h"

namespace torvik {

class BaseAdsAdapter : public eng::Component {
 public:
  static inline std::function<void()> InternalEventOnBannerAdsChanged;
  static inline std::function<void()> InternalEventOnInterstitialAdsChanged;
  static inline std::function<void()> InternalEventOnRewardAdsChanged;
  static void ResetStatics();

  virtual void Init(const AdsAdapterConfig& config);
  // Starts the loop of each kind whose flag is set and stops the others.
  void StartAdsThread(std::array<bool, 3> status);
  bool IsEnabled(AdsType type) const { return _adsEnable[static_cast<int>(type)]; }

  virtual bool IsInterstitialAvailable() const = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  // False when nothing could be shown (the continuation is then the caller's to run).
  virtual bool ShowAdsInterstitial(std::function<void()> callback) = 0;
  virtual bool ShowAdsReward(std::function<void(bool rewarded)> callback) = 0;
  virtual void ShowAdsBanner() = 0;
  virtual void HideAdsBanner() = 0;
  virtual void SetBannerPosition(BannerPosition position);
  bool IsBannerVisible() const { return mBannerVisibility; }
  bool IsFullScreenAdShowing() const { return mInterstitialShowing || mRewardedVideoShowing; }

 protected:
  virtual void RequestBannerAds() = 0;
  virtual void RequestInterstitialAds() = 0;
  virtual void RequestRewardAds() = 0;

  // The stored continuations, each run once.
  void StoreInterstitialCallback(std::function<void()> callback);
  void RunInterstitialCallback();
  void StoreRewardCallback(std::function<void(bool)> callback);
  void RunRewardCallback(bool rewarded);

  bool mInited = false;
  AdsAdapterConfig mConfig;
  BannerPosition mBannerPosition = BannerPosition::Bottom;
  std::array<bool, 3> mAdsEnable{};
  bool mBannerVisibility = false;
  bool mInterstitialShowing = false;
  bool mRewardedVideoShowing = false;

 private:
  eng::Routine AdsThread(AdsType type);

  std::array<eng::RoutineHandle, 3> mAdsThreadHolder{};
  std::array<bool, 3> _adsEnable{};
  std::function<void(bool)> mVideoRewardCallback;
  std::function<void()> mInterstitialEndCallback;
};

}  // namespace torvik
