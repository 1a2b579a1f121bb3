/*
 * Routes the game's ad calls to one adapter component, which it builds on a child object in
 * OnCreated and hands its settings to. Calls made without an adapter show nothing. The adapter's
 * internal events are relayed to the static events that pages listen to, with availability worked
 * out afresh at that moment. Tracking hears of a view only after the adapter has accepted the
 * show.
 */
#include "game/services/AdsManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/services/LocalAdsAdapter.h"
#include "game/services/TrackingManager.h"

namespace torvik {

namespace {
constexpr std::string_view kRemoveAdsKey = "IsRemoveAds";
}

void AdsManager::ResetStatics() {
  Instance = nullptr;
  EventOnBannerAdsChanged = nullptr;
  EventOnInterstitialAdsChanged = nullptr;
  EventOnRewardAdsChanged = nullptr;
  BaseAdsAdapter::ResetStatics();
}

void AdsManager::OnCreated() {
  Instance = this;
  // A repeated call only renews Instance; going further would build a second adapter.
  if (mInited) return;
  mInited = true;
  eng::GameObject* host = GetScene().CreateObject("AdsAdapter", &GetGameObject());
  _Adapter = host->AddComponent<LocalAdsAdapter>();
  _Adapter->Fill = Fill;
  _Adapter->IsAnswered = IsAnswered;
  _Adapter->Presenter = Presenter;
  _Adapter->Init(_Config);
  SetBannerPosition(_DefaultBannerPosition);
  const bool isRemoved = IsAdsRemoved();
  // With the purchase stored as 1 the flags are {false, false, true}; with 0 or no stored value
  // they are all true. They are read once here, so ShowInterstitial and ShowBanner check the
  // purchase again on each call.
  _Adapter->StartAdsThread({!isRemoved, !isRemoved, true});
  BaseAdsAdapter::InternalEventOnInterstitialAdsChanged = [this] {
    if (EventOnInterstitialAdsChanged) EventOnInterstitialAdsChanged(IsInterstitialAvailabie());
  };
  BaseAdsAdapter::InternalEventOnRewardAdsChanged = [this] {
    if (EventOnRewardAdsChanged) EventOnRewardAdsChanged(IsRewardAvailable());
  };
}

void AdsManager::OnDestroyed() {
  // A newer manager may have taken Instance over, and its pointer must survive this one's end.
  if (Instance == this) Instance = nullptr;
}

bool AdsManager::IsAdsRemoved() const { return Store && Store->GetInt(kRemoveAdsKey, 0) == 1; }

void AdsManager::SetIsAdsRemoved(bool isRemoved) {
  if (Store) Store->SetInt(kRemoveAdsKey, isRemoved ? 1 : 0);
}

// The purchase is tested first, so the adapter isn't asked once ads are removed. The callback is
// passed on without a move because a refused show still has to run it here.
bool AdsManager::ShowInterstitial(std::function<void()> callback, std::string_view reason) {
  (void)reason;
  eng::Log::Info(std::string("Remove ads: ") + (IsAdsRemoved() ? "True" : "False"));
  // The continuation runs once, here or when the ad closes, never both.
  if (IsAdsRemoved() || !_Adapter || !_Adapter->ShowAdsInterstitial(callback)) {
    if (callback) callback();
    return false;
  }
  if (Tracking) Tracking->TrackAdsView(AdsType::Interstitial, {});
  return true;
}

void AdsManager::ShowRewardVideo(std::function<void(bool)> callback, std::string_view reason) {
  (void)reason;
  if (!_Adapter || !_Adapter->ShowAdsReward(std::move(callback))) return;
  if (Tracking) Tracking->TrackAdsView(AdsType::RewardedVideo, {});
}

bool AdsManager::IsRewardAvailable() const {
  // A loaded video doesn't count as available while another full-screen ad is up.
  return _Adapter && _Adapter->IsRewardedVideoAvailable() && !_Adapter->IsFullScreenAdShowing();
}

bool AdsManager::IsInterstitialAvailabie() const {
  return _Adapter && _Adapter->IsInterstitialAvailable();
}

void AdsManager::ShowBanner() {
  if (!IsAdsRemoved() && _Adapter) _Adapter->ShowAdsBanner();
  if (EventOnBannerAdsChanged) EventOnBannerAdsChanged(true);
}

void AdsManager::HideBanner() {
  if (_Adapter) _Adapter->HideAdsBanner();
  if (EventOnBannerAdsChanged) EventOnBannerAdsChanged(false);
}

void AdsManager::SetBannerPosition(BannerPosition position) {
  if (_Adapter) _Adapter->SetBannerPosition(position);
}

}  // namespace torvik
