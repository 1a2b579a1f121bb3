/*
 * Builds the widgets of the locked-fighter offer once, in the constructor, then refills them for
 * whichever fighter is opened. ShowPopup stores the catalogue index, and UpdateOffer derives
 * texts, visible buttons and focus from that index and the current profile. The popup reads the
 * profile but does not change it: the unlock and try buttons hand their clicks to the selection
 * page. OnUpdate runs a countdown that keeps the fighter showing moves.
 */
#include "game/ui/SelectCharacterUnlockPopup.h"

#include <string>

#include "engine/platform/Random.h"
#include "engine/ui/SkeletonImage.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/profile/FighterShop.h"
#include "game/profile/GameData.h"
#include "game/ui/FighterFigure.h"
#include "game/ui/SelectCharacterPage.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
constexpr float kShowOffEvery = 2.4f;  // seconds between two show-off moves
}  // namespace

SelectCharacterUnlockPopup::SelectCharacterUnlockPopup(UiManager& ui, SelectCharacterPage& page)
    : PageBase("SelectCharacterUnlockPopup"), _ui(ui), _page(page) {
  UseEscToBack = true;
  UiStyle::Dimmer(*this);
  UiStyle::Panel(*this, {0.5f, 0.5f}, {0, 20}, {1300, 860});
  TxtName =
      &UiStyle::Title(*this, "", {0.5f, 0.5f}, {0, -340}, {1000, 120}, 96, Color::Hex(0xFFD23A));
  Figure = FighterFigure::Make(*this, ui, {0.5f, 0.5f}, {-300, 60}, 620, 250);
  if (Figure) {
    // A tap on the fighter shows another move.
    auto& tapArea = Add<eng::Button>();
    tapArea.Name = "ButtonFigure";
    tapArea.Place({0.5f, 0.5f}, {-300, 60}, {440, 560});
    tapArea.OnClick.Add([this] { OnFigureClick(); });
    SkipFocus(tapArea);
  }
  // This text overlaps the coin button's area (y -110 to 30 against -180 to -40). That works
  // because UpdateOffer shows them for different offers, NeedsLevel and ForSale, so they are never
  // visible together.
  TxtRequireLevel =
      &UiStyle::Title(*this, "", {0.5f, 0.5f}, {300, -40}, {620, 140}, 64, Color::Hex(0xFF8A7A));
  BtnCoinUnlock =
      &UiStyle::BigButton(*this, "ButtonUnlockByCoin", "0", {0.5f, 0.5f}, {300, -110}, {480, 140},
                          ButtonTone::Primary, static_cast<int>(IconKind::Coin));
  BtnCoinUnlock->OnClick.Add([this] { _page.ButtonUnlockByCoinClick(); });
  TxtCoin = UiStyle::LabelOf(*BtnCoinUnlock);
  BtnAdsUnlock =
      &UiStyle::BigButton(*this, "ButtonUnlockByReward", "0/0", {0.5f, 0.5f}, {300, 50}, {480, 140},
                          ButtonTone::Reward, static_cast<int>(IconKind::Video));
  BtnAdsUnlock->OnClick.Add([this] { _page.ButtonUnlockByAdsClick(); });
  TxtAds = UiStyle::LabelOf(*BtnAdsUnlock);
  BtnTry =
      &UiStyle::BigButton(*this, "ButtonTry", "TRY ONE FIGHT", {0.5f, 0.5f}, {300, 240}, {480, 120},
                          ButtonTone::Secondary, static_cast<int>(IconKind::Video));
  BtnTry->OnClick.Add([this] { _page.ButtonTryClick(); });
  UiStyle::RoundButton(*this, "ButtonBack", IconKind::Close, {0.5f, 0.5f}, {600, -380}, 110,
                       ButtonTone::Danger);
  WireBackButton();
}

// An index without a fighter returns before anything changes, so the previous fighter and
// visibility stay. _index must be set before UpdateOffer, which reads it.
void SelectCharacterUnlockPopup::ShowPopup(int index) {
  const CharacterInfor* f = FighterShop::FighterAt(index);
  if (!f) return;
  _index = index;
  comboIndex = eng::Random::Global().Range(0, 4);
  TxtName->SetText(UiStyle::Upper(f->Name));
  if (Figure) FighterFigure::Dress(*Figure, *f);
  PageBase::Show();
  // Also refills the countdown, so time left over from an earlier opening cannot trigger a second
  // move at once.
  RunAnim();
  UpdateOffer();
}

void SelectCharacterUnlockPopup::UpdateOffer() {
  const GameData* p = GameData::Instance;
  const CharacterInfor* f = FighterShop::FighterAt(_index);
  if (!p || !f) return;
  const FighterShop::Offer offer = FighterShop::OfferFor(*p, _index);
  const bool isForSale = offer == FighterShop::Offer::ForSale;
  const int price = FighterShop::Price(*p, _index);
  const int videos = FighterShop::VideosNeeded(*p, _index);
  // A price or video count of 0 hides that way of paying: price 500 with 0 videos leaves just the
  // coin button.
  BtnCoinUnlock->SetActive(isForSale && price > 0);
  BtnAdsUnlock->SetActive(isForSale && videos > 0);
  TxtCoin->SetText(std::to_string(price));
  TxtAds->SetText(std::to_string(FighterShop::VideosWatched(*p, _index)) + "/" +
                  std::to_string(videos));
  // The level a fighter waits for is only told, never a way to open it for free.
  TxtRequireLevel->SetActive(offer == FighterShop::Offer::NeedsLevel);
  TxtRequireLevel->SetText("REQUIRE LEVEL " + std::to_string(f->LevelUnlock));
  const GameController* gc = _ui.Controller;
  // Offered for a fighter still waiting for a level as well as for one on sale, but in story mode
  // alone.
  BtnTry->SetActive(offer != FighterShop::Offer::Open && gc && gc->GameMode == GameMode::StoryMode);
  // The first visible button in the order coins, videos, try; null when all three are hidden.
  DefaultFocus = BtnCoinUnlock->IsActive()  ? BtnCoinUnlock
                 : BtnAdsUnlock->IsActive() ? BtnAdsUnlock
                 : BtnTry->IsActive()       ? BtnTry
                                            : nullptr;
  // A refresh can hide the button that holds the focus, so the focus is dropped rather than left
  // on an inactive button.
  if (Focused() && !Focused()->IsActive()) Focus(nullptr);
}

// Timer and taps both come through here, so a tap also buys a full 2.4 seconds before the next
// automatic move.
void SelectCharacterUnlockPopup::RunAnim() {
  if (Figure) FighterFigure::PlayAnyFightersMove(*Figure, comboIndex);
  _idleFor = kShowOffEvery;
}

void SelectCharacterUnlockPopup::ButtonBackClick() { Hide(); }

void SelectCharacterUnlockPopup::OnUpdate(float dt) {
  PageBase::OnUpdate(dt);
  _idleFor -= dt;
  if (_idleFor <= 0) RunAnim();
}

}  // namespace torvik
