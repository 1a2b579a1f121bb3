#pragma once
// The kinds of ads, where a banner sits, and what the ad layer tells the pages it drives.
#include <cstdint>
#include <functional>
#include <string_view>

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

std::string_view AdsTypeName(AdsType type);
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
