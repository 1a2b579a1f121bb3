/*
 * Keeps two positions in agreement: _index, the fighter whose details are shown, and the
 * carousel's own index. The arrow buttons go through ViewInfor, which updates the details and then
 * moves the carousel. A drag comes back through OnChange to UpdateItemSizes, which updates the
 * details but does not move the carousel, so the two paths do not chase each other. Both meet in
 * ShowDetails, which asks FighterShop for the offer and picks the controls to show. The items are
 * built on the first Show, and a coin purchase or an equip ends in ShowDetails so that the page
 * rereads the profile.
 */
#include "game/ui/CharacterPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "game/core/GameController.h"
#include "game/profile/FighterShop.h"
#include "game/profile/GameData.h"
#include "game/services/AdsManager.h"
#include "game/services/SoundController.h"
#include "game/services/TrackingManager.h"
#include "game/ui/CharacterItemUi.h"
#include "game/ui/FighterStats.h"
#include "game/ui/HomePage.h"
#include "game/ui/MyScroll1.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
using eng::Vec2;

constexpr float kPanelX = 0.78f;  // the right-hand panel's centre, as a fraction of the width
constexpr float kFigureX = 0.3f;  // the carousel's centre
constexpr float kCarouselTop = 290, kCarouselBottom = 50;

}  // namespace

CharacterPage::CharacterPage(UiManager& ui) : PageBase("CharacterPage"), _ui(ui) {
  UseEscToBack = true;
  IsRaycastTarget = true;
  UiStyle::Title(*this, "FIGHTERS", {kFigureX, 0}, {0, 75}, {1000, 130}, 96);
  UiStyle::RoundButton(*this, "ButtonBack", IconKind::Back, {0, 0}, {90, 75}, 110);
  mTxtCharacterName =
      &UiStyle::Title(*this, "", {kFigureX, 0}, {0, 215}, {900, 110}, 90, Color::Hex(0xFFD23A));
  Carousel = &Add<MyScroll1>();
  // The left part of the screen below the name, the fighters' feet near its bottom.
  Carousel->AnchorMin = {0, 0};
  // Anchoring from 0 to twice kFigureX (0.6) puts the carousel's middle at 0.3 of the width, under
  // the fighter's name.
  Carousel->AnchorMax = {kFigureX * 2, 1};
  Carousel->Pivot = {0.5f, 0.5f};
  Carousel->SizeDelta = {0, -(kCarouselTop + kCarouselBottom)};
  // Shifts the centre by half the difference of the margins, so that each edge gets its own
  // margin. On a 1080-high page the height is 1080 - 340 = 740 and the centre 540 + 120 = 660,
  // which spans 290 to 1030.
  Carousel->Position = {0, (kCarouselTop - kCarouselBottom) / 2};
  Carousel->OnChange.Add([this] { UpdateItemSizes(); });
  auto& prev = UiStyle::RoundButton(*this, "ButtonPrevFighter", IconKind::Back, {kFigureX, 0.6f},
                                    {-520, 0}, 120, ButtonTone::Secondary);
  prev.OnClick.Add([this] { Step(-1); });
  auto& next = UiStyle::RoundButton(*this, "ButtonNextFighter", IconKind::Play, {kFigureX, 0.6f},
                                    {520, 0}, 120, ButtonTone::Secondary);
  next.OnClick.Add([this] { Step(1); });

  UiStyle::Panel(*this, {kPanelX, 0.5f}, {0, 60}, {700, 760});
  ButtonEquip = &UiStyle::BigButton(*this, "ButtonEquip", "EQUIP", {kPanelX, 0.5f}, {0, 250},
                                    {560, 140}, ButtonTone::Primary);
  ButtonEquip->OnClick.Add([this] { ButtonEquitCharacterClick(); });
  // The two buy buttons are 280 wide at -150 and 150, which leaves a gap of 20 between them.
  // ShowDetails moves one to the middle when the other is not offered.
  objButtonUnlockByCoin =
      &UiStyle::BigButton(*this, "ButtonUnlockByCoin", "0", {kPanelX, 0.5f}, {-150, 250},
                          {280, 140}, ButtonTone::Primary, static_cast<int>(IconKind::Coin));
  objButtonUnlockByCoin->OnClick.Add([this] { ButtonUnlockByCoinClick(); });
  txtCoinValue = UiStyle::LabelOf(*objButtonUnlockByCoin);
  objButtonUnlockByReward =
      &UiStyle::BigButton(*this, "ButtonUnlockByReward", "0/0", {kPanelX, 0.5f}, {150, 250},
                          {280, 140}, ButtonTone::Reward, static_cast<int>(IconKind::Video));
  objButtonUnlockByReward->OnClick.Add([this] { ButtonUnlockByAdsClick(); });
  txtRewardValue = UiStyle::LabelOf(*objButtonUnlockByReward);
  TxtRequireLevel =
      &UiStyle::Title(*this, "", {kPanelX, 0.5f}, {0, 250}, {640, 140}, 64, Color::Hex(0xFF8A7A));
  for (eng::Button* b : {ButtonEquip, objButtonUnlockByCoin, objButtonUnlockByReward, &prev, &next})
    UiStyle::TraceClicks(*b);
  WireBackButton();
}

// Stays 0 when Init found no profile or catalogue. Step and ShowDetails test for that before
// clamping, because std::clamp needs its upper bound, n - 1, not to be below 0.
int CharacterPage::Count() const { return static_cast<int>(Items.size()); }

void CharacterPage::Init() {
  _isInited = true;
  const GameData* p = GameData::Instance;
  if (!p || !p->CharacterInfors) return;
  const auto& fighters = p->CharacterInfors->Items;
  // Adds one item per catalogue entry in catalogue order, so an index into Items is also the
  // fighter's index in the profile and the shop.
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    auto& item = Carousel->Container().Add<CharacterItemUi>(_ui);
    item.SetInfor(fighters[i], static_cast<int>(i));
    // Capturing the reference item by reference reaches the widget itself, not a loop variable, so
    // the handler still works after the loop has moved on.
    item.OnClick.Add([this, &item] { OnCharacterItemUiClick(item); });
    // The carousel's items are for pointers; the keys step with the arrow buttons.
    SkipFocus(item);
    Items.push_back(&item);
  }
  Carousel->InitItem();
}

void CharacterPage::Show() {
  // Noted before Init, which sets _isInited. On the first showing SetInfor has just read the
  // locks, so the refresh below would be wasted work.
  const bool isFirst = !_isInited;
  if (!_isInited) Init();
  if (!isFirst && IsNeedUpdate) UpdateState();
  IsNeedUpdate = false;
  const GameData* p = GameData::Instance;
  const int current = p ? p->CurPlayerIndex() : 0;
  ViewInfor(current);
  // Opens at rest on the fighter in use.
  if (Carousel && current >= 0 && current < Count()) {
    // Moving the container left by one spacing per fighter centres the current one: fighter 3
    // needs -3 spacings. RealIndex and CurWeaponIndex are set to the same fighter before
    // UpdateItemSizes, so that call resizes the items and returns early, with no vibration or snap
    // sound on opening.
    Carousel->Container().Position.x = -Carousel->Spacing * static_cast<float>(current);
    Carousel->RealIndex = current;
    CurWeaponIndex = current;
    UpdateItemSizes();
  }
  PageBase::Show();
  _ui.ShowCoinBar();
  DefaultFocus = ButtonEquip->IsActive() ? ButtonEquip : objButtonUnlockByCoin;
}

void CharacterPage::ButtonBackClick() {
  Hide();
  // Set before the home page is shown, so that the request to refresh is already there when its
  // Show runs.
  HomePage::IsNeedUpdate = true;
  if (_ui.HomePage) _ui.HomePage->Show();
}

void CharacterPage::Step(int direction) {
  const int n = Count();
  if (n <= 0) return;
  // Clamping makes a step past either end ask for the same fighter again: with 5 fighters, a step
  // right from 4 gives 5, which becomes 4.
  ViewInfor(std::clamp(_index + direction, 0, n - 1));
}

void CharacterPage::UpdateState() {
  // The items' locks are reread first, then the panel for the fighter shown; Show may then move on
  // to the equipped fighter through ViewInfor.
  for (CharacterItemUi* item : Items) item->UpdateLock();
  ShowDetails(_index);
}

void CharacterPage::ViewInfor(int index) {
  ShowDetails(index);
  // Compares with _index rather than the argument, because ShowDetails may have clamped it. The
  // carousel is left alone if it is already heading for or resting on that fighter.
  if (Carousel && Carousel->CurIndex != _index) Carousel->FocusIndex(_index);
}

void CharacterPage::OnCharacterItemUiClick(CharacterItemUi& item) {
  // The fighter in the centre is the one shown; a tap on another brings it there.
  if (Carousel && item.Index != Carousel->CurIndex) {
    // The details are not touched here: they follow from UpdateItemSizes once the carousel reports
    // the new fighter as its RealIndex.
    Carousel->FocusIndex(item.Index);
    return;
  }
  ShowDetails(item.Index);
}

void CharacterPage::UpdateItemSizes() {
  if (!Carousel) return;
  for (std::size_t i = 0; i < Items.size(); ++i)
    Items[i]->UpdateRectFollowAnchorPosition(Carousel->OffsetOf(static_cast<int>(i)));
  const int real = Carousel->RealIndex;
  // OnChange can fire many times during one drag. This check lets the sound and the new details
  // through once per change of centre fighter, and drops positions that lie outside the row.
  if (real == CurWeaponIndex || real < 0 || real >= Count()) return;
  // A new fighter comes to the centre: a tick under the finger and a click in the ear.
  if (CurWeaponIndex != -1 && _ui.Controller) _ui.Controller->VibrationDevice();
  CurWeaponIndex = real;
  if (_ui.Sound) _ui.Sound->PlaySlot("ScrollSnap");
  ShowDetails(real);
}

// Shows a fighter's details without moving the carousel, which makes it usable from the carousel's
// own OnChange. Out-of-range indices are clamped, and nothing changes when there are no items or
// no profile.
void CharacterPage::ShowDetails(int index) {
  const int n = Count();
  GameData* p = GameData::Instance;
  if (n <= 0 || !p) return;
  _index = std::clamp(index, 0, n - 1);
  CharacterItemUi* item = Items[static_cast<std::size_t>(_index)];
  // Only the previous item's glow needs clearing, since this is the one place in the page that
  // lights one.
  if (mCurrentCharacterItemUi && mCurrentCharacterItemUi != item)
    mCurrentCharacterItemUi->SelectObj->SetActive(false);
  mCurrentCharacterItemUi = item;
  item->SelectObj->SetActive(true);
  // Relies on Items following the catalogue's order, so that the clamped index names the same
  // fighter in both.
  const CharacterInfor& f = *FighterShop::FighterAt(_index);
  mTxtCharacterName->SetText(UiStyle::Upper(f.Name));
  // Equip only an open fighter; a locked one shows how it opens, or the level it waits for.
  const FighterShop::Offer offer = FighterShop::OfferFor(*p, _index);
  const bool isOpen = offer == FighterShop::Offer::Open;
  ButtonEquip->SetActive(isOpen);
  const bool isEquipped = isOpen && p->CurPlayerIndex() == _index;
  // The equipped fighter keeps a visible button that cannot be pressed, which tells the player its
  // state.
  ButtonEquip->IsInteractable = !isEquipped;
  if (eng::Text* label = UiStyle::LabelOf(*ButtonEquip))
    label->SetText(isEquipped ? "EQUIPPED" : "EQUIP");
  const bool isForSale = offer == FighterShop::Offer::ForSale;
  const int price = FighterShop::Price(*p, _index);
  const int videos = FighterShop::VideosNeeded(*p, _index);
  objButtonUnlockByCoin->SetActive(isForSale && price > 0);
  objButtonUnlockByReward->SetActive(isForSale && videos > 0);
  // A fighter sold only one way gets the whole width.
  objButtonUnlockByCoin->Position = {videos > 0 ? -150.f : 0.f, 250};
  objButtonUnlockByReward->Position = {price > 0 ? 150.f : 0.f, 250};
  txtCoinValue->SetText(std::to_string(price));
  txtRewardValue->SetText(std::to_string(FighterShop::VideosWatched(*p, _index)) + "/" +
                          std::to_string(videos));
  TxtRequireLevel->SetActive(offer == FighterShop::Offer::NeedsLevel);
  TxtRequireLevel->SetText("REQUIRE LEVEL " + std::to_string(f.LevelUnlock));
  if (Focused() && !Focused()->IsActive()) Focus(isOpen ? ButtonEquip : objButtonUnlockByCoin);
}

void CharacterPage::ButtonUnlockByCoinClick() {
  GameData* p = GameData::Instance;
  if (!p) return;
  if (!FighterShop::BuyWithCoins(*p, _index)) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowNotify("Not enough coin!");
    return;
  }
  AfterUnlock();
}

void CharacterPage::ButtonUnlockByAdsClick() {
  // A missing ads service is treated like having no video ready.
  if (!_ui.Ads || !_ui.Ads->IsRewardAvailable()) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowAdsAreNotAvailable();
    return;
  }
  // Copied by value because the gallery may show another fighter by the time the video ends. The
  // video is still counted for the fighter it was started for, and the details are redrawn only if
  // that one is still shown.
  const int index = _index;
  _ui.Ads->ShowRewardVideo([this, index](bool isRewarded) {
    GameData* p = GameData::Instance;
    const CharacterInfor* f = FighterShop::FighterAt(index);
    if (!isRewarded || !p || !f) return;
    if (_ui.Tracking) {
      _ui.Tracking->TrackEvent("WatchVideo", "UnlockCharacter_" + f->Name, "1");
      _ui.Tracking->TrackEvent("watch_video", "unlock_character", "1");
    }
    const bool isOpened = FighterShop::CountVideo(*p, index);
    if (index != _index) return;
    if (isOpened)
      AfterUnlock();
    else
      ShowDetails(_index);
  });
}

void CharacterPage::AfterUnlock() {
  const CharacterInfor* f = FighterShop::FighterAt(_index);
  if (!f) return;
  if (_ui.Tracking) _ui.Tracking->TrackEvent("BuyCharacter", "Character", f->Name);
  if (_ui.NotifyManager) _ui.NotifyManager->ShowNotify("You got " + f->Name + "!");
  // The item's lock is refreshed before the details, and ShowDetails activates the equip button
  // before it receives the focus.
  Items[static_cast<std::size_t>(_index)]->UpdateLock();
  ShowDetails(_index);
  Focus(ButtonEquip);
}

void CharacterPage::ButtonEquitCharacterClick() {
  GameData* p = GameData::Instance;
  // A refused equip leaves the page and the home page's flag untouched.
  if (!p || !FighterShop::Equip(*p, _index)) return;
  HomePage::IsNeedUpdate = true;
  if (_ui.NotifyManager) _ui.NotifyManager->ShowNotify("Equip Done!");
  ShowDetails(_index);
}

void CharacterPage::OnDraw(eng::UiPainter& painter) {
  const eng::UiRect& r = Rect();
  // Sizes are written for a page 1080 high and scaled by its real height: at 720 the factor is
  // 2/3, so the stage's radius of 260 becomes about 173.
  const float s = r.H / 1080;
  painter.FillRect(
      r, eng::UiPaint::Vertical(Color::Hex(0x3A2458), Color::Hex(0x0D0A1A), r.Y, r.Y + r.H));
  // The spotlight and the stage the fighter stands on.
  const Vec2 stage{r.X + r.W * kFigureX, r.Y + r.H * 0.9f};
  painter.Glow({stage.x, r.Y + r.H * 0.55f}, 120 * s, 480 * s, Color::Hex(0xFFB45A, 0.18f));
  painter.FillCircle(stage, 260 * s, eng::UiPaint::Solid(Color::Hex(0x000000, 0.35f)));
}

void CharacterPage::OnDrawOver(eng::UiPainter& painter) {
  // Drawn before the base class's own overlay, so whatever PageBase draws there lands on top of
  // the details.
  DrawDetails(painter);
  PageBase::OnDrawOver(painter);
}

void CharacterPage::DrawDetails(eng::UiPainter& painter) {
  const eng::UiRect& r = Rect();
  const float s = r.H / 1080;
  const GameData* p = GameData::Instance;
  const CharacterInfor* f = FighterShop::FighterAt(_index);
  if (!p || !f) return;

  const float px = r.X + r.W * kPanelX;
  // The stats start 260 units above the middle, at 280 on a 1080-high page. The returned y becomes
  // the vertical centre of the status line: its box is 60 high and begins 30 above it.
  const float y = FighterStats::Draw(painter, {px, r.Y + r.H * 0.5f - 260 * s}, s, *f).y;
  const bool isOpen = p->CharacterUnlock.IsOpen(_index);
  painter.Text(isOpen ? (p->CurPlayerIndex() == _index ? "IN USE" : "OPEN") : "LOCKED",
               {px - 320 * s, y - 30 * s, 640 * s, 60 * s}, 52 * s,
               isOpen ? Color::Hex(0xFFD23A) : Color::Hex(0xC0C4CE), eng::FontFace::Title,
               eng::TextAlign::Center, true);
}

}  // namespace torvik
