// The ad layer's promises to the flows that wait on it: every continuation runs exactly once
// (at once when nothing shows, on close, on a failed show), the bought removal of ads stops
// banners and interstitials but not rewarded videos, and availability follows the loops. A
// network answered from the outcomes another one decided goes through the same states.
#include <gtest/gtest.h>

#include "../ui/PagesFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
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

// The network alone on a scene, showing its cards nowhere.
struct BareNetwork : IAdCardPresenter {
  BareNetwork(AdsFill fill, bool isAnswered) {
    ads = scene.CreateObject("Ads")->AddComponent<LocalAdsAdapter>();
    ads->Fill = fill;
    ads->IsAnswered = isAnswered;
    ads->Presenter = this;
    AdsAdapterConfig config;
    config.AdsFirstDelayTime = 0;
    config.AdsRequestInterval = 5;
    ads->Init(config);
    ads->SetBannerPosition(BannerPosition::Bottom);
    ads->StartAdsThread({true, true, true});
  }
  void ShowAdCard(AdsType, AdCardEvents e) override {
    events = std::move(e);
    isShown = true;
  }
  void AbortAdCard() override {
    events = {};
    isShown = false;
  }
  bool IsAdCardShown() const override { return isShown; }
  void SetBannerVisible(bool) override {}

  eng::Scene scene{1.f / 60.f};
  LocalAdsAdapter* ads = nullptr;
  AdCardEvents events;
  bool isShown = false;
};

// A recorded network and one answered, tick by tick, from what the first decided (with another
// fill mode of its own, which it must not use) agree on every tick: loads, a video shown once
// ready, its break-off or its insurance pay, its close.
TEST(Ads, AnAnsweredNetworkGoesThroughTheRecordedOnesStatesTickForTick) {
  for (AdsFill fill : {AdsFill::Fill, AdsFill::None, AdsFill::Fail}) {
    BareNetwork recorded(fill, false);
    BareNetwork answered(fill == AdsFill::Fill ? AdsFill::None : AdsFill::Fill, true);
    std::vector<std::pair<AdsType, AdOutcome>> decided;
    std::vector<AdOutcome> seen;
    recorded.ads->OnOutcome = [&](AdsType type, AdOutcome outcome) {
      decided.emplace_back(type, outcome);
      seen.push_back(outcome);
    };
    bool isShowing = false;
    int paid = -1;
    for (int tick = 0; tick < 60 * 40; ++tick) {
      recorded.scene.Tick();
      for (const auto& [type, outcome] : decided) answered.ads->Answer(type, outcome);
      decided.clear();
      answered.scene.Tick();
      ASSERT_EQ(recorded.ads->GetState(), answered.ads->GetState())
          << "fill " << static_cast<int>(fill) << ", tick " << tick;
      if (!isShowing && recorded.ads->IsRewardedVideoAvailable()) {
        isShowing = true;
        ASSERT_TRUE(recorded.ads->ShowAdsReward([&](bool ok) { paid = ok; }));
        ASSERT_TRUE(answered.ads->ShowAdsReward([](bool) {}));
      }
      // Closed well after the insurance would pay, the card's own end never reached.
      if (tick == 60 * 38 && recorded.isShown) {
        recorded.events.OnClosed();
        answered.events.OnClosed();
      }
    }
    auto saw = [&](AdOutcome o) { return std::count(seen.begin(), seen.end(), o) > 0; };
    EXPECT_TRUE(saw(AdOutcome::Requested));
    EXPECT_EQ(saw(AdOutcome::Loaded), fill != AdsFill::None);
    EXPECT_EQ(saw(AdOutcome::NoFill), fill == AdsFill::None);
    EXPECT_EQ(saw(AdOutcome::ShowFailed), fill == AdsFill::Fail);
    EXPECT_EQ(saw(AdOutcome::Paid), fill == AdsFill::Fill);
    EXPECT_EQ(paid, fill == AdsFill::None ? -1 : fill == AdsFill::Fill ? 1 : 0);
  }
}

// Set where a recording found it, an answered network keeps a download under way until its
// recorded end, however long, and drops the ones it had begun itself.
TEST(Ads, AnAnsweredNetworkSetToARecordedStateWaitsForTheRecordedEnds) {
  BareNetwork net(AdsFill::Fill, true);
  net.scene.Tick();
  EXPECT_EQ(net.ads->GetState().Banner, AdNetworkState::Load::Loading) << "asked at its start";
  AdNetworkState state;
  state.Banner = AdNetworkState::Load::Ready;
  state.IsBannerWanted = true;
  state.RewardedVideo = AdNetworkState::Load::Loading;
  net.ads->SetState(state);
  EXPECT_EQ(net.ads->GetState(), state);
  net.ads->Answer(AdsType::Banner, AdOutcome::NoFill);  // no download of its own left to end
  for (int i = 0; i < 60 * 30; ++i) net.scene.Tick();
  EXPECT_EQ(net.ads->GetState(), state);
  EXPECT_FALSE(net.ads->IsRewardedVideoAvailable());
  net.ads->Answer(AdsType::RewardedVideo, AdOutcome::Loaded);
  net.scene.Tick();
  EXPECT_TRUE(net.ads->IsRewardedVideoAvailable());
  EXPECT_EQ(net.ads->GetState().Banner, AdNetworkState::Load::Ready);
}

TEST(Ads, OutcomesReadBackFromTheirText) {
  for (int k = 0; k < 3; ++k)
    for (int o = 0; o < static_cast<int>(AdOutcome::NUM); ++o) {
      const auto type = static_cast<AdsType>(k);
      const auto outcome = static_cast<AdOutcome>(o);
      AdsType readType = AdsType::NUM;
      AdOutcome readOutcome = AdOutcome::NUM;
      ASSERT_TRUE(ParseAdOutcome(AdOutcomeText(type, outcome), readType, readOutcome));
      EXPECT_EQ(readType, type);
      EXPECT_EQ(readOutcome, outcome);
    }
  AdsType type;
  AdOutcome outcome;
  for (const char* bad :
       {"", "banner", "banner  loaded", "video loaded", "banner paid ", "none loaded"})
    EXPECT_FALSE(ParseAdOutcome(bad, type, outcome)) << bad;
}

}  // namespace
}  // namespace torvik::testing
