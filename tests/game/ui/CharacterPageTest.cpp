// Opening and equipping fighters, in the profile and on the fighter gallery: coins that fall
// short are refused and nothing is spent, the exact price leaves nothing, each video counts (and
// is saved) at once and the last one opens the fighter, a fighter waiting for its story level is
// not for sale, and only an open fighter can be equipped.
#include <gtest/gtest.h>

#include "PagesFixture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "game/profile/FighterShop.h"
#include "game/profile/GameData.h"
#include "game/ui/CharacterItemUi.h"
#include "game/ui/CharacterPage.h"
#include "game/ui/HomePage.h"
#include "game/ui/LevelPage.h"
#include "game/ui/MyScroll1.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/SelectCharacterItem.h"
#include "game/ui/SelectCharacterPage.h"
#include "game/ui/SelectCharacterUnlockPopup.h"
#include "game/ui/TournamentPage.h"
#include "game/ui/UiStyle.h"

namespace torvik::testing {
namespace {

struct Shop {
  Shop() : f(AdsFill::Fill, {}, false) {}
  GameData& p() { return *GameData::Instance; }
  CharacterInfor& fighter(int i) {
    return const_cast<CharacterInfor&>(p().CharacterInfors->Items[static_cast<std::size_t>(i)]);
  }
  // A locked fighter sold for `coins` and `videos`, waiting for no level.
  int LockedForSale(float coins, float videos) {
    const int i = static_cast<int>(p().CharacterInfors->Items.size()) - 1;
    fighter(i).CoinValue = coins;
    fighter(i).AdsValue = videos;
    fighter(i).LevelUnlock = 0;
    p().CharacterUnlock.Items[static_cast<std::size_t>(i)] = {};
    return i;
  }
  PagesFight f;
};

TEST(FighterShop, TooFewCoinsAreRefusedAndNothingIsSpentTheExactPriceLeavesNothing) {
  Shop s;
  const int i = s.LockedForSale(300, 0);
  GameData::SetTotalCoin(299);
  EXPECT_FALSE(FighterShop::BuyWithCoins(s.p(), i));
  EXPECT_EQ(GameData::TotalCoin(), 299);
  EXPECT_FALSE(s.p().CharacterUnlock.IsOpen(i));
  GameData::SetTotalCoin(300);
  EXPECT_TRUE(FighterShop::BuyWithCoins(s.p(), i));
  EXPECT_EQ(GameData::TotalCoin(), 0);
  EXPECT_TRUE(s.p().CharacterUnlock.IsOpen(i));
  GameData::SetTotalCoin(1000);
  EXPECT_FALSE(FighterShop::BuyWithCoins(s.p(), i)) << "an open fighter is not sold twice";
  EXPECT_EQ(GameData::TotalCoin(), 1000);
}

TEST(FighterShop, EachVideoCountsAtOnceAndTheLastOpensTheFighter) {
  Shop s;
  const int i = s.LockedForSale(0, 3);
  for (int watched = 1; watched <= 2; ++watched) {
    EXPECT_FALSE(FighterShop::CountVideo(s.p(), i));
    EXPECT_EQ(FighterShop::VideosWatched(s.p(), i), watched);
    // Saved: a fresh read of the store sees the count.
    CharacterUnlock stored;
    stored.Store = &s.f.h.Store();
    stored.Load(static_cast<int>(s.p().CharacterUnlock.Items.size()), true);
    EXPECT_EQ(stored.Items[static_cast<std::size_t>(i)].NumWatched, watched);
  }
  EXPECT_TRUE(FighterShop::CountVideo(s.p(), i));
  EXPECT_TRUE(s.p().CharacterUnlock.IsOpen(i));
}

TEST(FighterShop, AFighterWaitingForItsLevelIsNotForSaleUntilTheLevelAfterItIsOpen) {
  Shop s;
  const int i = s.LockedForSale(10, 1);
  s.fighter(i).LevelUnlock = 5;
  GameData::MaxLevel = 5;
  GameData::SetTotalCoin(100);
  EXPECT_EQ(FighterShop::OfferFor(s.p(), i), FighterShop::Offer::NeedsLevel);
  EXPECT_FALSE(FighterShop::BuyWithCoins(s.p(), i));
  EXPECT_FALSE(FighterShop::CountVideo(s.p(), i));
  EXPECT_EQ(GameData::TotalCoin(), 100);
  GameData::MaxLevel = 6;
  EXPECT_EQ(FighterShop::OfferFor(s.p(), i), FighterShop::Offer::ForSale);
}

TEST(FighterShop, OnlyAnOpenFighterCanBeEquipped) {
  Shop s;
  const int i = s.LockedForSale(10, 0);
  const int before = s.p().CurPlayerIndex();
  EXPECT_FALSE(FighterShop::Equip(s.p(), i));
  EXPECT_EQ(s.p().CurPlayerIndex(), before);
  s.p().CharacterUnlock.Unlock(i);
  EXPECT_TRUE(FighterShop::Equip(s.p(), i));
  EXPECT_EQ(s.p().CurPlayerIndex(), i);
}

TEST(CharacterPage, ALockedFighterOffersItsPriceAndNoEquipAndBuyingItLetsItBeEquipped) {
  Shop s;
  const int i = s.LockedForSale(50, 2);
  GameData::SetTotalCoin(20);
  CharacterPage& page = *s.f.ui().CharacterPage;
  s.f.ui().HomePage->Show();
  ASSERT_TRUE(s.f.h.Tap("ButtonCharacter"));
  ASSERT_TRUE(page.IsShown());
  EXPECT_EQ(page.CurIndex(), s.p().CurPlayerIndex()) << "opens on the fighter in use";
  page.ViewInfor(i);
  EXPECT_FALSE(page.ButtonEquip->IsActive()) << "a locked fighter cannot be equipped";
  EXPECT_TRUE(page.objButtonUnlockByCoin->IsActive());
  EXPECT_EQ(page.txtCoinValue->String(), "50");
  EXPECT_EQ(page.txtRewardValue->String(), "0/2");
  ASSERT_TRUE(s.f.h.Tap("ButtonUnlockByCoin"));
  EXPECT_EQ(s.f.ui().NotifyManager->TxtContent->String(), "Not enough coin!");
  EXPECT_EQ(GameData::TotalCoin(), 20);
  GameData::SetTotalCoin(50);
  ASSERT_TRUE(s.f.h.Tap("ButtonUnlockByCoin"));
  EXPECT_TRUE(s.p().CharacterUnlock.IsOpen(i));
  EXPECT_TRUE(page.ButtonEquip->IsActive());
  EXPECT_FALSE(page.objButtonUnlockByCoin->IsActive());
  ASSERT_TRUE(s.f.h.Tap("ButtonEquip"));
  EXPECT_EQ(s.p().CurPlayerIndex(), i);
  EXPECT_EQ(UiStyle::LabelOf(*page.ButtonEquip)->String(), "EQUIPPED");
  s.f.h.Press("Back");
  s.f.h.Tick(2);
  EXPECT_TRUE(s.f.ui().HomePage->IsShown());
}

TEST(CharacterPage, AVideoCountsOnlyWhenWatchedToTheEnd) {
  Shop s;
  const int i = s.LockedForSale(0, 2);
  CharacterPage& page = *s.f.ui().CharacterPage;
  page.Show();
  page.ViewInfor(i);
  ASSERT_TRUE(s.f.RunUntilRewardReady());
  ASSERT_TRUE(s.f.h.Tap("ButtonUnlockByReward"));
  s.f.h.Tick();
  s.f.h.Tap("ButtonCloseAd");  // closed at once: skipped, no reward
  s.f.h.Tick(2);
  EXPECT_EQ(FighterShop::VideosWatched(s.p(), i), 0);
  ASSERT_TRUE(s.f.RunUntilRewardReady());
  ASSERT_TRUE(s.f.h.Tap("ButtonUnlockByReward"));
  s.f.h.RunSeconds(AdCardPage::kVideoSeconds + 0.2);
  ASSERT_TRUE(s.f.h.Tap("ButtonCloseAd"));
  s.f.h.Tick(2);
  EXPECT_EQ(FighterShop::VideosWatched(s.p(), i), 1);
  EXPECT_EQ(page.txtRewardValue->String(), "1/2");
}

}  // namespace
}  // namespace torvik::testing

namespace torvik::testing {
namespace {

// The story's trial: only a video watched to its end grants it, it lasts one fight, and leaving
// that fight (or choosing an own fighter) ends it.
TEST(Trial, OnlyAWatchedVideoGrantsOneFightWithTheFighterAndLeavingEndsIt) {
  Shop s;
  const int i = s.LockedForSale(500, 0);
  const int own = s.p().CurPlayerIndex();
  SelectCharacterPage& page = *s.f.ui().SelectCharacterPage;
  SelectCharacterUnlockPopup& offer = *s.f.ui().SelectCharacterUnlockPopup;
  page.ShowFor(GameMode::StoryMode);
  s.f.h.Tick();
  ASSERT_TRUE(s.f.h.Tap(page.Items[static_cast<std::size_t>(i)]->Name));
  ASSERT_TRUE(offer.IsShown());
  ASSERT_TRUE(offer.BtnTry->IsActive());
  EXPECT_EQ(page.CurCharacterItem->Index, own) << "a locked fighter does not fight unpaid";

  // Skipped: no trial.
  ASSERT_TRUE(s.f.RunUntilRewardReady());
  ASSERT_TRUE(s.f.h.Tap("ButtonTry"));
  s.f.h.Tick();
  s.f.h.Tap("ButtonCloseAd");
  s.f.h.Tick(2);
  EXPECT_FALSE(GameController::IsTrial);
  EXPECT_TRUE(offer.IsShown());

  // Watched: the tried fighter is the chosen one and fights; the profile keeps its own.
  ASSERT_TRUE(s.f.RunUntilRewardReady());
  ASSERT_TRUE(s.f.h.Tap("ButtonTry"));
  s.f.h.RunSeconds(AdCardPage::kVideoSeconds + 0.2);
  ASSERT_TRUE(s.f.h.Tap("ButtonCloseAd"));
  s.f.h.Tick(2);
  EXPECT_FALSE(offer.IsShown());
  EXPECT_EQ(page.CurCharacterItem->Index, i);
  ASSERT_TRUE(s.f.h.Tap("ButtonFight"));
  ASSERT_TRUE(s.f.RunUntilPlaying());
  EXPECT_TRUE(GameController::IsTrial);
  EXPECT_EQ(s.f.gc().FightingIndex(), i);
  EXPECT_EQ(s.p().CurPlayerIndex(), own);
  EXPECT_FALSE(s.p().CharacterUnlock.IsOpen(i));

  // Pause, menu: the trial is over and the next fight is the player's own.
  ASSERT_TRUE(s.f.RunThroughAds([&] { return !s.f.ui().AdCards->IsAdCardShown(); }, 6));
  s.f.popup().ShowPause();
  ASSERT_TRUE(s.f.h.Tap("ButtonMenu"));
  ASSERT_TRUE(s.f.RunThroughAds([&] { return s.f.ui().LevelPage->IsShown(); }, 6));
  EXPECT_FALSE(GameController::IsTrial);
  s.f.ui().StartStoryLevel(0);
  ASSERT_TRUE(s.f.RunUntilPlaying());
  EXPECT_EQ(s.f.gc().FightingIndex(), own);
}

TEST(Trial, WithNoVideoTheTryButtonSaysSoAndChoosingAnOwnFighterClearsATrial) {
  PagesFight f(AdsFill::None, {}, false);
  SelectCharacterPage& page = *f.ui().SelectCharacterPage;
  GameData& p = *GameData::Instance;
  const int locked = static_cast<int>(p.CharacterInfors->Items.size()) - 1;
  p.CharacterUnlock.Items[static_cast<std::size_t>(locked)] = {};
  page.ShowFor(GameMode::StoryMode);
  page.OnItemClick(*page.Items[static_cast<std::size_t>(locked)]);
  ASSERT_TRUE(f.h.Tap("ButtonTry"));
  EXPECT_EQ(f.ui().NotifyManager->TxtContent->String(), "Ads are not available!");
  EXPECT_FALSE(GameController::IsTrial);
  ASSERT_TRUE(f.h.Tap("ButtonBack"));  // closes the offer, back on the list
  EXPECT_TRUE(page.IsShown());
  GameController::IsTrial = true;  // a trial left over from elsewhere
  page.OnItemClick(*page.Items[static_cast<std::size_t>(p.CurPlayerIndex())]);
  ASSERT_TRUE(f.h.Tap("ButtonFight"));
  EXPECT_FALSE(GameController::IsTrial);
  ASSERT_TRUE(f.RunUntilPlaying());
  EXPECT_EQ(f.gc().FightingIndex(), p.CurPlayerIndex());
}

// The step before a fight: open fighters lead the list (the one just bought on top), padlocks
// show only in the story, the main button says where it goes, and in the tournament the chosen
// fighter is the bracket's.
TEST(SelectCharacterPage, OpenFightersLeadLocksShowInTheStoryAndTheMainButtonGoesOnByMode) {
  Shop s;
  const int i = s.LockedForSale(50, 0);
  SelectCharacterPage& page = *s.f.ui().SelectCharacterPage;
  page.ShowFor(GameMode::StoryMode);
  s.f.h.Tick();
  const auto& order = page.Order();
  bool isPastOpen = false;
  for (const SelectCharacterItem* item : order) {
    EXPECT_FALSE(isPastOpen && item->IsOpen()) << item->Name << " below a locked fighter";
    isPastOpen = isPastOpen || !item->IsOpen();
    EXPECT_EQ(item->Lock->IsActive(), !item->IsOpen()) << "padlocks in the story";
  }
  EXPECT_EQ(page.TxtButton->String(), "FIGHTER");

  GameData::SetTotalCoin(50);
  page.OnItemClick(*page.Items[static_cast<std::size_t>(i)]);
  ASSERT_TRUE(s.f.h.Tap("ButtonUnlockByCoin"));
  EXPECT_TRUE(s.p().CharacterUnlock.IsOpen(i));
  EXPECT_EQ(GameData::TotalCoin(), 0);
  EXPECT_EQ(order.front()->Index, i) << "the fighter just opened tops the list";
  EXPECT_EQ(page.CurCharacterItem->Index, i);
  EXPECT_EQ(s.p().CurPlayerIndex(), i);
  EXPECT_FALSE(s.f.ui().SelectCharacterUnlockPopup->IsShown());

  page.Hide();
  page.ShowFor(GameMode::Venus);
  s.f.h.Tick();
  EXPECT_EQ(page.TxtButton->String(), "JOUN");
  for (const SelectCharacterItem* item : order) EXPECT_FALSE(item->Lock->IsActive());

  page.Hide();
  page.ShowFor(GameMode::Tournament);
  s.f.h.Tick();
  page.OnItemClick(*page.Items[0]);
  EXPECT_EQ(s.p().TournamentUnlock.CurPlayerIndex, 0);
  EXPECT_EQ(s.p().CurTourPlayerIndex, 0);
  ASSERT_TRUE(s.f.h.Tap("ButtonFight"));
  EXPECT_TRUE(s.f.ui().TournamentPage->IsShown()) << "the tournament goes on to its bracket";
  EXPECT_FALSE(page.IsShown());
}

// The keys and the stick walk the list (it follows the focused row) and pick a fighter.
TEST(SelectCharacterPage, TheKeysWalkTheListAndTheListFollows) {
  Shop s;
  SelectCharacterPage& page = *s.f.ui().SelectCharacterPage;
  page.ShowFor(GameMode::Venus);
  s.f.h.Tick(2);
  page.Focus(page.Order().front());
  for (int i = 0; i < 9; ++i) {
    page.MoveFocus({0, 1});
    s.f.h.Tick();
  }
  auto* focused = dynamic_cast<SelectCharacterItem*>(page.Focused());
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused, page.Order()[9]);
  const eng::UiRect& view = page.Scroll->Rect();
  EXPECT_GT(page.Scroll->Offset().y, 0);
  EXPECT_GE(focused->Rect().Y, view.Y - 1);
  EXPECT_LE(focused->Rect().Y + focused->Rect().H, view.Y + view.H + 1) << "the row is in view";
  ASSERT_TRUE(page.PressFocused());
  if (focused->IsOpen()) {
    EXPECT_EQ(page.CurCharacterItem, focused);
  } else {
    EXPECT_TRUE(s.f.ui().SelectCharacterUnlockPopup->IsShown()) << "a locked one offers itself";
  }
}

// Drags on the gallery's carousel, in reference pixels, from its centre.
void Drag(PagesFight& f, float dx, int steps = 10) {
  eng::UiCanvas& canvas = *f.ui().Canvas;
  const eng::Vec2 from = f.ui().CharacterPage->Carousel->Rect().Center();
  canvas.PointerDown(1, canvas.ReferenceToView(from));
  for (int k = 1; k <= steps; ++k) {
    canvas.PointerMove(1, canvas.ReferenceToView({from.x + dx * k / steps, from.y}));
    f.h.Tick();
  }
  canvas.PointerUp(1);
  f.h.RunSeconds(1.2);
}

TEST(CharacterPage, TheCarouselStepsByDragsAndFlicksRestsOnAFighterAndStopsAtTheEnds) {
  Shop s;
  CharacterPage& page = *s.f.ui().CharacterPage;
  s.p().SetCurPlayerIndex(0);
  page.Show();
  s.f.h.Tick(2);
  MyScroll1& row = *page.Carousel;
  const int last = static_cast<int>(page.Items.size()) - 1;
  EXPECT_EQ(page.CurIndex(), 0);
  Drag(s.f, 40);
  EXPECT_EQ(page.CurIndex(), 0) << "short of half an item nothing moves";
  Drag(s.f, 60);
  EXPECT_EQ(page.CurIndex(), 0) << "never past the first";
  Drag(s.f, -70);
  EXPECT_EQ(page.CurIndex(), 1) << "a drag to the left brings the next";
  EXPECT_FALSE(row.IsMoving());
  EXPECT_NEAR(row.OffsetOf(1), 0, 1e-3) << "at rest in the centre";
  EXPECT_FLOAT_EQ(page.Items[1]->CurScale(), 1);
  EXPECT_LT(page.Items[0]->CurScale(), page.Items[1]->CurScale()) << "neighbours are smaller";
  EXPECT_FLOAT_EQ(page.Items[static_cast<std::size_t>(std::min(last, 5))]->CurScale(), 0.3f);
  Drag(s.f, 70);
  EXPECT_EQ(page.CurIndex(), 0) << "to the right, the previous";
  Drag(s.f, -240, 2);  // a quick throw
  EXPECT_GE(page.CurIndex(), 2) << "a flick carries on";
  // The keys' buttons and a tap on a neighbour move it too, one item at a time.
  const int before = page.CurIndex();
  ASSERT_TRUE(s.f.h.Tap("ButtonNextFighter"));
  s.f.h.RunSeconds(1.2);
  EXPECT_EQ(page.CurIndex(), before + 1);
  page.ViewInfor(last);
  s.f.h.RunSeconds(3);
  ASSERT_TRUE(s.f.h.Tap("ButtonNextFighter"));
  s.f.h.RunSeconds(1.2);
  EXPECT_EQ(page.CurIndex(), last) << "never past the last";
}

}  // namespace
}  // namespace torvik::testing
