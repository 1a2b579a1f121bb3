#pragma once
// The ad network of this build: it never leaves the machine. Requests "download" for a moment
// of real time and then fill (or not, by its AdsFill), and a show puts one of our own cards on
// screen through the presenter: a banner strip, an interstitial card about the game's modes
// and fighters, or a rewarded "video" card that pays when its countdown ends. In Fail mode a
// shown card breaks off part way, the way a real network's show fails.
//
// Answered (a replay), the network decides nothing by itself: a download ends, a show breaks
// off and a long-open video pays when the recording says, and SetState puts it where the
// recorded fight found it.
#include "game/services/BaseAdsAdapter.h"

namespace torvik {

class LocalAdsAdapter : public BaseAdsAdapter {
 public:
  enum class BannerLoadState : std::int32_t { Idle = 0, Downloading = 1, Loaded = 2 };
  static constexpr float kLoadSeconds = 1.5f;
  static constexpr float kFailAfterSeconds = 1.2f;
  // A video kept open this long pays even without its end event.
  static constexpr float kRewardInsuranceSeconds = 20;

  AdsFill Fill = AdsFill::Fill;
  IAdCardPresenter* Presenter = nullptr;

  bool IsInterstitialAvailable() const override { return _interstitialReady; }
  bool IsRewardedVideoAvailable() const override { return _rewardReady; }
  bool ShowAdsInterstitial(std::function<void()> callback) override;
  bool ShowAdsReward(std::function<void(bool rewarded)> callback) override;
  void ShowAdsBanner() override;
  void HideAdsBanner() override;
  BannerLoadState BannerState() const { return mBannerLoaded; }

  AdNetworkState GetState() const;
  // Puts the network where `state` says, dropping the downloads under way; the ones `state`
  // has loading go on (answered: until their recorded end; else for a whole download).
  void SetState(const AdNetworkState& state);

 protected:
  bool RequestBannerAds() override;
  bool RequestInterstitialAds() override;
  bool RequestRewardAds() override;
  void OnUpdate() override;

 private:
  // `isResumed`: a download already under way when the state was set (its request was traced).
  eng::Routine Download(AdsType type, bool isResumed = false);
  void StartDownload(AdsType type, bool isResumed = false);
  void OnInterstitialClosed();
  void OnRewardedClosed();
  void OnShowFailed(AdsType type);
  void StartShow(AdsType type);
  // Ends the show on screen as broken off: in Fail mode after a moment, answered when the
  // recording says.
  eng::Routine BreakOff(AdsType type);

  BannerLoadState mBannerLoaded = BannerLoadState::Idle;
  bool _interstitialReady = false, _interstitialLoading = false;
  bool _rewardReady = false, _rewardLoading = false;
  bool mHaveRewarded = false;
  float _insurance = 0;
  eng::RoutineHandle _failTimer;
  std::array<eng::RoutineHandle, 3> _downloads{};
};

}  // namespace torvik
