/*
 * Drives the timed ad requests and keeps the continuations of full-screen ads for a concrete
 * adapter. StartAdsThread starts one AdsThread routine per enabled kind, and each pass goes
 * through Request to the derived class's download method. In a live run the requests that began
 * are reported through OnOutcome; in an answered run the loop waits on counters that Answer fills.
 * IsAnswered is read once as a loop starts, so it has to be set before StartAdsThread.
 */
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
    // Only a changed flag acts, so repeating the same status neither starts a second loop nor
    // restarts the first delay.
    if (status[k] == _adsEnable[k]) continue;
    _adsEnable[k] = status[k];
    mAdsEnable[k] = status[k];
    if (status[k])
      mAdsThreadHolder[k] = StartRoutine(AdsThread(static_cast<AdsType>(k)));
    else
      StopRoutine(mAdsThreadHolder[k]);
  }
}

bool BaseAdsAdapter::Request(AdsType type) {
  switch (type) {
    case AdsType::Banner:
      return RequestBannerAds();
    case AdsType::Interstitial:
      return RequestInterstitialAds();
    case AdsType::RewardedVideo:
      return RequestRewardAds();
    case AdsType::NUM:
      break;
  }
  eng::Log::Warn("Missing request function for ads type " + std::string(AdsTypeName(type)));
  return false;
}

eng::Routine BaseAdsAdapter::AdsThread(AdsType type) {
  const int k = static_cast<int>(type);
  if (IsAnswered) {
    // The loop's timing came from the recorded run's history: its requests are answers too.
    while (_adsEnable[k]) {
      co_await eng::WaitUntil{[this, type] { return TakeAnswer(type, AdOutcome::Requested); }};
      Request(type);
    }
    co_return;
  }
  // Staggers the loops: with a first delay of 5 seconds, kinds 0, 1 and 2 start after 5, 7 and 9
  // seconds.
  co_await eng::WaitRealSeconds{mConfig.GetAdsFirstDelayTime() + 2.f * static_cast<float>(k)};
  while (_adsEnable[k]) {
    if (type == AdsType::Interstitial) {
      while (mInterstitialShowing) co_await eng::WaitRealSeconds{1};
      if (IsInterstitialAvailable()) co_await eng::WaitRealSeconds{1};
    } else if (type == AdsType::RewardedVideo) {
      while (mRewardedVideoShowing) co_await eng::WaitRealSeconds{1};
      if (IsRewardedVideoAvailable()) co_await eng::WaitRealSeconds{1};
    }
    // A refused request is not reported, so a recording holds only the requests that started a
    // download.
    if (Request(type)) Report(type, AdOutcome::Requested);
    co_await eng::WaitRealSeconds{mConfig.GetRequestInterval()};
  }
}

void BaseAdsAdapter::Report(AdsType type, AdOutcome outcome) {
  if (OnOutcome) OnOutcome(type, outcome);
}

void BaseAdsAdapter::Answer(AdsType type, AdOutcome outcome) {
  // NUM is a count, not a kind or outcome, and would index past the end of _answers.
  if (!IsAnswered || type == AdsType::NUM || outcome == AdOutcome::NUM) return;
  // Counted rather than flagged, so two equal outcomes in one tick are both kept.
  ++_answers[static_cast<std::size_t>(type)][static_cast<std::size_t>(outcome)];
}

bool BaseAdsAdapter::HasAnswer(AdsType type, AdOutcome outcome) const {
  return _answers[static_cast<std::size_t>(type)][static_cast<std::size_t>(outcome)] > 0;
}

bool BaseAdsAdapter::TakeAnswer(AdsType type, AdOutcome outcome) {
  int& left = _answers[static_cast<std::size_t>(type)][static_cast<std::size_t>(outcome)];
  if (left <= 0) return false;
  --left;
  return true;
}

void BaseAdsAdapter::StoreInterstitialCallback(std::function<void()> callback) {
  RunInterstitialCallback();  // a pending one is not lost
  mInterstitialEndCallback = std::move(callback);
}

void BaseAdsAdapter::RunInterstitialCallback() {
  // Moved out and cleared before the call, because the continuation may start another show and
  // store a new one, which must not be wiped or run here.
  auto fn = std::move(mInterstitialEndCallback);
  mInterstitialEndCallback = nullptr;
  if (fn) fn();
}

void BaseAdsAdapter::StoreRewardCallback(std::function<void(bool)> callback) {
  // A reward continuation still pending is told false before the new one replaces it.
  RunRewardCallback(false);
  mVideoRewardCallback = std::move(callback);
}

void BaseAdsAdapter::RunRewardCallback(bool rewarded) {
  auto fn = std::move(mVideoRewardCallback);
  mVideoRewardCallback = nullptr;
  if (fn) fn(rewarded);
}

}  // namespace torvik
