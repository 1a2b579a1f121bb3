#pragma once
// The kinds of ads, where a banner sits, and what the ad layer tells the pages it drives.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/data/EnumNames.h"

namespace torvik {

enum class AdsType : std::int32_t { Banner = 0, Interstitial = 1, RewardedVideo = 2, NUM = 3 };
enum class BannerPosition : std::int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
};
enum class AdsVideoEndError : std::int32_t { UserCancel = 0, None = 1 };

// How the local ad network behaves, for play and for tests.
enum class AdsFill : std::int32_t {
  Fill = 0,  // every request loads
  None = 1,  // nothing ever loads
  Fail = 2,  // ads load, and every show breaks off part way
};

// What the network decides on its own timers, outside the player's hands: a request loop asking,
// a download ending, a show breaking off, a video kept open long enough paying. A recorded fight
// keeps each on its tick, and its replay answers the network from them instead of its timers.
enum class AdOutcome : std::int32_t {
  Requested = 0,   // a request loop began a download
  Loaded = 1,      // a download filled
  NoFill = 2,      // a download came back empty
  ShowFailed = 3,  // a shown ad broke off
  Paid = 4,        // a video open this long pays without its end
  NUM = 5,
};

// Where the network stood at a moment: what is loaded or loading, the banner, a show under way.
struct AdNetworkState {
  enum class Load : std::int32_t { None = 0, Loading = 1, Ready = 2 };
  Load Banner = Load::None;
  Load Interstitial = Load::None;
  Load RewardedVideo = Load::None;
  bool IsBannerWanted = false;  // the game asked for the banner on screen
  // The full-screen ad on screen: none, an interstitial or a rewarded video.
  AdsType Showing = AdsType::NUM;
  bool HasRewarded = false;    // the video on screen has earned its reward
  float InsuranceSeconds = 0;  // how long the video on screen may stay open before it pays

  bool operator==(const AdNetworkState&) const = default;
};

std::string_view AdsTypeName(AdsType type);
// An outcome as a replay's "ad" step says it: "rewarded_video loaded".
std::string AdOutcomeText(AdsType type, AdOutcome outcome);
// False for text no outcome is written as.
bool ParseAdOutcome(std::string_view text, AdsType& type, AdOutcome& outcome);

// The names a replay gives the kinds, the loads and the full-screen ad on screen.
inline constexpr auto kAdKindKeys = eng::MakeEnumNames<AdsType>({
    {AdsType::Banner, "banner"},
    {AdsType::Interstitial, "interstitial"},
    {AdsType::RewardedVideo, "rewarded_video"},
});
inline constexpr auto kAdLoadKeys = eng::MakeEnumNames<AdNetworkState::Load>({
    {AdNetworkState::Load::None, "none"},
    {AdNetworkState::Load::Loading, "loading"},
    {AdNetworkState::Load::Ready, "ready"},
});
inline constexpr auto kAdShowingKeys = eng::MakeEnumNames<AdsType>({
    {AdsType::NUM, "none"},
    {AdsType::Interstitial, "interstitial"},
    {AdsType::RewardedVideo, "rewarded_video"},
});
// "fill"/"always", "none"/"never", "fail"/"flaky"; false for anything else.
bool ParseAdsFill(std::string_view text, AdsFill& out);

// The request loops' timings (seconds of real time) and the network's application key.
struct AdsAdapterConfig {
  float AdsFirstDelayTime = 10;
  float AdsRequestInterval = 30;
  std::string_view AppId;
  float GetAdsFirstDelayTime() const { return AdsFirstDelayTime; }
  float GetRequestInterval() const { return AdsRequestInterval; }
};

// What a shown card reports back to the network that showed it.
struct AdCardEvents {
  std::function<void()> OnRewarded;  // the video ran to its end (rewarded cards only)
  std::function<void()> OnClosed;    // the player closed the card
  std::function<void()> OnClicked;   // the player tapped the ad itself
};

// Where the local network shows its full-screen cards and its banner strip (the interface).
class IAdCardPresenter {
 public:
  virtual ~IAdCardPresenter() = default;
  virtual void ShowAdCard(AdsType type, AdCardEvents events) = 0;
  // The show broke off: the card goes without calling its events.
  virtual void AbortAdCard() = 0;
  virtual bool IsAdCardShown() const = 0;
  virtual void SetBannerVisible(bool isVisible) = 0;
};

}  // namespace torvik
