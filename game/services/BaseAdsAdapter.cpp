#include "game/services/BaseAdsAdapter.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/routine/Routine.h"

namespace torvik {

void BaseAdsAdapter::ResetStatics() {
  InternalEventOnBannerAdsChanged = nullptr;
  InternalEventOnInterstitialAdsChanged = nullptr;
  InternalEventOnRewardAdsChanged = nullptr;
}

void BaseAdsAdapter::Init(const AdsAdapterConfig& config) {
  mConfig = config;
  mInited = true;
}

void BaseAdsAdapter::SetBannerPosition(BannerPosition position) {
  mBannerPosition = position;
  RequestBannerAds();
}

void BaseAdsAdapter::StartAdsThread(std::array<bool, 3> status) {
  for (int k = 0; k < 3; ++k) {
    if (status[k] == _adsEnable[k]) continue;
    _adsEnable[k] = status[k];
    mAdsEnable[k] = status[k];
    if (status[k])
      mAdsThreadHolder[k] = StartRoutine(AdsThread(static_cast<AdsType>(k)));
    else
      StopRoutine(mAdsThreadHolder[k]);
  }
}

eng::Routine BaseAdsAdapter::AdsThread(AdsType type) {
  const int k = static_cast<int>(type);
  co_await eng::WaitRealSeconds{mConfig.GetAdsFirstDelayTime() + 2.f * static_cast<float>(k)};
  while (_adsEnable[k]) {
    switch (type) {
      case AdsType::Banner:
        RequestBannerAds();
        break;
      case AdsType::Interstitial:
        while (mInterstitialShowing) co_await eng::WaitRealSeconds{1};
        if (IsInterstitialAvailable()) co_await eng::WaitRealSeconds{1};
        RequestInterstitialAds();
        break;
      case AdsType::RewardedVideo:
        while (mRewardedVideoShowing) co_await eng::WaitRealSeconds{1};
        if (IsRewardedVideoAvailable()) co_await eng::WaitRealSeconds{1};
        RequestRewardAds();
        break;
      case AdsType::NUM:
        eng::Log::Warn("Missing request function for ads type " + std::string(AdsTypeName(type)));
        break;
    }
    co_await eng::WaitRealSeconds{mConfig.GetRequestInterval()};
  }
}

void BaseAdsAdapter::StoreInterstitialCallback(std::function<void()> callback) {
  RunInterstitialCallback();  // a pending one is not lost
  mInterstitialEndCallback = std::move(callback);
}

void BaseAdsAdapter::RunInterstitialCallback() {
  auto fn = std::move(mInterstitialEndCallback);
  mInterstitialEndCallback = nullptr;
  if (fn) fn();
}

void BaseAdsAdapter::StoreRewardCallback(std::function<void(bool)> callback) {
  RunRewardCallback(false);
  mVideoRewardCallback = std::move(callback);
}

void BaseAdsAdapter::RunRewardCallback(bool rewarded) {
  auto fn = std::move(mVideoRewardCallback);
  mVideoRewardCallback = nullptr;
  if (fn) fn(rewarded);
}

}  // namespace torvik
