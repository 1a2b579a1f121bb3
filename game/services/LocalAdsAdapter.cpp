#include "game/services/LocalAdsAdapter.h"

#include "engine/platform/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/trace/Trace.h"
#include "game/services/TrackingManager.h"

namespace torvik {

namespace {
void TraceAd(AdsType type, const char* event) {
  if (eng::Trace::Global().IsOn())
    eng::Trace::Global().Event("ad", {{"kind", AdsTypeName(type)}, {"phase", event}});
}
void Raise(const std::function<void()>& fn) {
  if (fn) fn();
}
void Clicked(AdsType type) {
  TraceAd(type, "clicked");
  if (TrackingManager::Instance) TrackingManager::Instance->TrackAdsClick(type);
}
}  // namespace

void LocalAdsAdapter::RequestBannerAds() {
  if (mBannerLoaded != BannerLoadState::Idle) return;
  mBannerLoaded = BannerLoadState::Downloading;
  StartRoutine(Download(AdsType::Banner));
}

void LocalAdsAdapter::RequestInterstitialAds() {
  if (_interstitialReady || _interstitialLoading) return;
  _interstitialLoading = true;
  StartRoutine(Download(AdsType::Interstitial));
}

void LocalAdsAdapter::RequestRewardAds() {
  // The network keeps one video loaded by itself; the loop only wakes it when it has none.
  if (_rewardReady || _rewardLoading) return;
  _rewardLoading = true;
  StartRoutine(Download(AdsType::RewardedVideo));
}

eng::Routine LocalAdsAdapter::Download(AdsType type) {
  TraceAd(type, "requested");
  co_await eng::WaitRealSeconds{kLoadSeconds};
  const bool isFilled = Fill != AdsFill::None;
  switch (type) {
    case AdsType::Banner:
      if (!isFilled) {
        mBannerLoaded = BannerLoadState::Idle;  // the loop's next pass asks again
        eng::Log::Info("BannerAdLoadFailedEvent no fill");
        break;
      }
      mBannerLoaded = BannerLoadState::Loaded;
      if (mBannerVisibility && Presenter) Presenter->SetBannerVisible(true);
      Raise(InternalEventOnBannerAdsChanged);
      break;
    case AdsType::Interstitial:
      _interstitialLoading = false;
      _interstitialReady = isFilled;
      if (!isFilled) eng::Log::Info("InterstitialAdLoadFailedEvent no fill");
      Raise(InternalEventOnInterstitialAdsChanged);
      break;
    case AdsType::RewardedVideo:
      _rewardLoading = false;
      _rewardReady = isFilled;
      Raise(InternalEventOnRewardAdsChanged);
      break;
    case AdsType::NUM:
      break;
  }
  TraceAd(type, isFilled ? "loaded" : "failed");
}

bool LocalAdsAdapter::ShowAdsInterstitial(std::function<void()> callback) {
  if (!_interstitialReady || !Presenter || IsFullScreenAdShowing()) {
    RequestInterstitialAds();
    return false;
  }
  StoreInterstitialCallback(std::move(callback));
  _interstitialReady = false;
  mInterstitialShowing = true;
  StartShow(AdsType::Interstitial);
  Presenter->ShowAdCard(AdsType::Interstitial, {nullptr, [this] { OnInterstitialClosed(); },
                                                [] { Clicked(AdsType::Interstitial); }});
  return true;
}

bool LocalAdsAdapter::ShowAdsReward(std::function<void(bool rewarded)> callback) {
  if (!_rewardReady || !Presenter || IsFullScreenAdShowing()) return false;
  StoreRewardCallback(std::move(callback));
  _rewardReady = false;
  mHaveRewarded = false;
  _insurance = kRewardInsuranceSeconds;
  mInterstitialShowing = mRewardedVideoShowing = true;
  Raise(InternalEventOnRewardAdsChanged);
  StartShow(AdsType::RewardedVideo);
  Presenter->ShowAdCard(AdsType::RewardedVideo,
                        {[this] {
                           mHaveRewarded = true;
                           TraceAd(AdsType::RewardedVideo, "rewarded");
                         },
                         [this] { OnRewardedClosed(); }, [] { Clicked(AdsType::RewardedVideo); }});
  return true;
}

void LocalAdsAdapter::StartShow(AdsType type) {
  TraceAd(type, "shown");
  if (Fill != AdsFill::Fail) return;
  _failTimer = StartRoutine([](LocalAdsAdapter* self, AdsType t) -> eng::Routine {
    co_await eng::WaitRealSeconds{kFailAfterSeconds};
    self->OnShowFailed(t);
  }(this, type));
}

void LocalAdsAdapter::OnInterstitialClosed() {
  StopRoutine(_failTimer);
  mInterstitialShowing = false;
  TraceAd(AdsType::Interstitial, "closed");
  RunInterstitialCallback();
  RequestInterstitialAds();
}

void LocalAdsAdapter::OnRewardedClosed() {
  StopRoutine(_failTimer);
  const bool rewarded = mHaveRewarded;
  mHaveRewarded = false;
  mInterstitialShowing = mRewardedVideoShowing = false;
  TraceAd(AdsType::RewardedVideo, "closed");
  RunRewardCallback(rewarded);
  RequestRewardAds();
}

void LocalAdsAdapter::OnShowFailed(AdsType type) {
  if (Presenter) Presenter->AbortAdCard();
  TraceAd(type, "failed");
  if (type == AdsType::Interstitial) {
    eng::Log::Info("InterstitialAdShowFailedEvent the show broke off");
    mInterstitialShowing = false;
    RunInterstitialCallback();
  } else {
    eng::Log::Info("RewardedVideoAdShowFailedEvent the show broke off");
    mHaveRewarded = false;
    mInterstitialShowing = mRewardedVideoShowing = false;
    RunRewardCallback(false);
  }
}

void LocalAdsAdapter::OnUpdate() {
  if (!mRewardedVideoShowing || mHaveRewarded) return;
  // Real seconds: a video's pay cannot depend on the frame rate or the fight's time scale.
  _insurance -= GetScene().Time().UnscaledDeltaTime();
  if (_insurance <= 0) mHaveRewarded = true;
}

void LocalAdsAdapter::ShowAdsBanner() {
  mBannerVisibility = true;
  if (mBannerLoaded == BannerLoadState::Loaded && Presenter) Presenter->SetBannerVisible(true);
}

void LocalAdsAdapter::HideAdsBanner() {
  mBannerVisibility = false;
  if (Presenter) Presenter->SetBannerVisible(false);
}

}  // namespace torvik
