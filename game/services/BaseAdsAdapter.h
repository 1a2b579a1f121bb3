#pragma once
// The part of an ad adapter every network shares: one request loop per kind of ad on real
// time (first delay, then the interval, skipped while a full-screen ad is up), the banner's
// wanted visibility and position, and the continuations of the ad on screen. Each continuation
// runs exactly once: when the ad closes, when its show fails, or first when a new show replaces
// it, so a flow that waits on an ad never waits for good.
//
// Whatever the network decides on its own timers (AdOutcome) is told to OnOutcome as it happens,
// so a recording keeps it. An answered adapter (a replay) waits on no timer: each such outcome
// comes from Answer, on the tick it came in the recorded run.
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

  // Told of each outcome of the network's own timers (may be empty).
  std::function<void(AdsType, AdOutcome)> OnOutcome;
  // Set before the adapter starts: outcomes come from Answer, never from the timers.
  bool IsAnswered = false;
  // A recorded outcome for an answered adapter, taken where the timer would have decided it
  // (later in this tick); an adapter that is not answered ignores it.
  void Answer(AdsType type, AdOutcome outcome);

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
  // True when a download began (false: one is loaded or loading already).
  virtual bool RequestBannerAds() = 0;
  virtual bool RequestInterstitialAds() = 0;
  virtual bool RequestRewardAds() = 0;

  void Report(AdsType type, AdOutcome outcome);
  bool HasAnswer(AdsType type, AdOutcome outcome) const;
  // Uses up one answer of that outcome; false when there is none.
  bool TakeAnswer(AdsType type, AdOutcome outcome);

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
  bool Request(AdsType type);

  std::array<eng::RoutineHandle, 3> mAdsThreadHolder{};
  std::array<bool, 3> _adsEnable{};
  std::function<void(bool)> mVideoRewardCallback;
  std::function<void()> mInterstitialEndCallback;
  // Answers not yet taken, by kind and outcome.
  std::array<std::array<int, static_cast<std::size_t>(AdOutcome::NUM)>, 3> _answers{};
};

}  // namespace torvik
