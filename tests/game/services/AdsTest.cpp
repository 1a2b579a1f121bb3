// The ad layer's promises to the flows that wait on it: every continuation runs exactly once
// (at once when nothing shows, on close, on a failed show), the bought removal of ads stops
// banners and interstitials but not rewarded videos, and availability follows the loops.
#include <gtest/gtest.h>

#include "../ui/PagesFixture.h"
#include "engine/store/SettingsStore.h"
#include "game/services/LocalAdsAdapter.h"

namespace torvik::testing {
namespace {

bool RunUntilInterstitial(PagesFight& f) {
  return f.h.RunUntil([&] { return f.ads().IsInterstitialAvailabie(); }, 10);
}

TEST(Ads, AnInterstitialContinuationRunsExactlyOnceWhateverHappens) {
  struct Case {
    AdsFill Fill;
    bool IsShown;
  };
  for (Case c :
       {Case{AdsFill::None, false}, Case{AdsFill::Fill, true}, Case{AdsFill::Fail, true}}) {
    PagesFight f(c.Fill, {}, false);
    if (c.Fill != AdsFill::None) {
      ASSERT_TRUE(RunUntilInterstitial(f));
    }
    int runs = 0;
    EXPECT_EQ(f.ads().ShowInterstitial([&] { ++runs; }), c.IsShown);
    EXPECT_EQ(runs, c.IsShown ? 0 : 1);
    f.RunThroughAds([&] { return runs > 0; }, 5);
    f.h.RunSeconds(3);
    EXPECT_EQ(runs, 1) << "fill mode " << static_cast<int>(c.Fill);
  }
}

TEST(Ads, ANewShowRunsThePendingContinuationFirst) {
  PagesFight f(AdsFill::Fill, {}, false);
  ASSERT_TRUE(RunUntilInterstitial(f));
  int first = 0, second = 0;
  ASSERT_TRUE(f.ads().ShowInterstitial([&] { ++first; }));
  // The card is up: a second request cannot show and runs its own at once.
  EXPECT_FALSE(f.ads().ShowInterstitial([&] { ++second; }));
  EXPECT_EQ(second, 1);
  f.RunThroughAds([&] { return first > 0; }, 5);
  EXPECT_EQ(first, 1);
}

TEST(Ads, RemovedAdsShowNoBannerNorInterstitialButStillOfferVideos) {
  PagesFight f(AdsFill::Fill, {}, false);
  f.ads().SetIsAdsRemoved(true);
  ASSERT_TRUE(f.RunUntilRewardReady());
  int runs = 0;
  EXPECT_FALSE(f.ads().ShowInterstitial([&] { ++runs; }));
  EXPECT_EQ(runs, 1);
  f.ads().ShowBanner();
  f.h.RunSeconds(2);
  EXPECT_FALSE(f.ui().AdCards->IsBannerShown());
  bool paid = false;
  f.ads().ShowRewardVideo([&](bool ok) { paid = ok; });
  f.h.RunSeconds(AdCardPage::kVideoSeconds + 0.2);
  f.h.Tap("ButtonCloseAd");
  EXPECT_TRUE(paid);
}

TEST(Ads, OnlyAStoredOneMeansRemoved) {
  PagesFight f(AdsFill::None, {}, false);
  f.h.Store().SetInt("IsRemoveAds", 2);
  EXPECT_FALSE(f.ads().IsAdsRemoved());
  f.h.Store().SetInt("IsRemoveAds", 1);
  EXPECT_TRUE(f.ads().IsAdsRemoved());
}

TEST(Ads, AVideoClosedBeforeItsEndPaysNothingAndABannerShowsWhenItArrives) {
  PagesFight f(AdsFill::Fill, {}, false);
  f.ads().ShowBanner();  // before it has loaded
  ASSERT_TRUE(f.RunUntilRewardReady());
  EXPECT_TRUE(f.ui().AdCards->IsBannerShown());
  int calls = 0;
  bool paid = true;
  f.ads().ShowRewardVideo([&](bool ok) {
    ++calls;
    paid = ok;
  });
  f.h.RunSeconds(1);
  f.h.Tap("ButtonCloseAd");
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(paid);
  f.ads().HideBanner();
  EXPECT_FALSE(f.ui().AdCards->IsBannerShown());
}

}  // namespace
}  // namespace torvik::testing
