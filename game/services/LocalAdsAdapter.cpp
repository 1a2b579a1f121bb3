/*
 * Simulates an ad network with timers and flags. A Request method marks its kind as loading and
 * starts Download, whose end sets the ready state and raises the change hook. A show uses up the
 * ready ad, stores the caller's continuation and hands the presenter a card; the card's close
 * callback or BreakOff then ends the show and runs the continuation. With IsAnswered set, the same
 * routines wait for recorded answers instead of time. GetState and SetState copy the flags out and
 * back, and SetState restarts the routines that those flags imply.
 */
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

bool LocalAdsAdapter::RequestBannerAds() {
  // Returning false while a banner is loading or loaded also keeps the base loop from reporting a
  // request that never started.
  if (mBannerLoaded != BannerLoadState::Idle) return false;
  mBannerLoaded = BannerLoadState::Downloading;
  StartDownload(AdsType::Banner);
  return true;
}

bool LocalAdsAdapter::RequestInterstitialAds() {
  if (_interstitialReady || _interstitialLoading) return false;
  _interstitialLoading = true;
  StartDownload(AdsType::Interstitial);
  return true;
}

bool LocalAdsAdapter::RequestRewardAds() {
  // The network keeps one video loaded by itself; the loop only wakes it when it has none.
  if (_rewardReady || _rewardLoading) return false;
  _rewardLoading = true;
  StartDownload(AdsType::RewardedVideo);
  return true;
}

void LocalAdsAdapter::StartDownload(AdsType type, bool isResumed) {
  _downloads[static_cast<std::size_t>(type)] = StartRoutine(Download(type, isResumed));
}

eng::Routine LocalAdsAdapter::Download(AdsType type, bool isResumed) {
  if (!isResumed) TraceAd(type, "requested");
  bool isFilled = false;
  if (IsAnswered) {
    // Only looks, without using anything up, because either outcome may end the wait; the matching
    // answer is taken below.
    co_await eng::WaitUntil{[this, type] {
      return HasAnswer(type, AdOutcome::Loaded) || HasAnswer(type, AdOutcome::NoFill);
    }};
    // Loaded is tried first; if both are waiting, NoFill stays for the next download.
    isFilled = TakeAnswer(type, AdOutcome::Loaded);
    if (!isFilled) TakeAnswer(type, AdOutcome::NoFill);
  } else {
    co_await eng::WaitRealSeconds{kLoadSeconds};
    isFilled = Fill != AdsFill::None;
    Report(type, isFilled ? AdOutcome::Loaded : AdOutcome::NoFill);
  }
  switch (type) {
    case AdsType::Banner:
      if (!isFilled) {
        mBannerLoaded = BannerLoadState::Idle;  // the loop's next pass asks again
        eng::Log::Info("BannerAdLoadFailedEvent no fill");
        break;
      }
      mBannerLoaded = BannerLoadState::Loaded;
      // ShowAdsBanner may have been called before the banner was there; the wish was kept and is
      // met here.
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
    // Asks for an ad for the next attempt; this does nothing if one is ready or loading. The
    // callback has not been stored, so the caller still has to run it.
    RequestInterstitialAds();
    return false;
  }
  StoreInterstitialCallback(std::move(callback));
  // The ad is used up as it is shown, which lets the request made at closing start a new download.
  _interstitialReady = false;
  mInterstitialShowing = true;
  // Started before the card goes up, so a card that closed within ShowAdCard would still find the
  // timer there to stop.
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
  // A video sets both flags, so the interstitial request loop pauses as well. Code that tells the
  // two apart has to test the video flag first.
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
  // An answered show always gets this routine, since the recording may hold a failure whatever
  // Fill says; a normal close stops it.
  if (IsAnswered || Fill == AdsFill::Fail) _failTimer = StartRoutine(BreakOff(type));
}

eng::Routine LocalAdsAdapter::BreakOff(AdsType type) {
  if (IsAnswered) {
    co_await eng::WaitUntil{[this, type] { return TakeAnswer(type, AdOutcome::ShowFailed); }};
  } else {
    co_await eng::WaitRealSeconds{kFailAfterSeconds};
    Report(type, AdOutcome::ShowFailed);
  }
  OnShowFailed(type);
}

void LocalAdsAdapter::OnInterstitialClosed() {
  // Stopped first, so a show that has closed can't be reported as broken off later.
  StopRoutine(_failTimer);
  // Cleared before the continuation runs, because a new full-screen show is refused while this is
  // set.
  mInterstitialShowing = false;
  TraceAd(AdsType::Interstitial, "closed");
  RunInterstitialCallback();
  RequestInterstitialAds();
}

void LocalAdsAdapter::OnRewardedClosed() {
  StopRoutine(_failTimer);
  // The continuation may start another video, which resets mHaveRewarded, so the result of this
  // show is kept in a local.
  const bool rewarded = mHaveRewarded;
  mHaveRewarded = false;
  mInterstitialShowing = mRewardedVideoShowing = false;
  TraceAd(AdsType::RewardedVideo, "closed");
  RunRewardCallback(rewarded);
  RequestRewardAds();
}

// Runs from inside the BreakOff routine, so unlike the close handlers it does not stop _failTimer.
// It requests no new ad either; that is left to the base loop.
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
  // The countdown runs only while a video is up and not yet paid, so a show is paid at most once
  // here.
  if (!mRewardedVideoShowing || mHaveRewarded) return;
  // Real seconds: a video's pay cannot depend on the frame rate or the fight's time scale.
  _insurance -= GetScene().Time().UnscaledDeltaTime();
  if (IsAnswered) {
    // The countdown above still runs in an answered adapter, which keeps InsuranceSeconds current
    // for GetState, but only a recorded Paid answer grants the reward.
    mHaveRewarded = TakeAnswer(AdsType::RewardedVideo, AdOutcome::Paid);
    return;
  }
  if (_insurance > 0) return;
  // Only marks the reward as earned; the continuation hears true when the card closes. With no end
  // event, a video closed after 21 seconds pays and one closed after 19 does not.
  mHaveRewarded = true;
  Report(AdsType::RewardedVideo, AdOutcome::Paid);
}

AdNetworkState LocalAdsAdapter::GetState() const {
  using Load = AdNetworkState::Load;
  auto load = [](bool isReady, bool isLoading) {
    return isReady ? Load::Ready : isLoading ? Load::Loading : Load::None;
  };
  AdNetworkState s;
  s.Banner =
      load(mBannerLoaded == BannerLoadState::Loaded, mBannerLoaded == BannerLoadState::Downloading);
  s.Interstitial = load(_interstitialReady, _interstitialLoading);
  s.RewardedVideo = load(_rewardReady, _rewardLoading);
  s.IsBannerWanted = mBannerVisibility;
  // The video is tested first, because mInterstitialShowing is also set during a video.
  s.Showing = mRewardedVideoShowing  ? AdsType::RewardedVideo
              : mInterstitialShowing ? AdsType::Interstitial
                                     : AdsType::NUM;
  s.HasRewarded = mHaveRewarded;
  s.InsuranceSeconds = mRewardedVideoShowing ? _insurance : 0;
  return s;
}

void LocalAdsAdapter::SetState(const AdNetworkState& state) {
  using Load = AdNetworkState::Load;
  // Running downloads and the break-off timer go first, or their end would later overwrite the
  // state set below.
  for (eng::RoutineHandle& download : _downloads) StopRoutine(download);
  StopRoutine(_failTimer);
  mBannerLoaded = state.Banner == Load::Ready     ? BannerLoadState::Loaded
                  : state.Banner == Load::Loading ? BannerLoadState::Downloading
                                                  : BannerLoadState::Idle;
  _interstitialReady = state.Interstitial == Load::Ready;
  _interstitialLoading = state.Interstitial == Load::Loading;
  _rewardReady = state.RewardedVideo == Load::Ready;
  _rewardLoading = state.RewardedVideo == Load::Loading;
  mBannerVisibility = state.IsBannerWanted;
  if (Presenter) Presenter->SetBannerVisible(mBannerVisibility && state.Banner == Load::Ready);
  mRewardedVideoShowing = state.Showing == AdsType::RewardedVideo;
  // Set for a video too, matching the pair of flags ShowAdsReward sets.
  mInterstitialShowing = state.Showing != AdsType::NUM;
  mHaveRewarded = state.HasRewarded;
  _insurance = state.InsuranceSeconds;
  // Started directly, since the Request methods would refuse: the loading flags are already set
  // above.
  if (state.Banner == Load::Loading) StartDownload(AdsType::Banner, true);
  if (state.Interstitial == Load::Loading) StartDownload(AdsType::Interstitial, true);
  if (state.RewardedVideo == Load::Loading) StartDownload(AdsType::RewardedVideo, true);
  // A show under way may still break off (its card belongs to the page that asked for it).
  if (IsAnswered && state.Showing != AdsType::NUM)
    _failTimer = StartRoutine(BreakOff(state.Showing));
}

void LocalAdsAdapter::ShowAdsBanner() {
  mBannerVisibility = true;
  // If the banner is not loaded yet, only the wish is kept, and Download shows the strip when it
  // arrives.
  if (mBannerLoaded == BannerLoadState::Loaded && Presenter) Presenter->SetBannerVisible(true);
}

void LocalAdsAdapter::HideAdsBanner() {
  mBannerVisibility = false;
  if (Presenter) Presenter->SetBannerVisible(false);
}

}  // namespace torvik
