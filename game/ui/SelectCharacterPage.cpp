/*
 * Lets the player pick the fighter for the coming fight. Showing the page rereads which fighters
 * are open and picks the one in use; a click on a row then equips an open fighter or brings up the
 * unlock popup for a locked one. TempCharacterItem is the row last clicked, which the unlock and
 * trial buttons act on, while CurCharacterItem is the highlighted one, which the figure, the stats
 * and the fight button follow. Items keeps catalogue order, and _order holds the same rows as the
 * player sees them.
 */
#include "game/ui/SelectCharacterPage.h"

#include <algorithm>
#include <string>

#include "engine/trace/Trace.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SkeletonImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "game/core/FightLevel.h"
#include "game/core/GameController.h"
#include "game/profile/FighterShop.h"
#include "game/profile/GameData.h"
#include "game/services/AdsManager.h"
#include "game/services/TrackingManager.h"
#include "game/ui/CharacterPage.h"
#include "game/ui/FighterFigure.h"
#include "game/ui/FighterStats.h"
#include "game/ui/HomePage.h"
#include "game/ui/LevelPage.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/SelectCharacterItem.h"
#include "game/ui/SelectCharacterUnlockPopup.h"
#include "game/ui/TournamentPage.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
using eng::Vec2;

constexpr float kTop = 160;         // the title bar
constexpr float kListLeft = 50;     // the list's left edge
constexpr float kGap = 14;          // between two rows
constexpr float kListBottom = 110;  // clear of the banner
constexpr float kFigureX = 0.53f;   // the chosen fighter's column
constexpr float kShowOffEvery = 3.2f;
constexpr float kStatsX = 0.83f;  // the stats' column

}  // namespace

SelectCharacterPage::SelectCharacterPage(UiManager& ui) : PageBase("SelectCharacterPage"), _ui(ui) {
  Instance = this;
  UseEscToBack = true;
  IsRaycastTarget = true;
  UiStyle::Title(*this, "CHOOSE YOUR FIGHTER", {0.4f, 0}, {0, kTop / 2}, {1100, 130}, 96);
  UiStyle::RoundButton(*this, "ButtonBack", IconKind::Back, {0, 0}, {90, kTop / 2}, 110);
  Scroll = &Add<eng::ScrollView>();
  Scroll->Name = "CharacterList";
  Scroll->IsHorizontal = false;
  Scroll->IsVertical = true;
  // As wide as a row, as tall as the screen allows.
  Scroll->AnchorMin = {0, 0};
  Scroll->AnchorMax = {0, 1};
  Scroll->Pivot = {0, 0.5f};
  // The anchors stretch the list over the full height, so the negative size cuts the margins off
  // it: 270 in all, which leaves 810 of 1080.
  Scroll->SizeDelta = {SelectCharacterItem::kWidth, -(kTop + kListBottom)};
  // Half the difference of the margins moves the centre down by 25, so at 1080 the list runs from
  // 160 to 970.
  Scroll->Position = {kListLeft, (kTop - kListBottom) / 2};
  Figure = FighterFigure::Make(*this, ui, {kFigureX, 0.6f}, {0, 0}, 760, 300);
  if (Figure) Figure->Name = "SelectFigure";
  TxtName = &UiStyle::Title(*this, "", {0.84f, 0}, {0, 330}, {560, 110}, 84, Color::Hex(0xFFD23A));
  ButtonFight = &UiStyle::BigButton(*this, "ButtonFight", "FIGHT", {0.84f, 1}, {0, -170},
                                    {520, 180}, ButtonTone::Primary);
  ButtonFight->OnClick.Add([this] { ButtonJoinTournamentClick(); });
  TxtButton = UiStyle::LabelOf(*ButtonFight);
  _buttonLine2 =
      &UiStyle::Title(*ButtonFight, "", {0.5f, 0.5f}, {0, 30}, {480, 80}, 62, Color::White());
  DefaultFocus = ButtonFight;
  WireBackButton();
}

SelectCharacterPage::~SelectCharacterPage() {
  // Another page may have taken over Instance by now, so only a pointer to this one is cleared.
  if (Instance == this) Instance = nullptr;
}

// The controller holds the mode and the page keeps no copy; without a controller the page behaves
// as in the story.
GameMode SelectCharacterPage::Mode() const {
  return _ui.Controller ? _ui.Controller->GameMode : GameMode::StoryMode;
}

void SelectCharacterPage::Init() {
  IsInited = true;
  const GameData* p = GameData::Instance;
  if (!p || !p->CharacterInfors) return;
  const auto& fighters = p->CharacterInfors->Items;
  eng::Widget& content = Scroll->Content();
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    auto& item = content.Add<SelectCharacterItem>();
    const int index = static_cast<int>(i);
    item.Init(fighters[i], index,
              _ui.PictureLookup ? _ui.PictureLookup(fighters[i].Attackment.Dau) : eng::kNoTexture);
    item.OnClick.Add([this, &item] { OnItemClick(item); });
    // Items must stay in catalogue order, because UpdateState uses the profile's fighter index as
    // a position in it. Only _order is rearranged.
    Items.push_back(&item);
    _order.push_back(&item);
  }
  // Open fighters lead the list, in catalogue order at first.
  std::stable_partition(_order.begin(), _order.end(), [p](const SelectCharacterItem* item) {
    return p->CharacterUnlock.IsOpen(item->Index);
  });
  // Marks the fighters already open as seen and ignores the result, so none is moved. Otherwise
  // the first UpdateState of the page would bring each open one to the front in turn and reverse
  // their order. The padlocks hidden here are set again by that call.
  for (SelectCharacterItem* item : Items) item->isOrder = item->UpdateState(false) || item->isOrder;
  ArrangeList();
}

// Places the rows from _order, so it must run after each change to it. A step is 130 + 14 = 144:
// the third row starts at 288, and ten rows make the content 1440 high.
void SelectCharacterPage::ArrangeList() {
  const float step = SelectCharacterItem::kHeight + kGap;
  Scroll->Content().Place({0, 0}, {0, 0},
                          {SelectCharacterItem::kWidth, step * static_cast<float>(_order.size())});
  for (std::size_t k = 0; k < _order.size(); ++k)
    _order[k]->Place({0, 0}, {0, step * static_cast<float>(k)},
                     {SelectCharacterItem::kWidth, SelectCharacterItem::kHeight});
}

void SelectCharacterPage::MoveToFront(SelectCharacterItem& item) {
  auto at = std::find(_order.begin(), _order.end(), &item);
  if (at == _order.end()) return;
  _order.erase(at);
  _order.insert(_order.begin(), &item);
  ArrangeList();
}

// The order matters: Show reads the mode for its button text and padlocks, and it resets the level
// to -1, so the mode is set before it and the level after.
void SelectCharacterPage::ShowFor(GameMode mode, int levelIndex) {
  if (_ui.Controller) _ui.Controller->GameMode = mode;
  Show();
  _levelIndex = levelIndex;
}

void SelectCharacterPage::Show() {
  if (!IsInited) Init();
  _levelIndex = -1;
  switch (Mode()) {
    case GameMode::StoryMode:
      SetButtonText("FIGHTER");
      break;
    case GameMode::Tournament:
      SetButtonText("JOUN\nTOURNAMENT");
      break;
    case GameMode::Venus:
      SetButtonText("JOUN\nVENUS");
      break;
    case GameMode::Training:
      SetButtonText("JOUN\nTRAINING");
      break;
  }
  IsNeedUpdate = false;
  UpdateState();
  // If the fighter in use is locked, the pick made by UpdateState has just asked for the unlock
  // popup; hiding it here keeps the page from opening with it.
  if (UnlockPopup) UnlockPopup->SetActive(false);
  PageBase::Show();
  _ui.ShowCoinBar();
  Scroll->SetOffset({0, 0});
  // Makes the next update treat the focus as changed, so the list scrolls to the focused row if a
  // row has it.
  _lastFocus = nullptr;
}

// A line break splits the text over two labels, the first moved up and shrunk from 90 to 62 to
// make room. Without a break the second label is emptied and hidden.
void SelectCharacterPage::SetButtonText(std::string_view text) {
  const auto cut = text.find('\n');
  const bool isTwoLines = cut != std::string_view::npos;
  TxtButton->SetText(isTwoLines ? text.substr(0, cut) : text);
  TxtButton->Position = {0, isTwoLines ? -28.f : 2.f};
  TxtButton->FontSize = isTwoLines ? 62 : 90;
  _buttonLine2->SetText(isTwoLines ? text.substr(cut + 1) : std::string_view{});
  _buttonLine2->SetActive(isTwoLines);
}

void SelectCharacterPage::UpdateState() {
  // Moving rows changes _order and not Items, so the loop below can do it as it goes. If two
  // fighters have opened since the last call, the later one in the catalogue ends up on top.
  const bool isLockShown = Mode() == GameMode::StoryMode;
  // A fighter seen open for the first time goes to the top, so the newest lead.
  for (SelectCharacterItem* item : Items)
    if (item->UpdateState(isLockShown)) MoveToFront(*item);
  const GameData* p = GameData::Instance;
  if (!p) return;
  // An index outside the list falls back to its nearest end: 9 with six fighters gives 5. The
  // inner max keeps the upper bound at 0 for an empty list, as clamp needs bounds in order.
  const int current =
      std::clamp(p->CurPlayerIndex(), 0, std::max(0, static_cast<int>(Items.size()) - 1));
  if (!Items.empty()) OnItemClick(*Items[static_cast<std::size_t>(current)]);
}

void SelectCharacterPage::OnItemClick(SelectCharacterItem& item) {
  // Set for locked rows too, since the unlock and trial buttons need to know which fighter was
  // asked for. The highlight stays on the earlier row until Choose runs.
  TempCharacterItem = &item;
  if (!item.IsOpen()) {
    if (UnlockPopup) UnlockPopup->ShowPopup(item.Index);
    return;
  }
  GameData* p = GameData::Instance;
  if (!p) return;
  // Showing the page picks the fighter in use again: that is no new equip.
  if (p->CurPlayerIndex() != item.Index && !FighterShop::Equip(*p, item.Index)) return;
  // The player's own fighter: whatever was tried before is over.
  GameController::IsTrial = false;
  // A tournament keeps its own fighter index beside the profile's, so both of its fields follow
  // the pick and the bracket page is told to refresh.
  if (Mode() == GameMode::Tournament) {
    p->TournamentUnlock.CurPlayerIndex = item.Index;
    p->CurTourPlayerIndex = item.Index;
    TournamentPage::IsNeedUpdate = true;
  }
  HomePage::IsNeedUpdate = true;
  CharacterPage::IsNeedUpdate = true;
  Choose(item);
}

// Only changes what the page shows and saves nothing, which lets a trial use it as well. The old
// row is deselected first, so choosing the same row again leaves it selected.
void SelectCharacterPage::Choose(SelectCharacterItem& item) {
  if (CurCharacterItem) CurCharacterItem->SetDeselectState();
  CurCharacterItem = &item;
  item.SetSelectState();
  if (item.Infor) {
    TxtName->SetText(UiStyle::Upper(item.Infor->Name));
    if (Figure) {
      FighterFigure::Dress(*Figure, *item.Infor);
      FighterFigure::PlayAttack(*Figure, *item.Infor, _comboIndex);
      // Steps through attacks 0 to 3 and back to 0, so each pick or idle show-off plays the next
      // one.
      _comboIndex = (_comboIndex + 1) % 4;
    }
  }
  _idleFor = kShowOffEvery;
}

void SelectCharacterPage::ButtonBackClick() {
  Hide();
  HomePage::IsNeedUpdate = true;
  if (Mode() == GameMode::StoryMode && _ui.LevelPage) {
    _ui.LevelPage->Show();
    return;
  }
  if (_ui.HomePage) _ui.HomePage->Show();
}

void SelectCharacterPage::ButtonJoinTournamentClick() {
  if (!CurCharacterItem) return;
  // A tournament goes on to its bracket page; the other modes start the fight straight away.
  if (Mode() == GameMode::Tournament) {
    Hide();
    if (_ui.TournamentPage) _ui.TournamentPage->Show();
    return;
  }
  StartFight();
}

// In the story the level given to ShowFor wins; after a plain Show it is -1, so the current level
// is played, or level 0 when there is none.
void SelectCharacterPage::StartFight() {
  Hide();
  if (_ui.Ads) _ui.Ads->HideBanner();
  // The story plays the level picked on the map.
  if (Mode() == GameMode::StoryMode)
    _ui.StartStoryLevel(_levelIndex >= 0      ? _levelIndex
                        : FightLevel::Current ? FightLevel::Current->CurLevelIndex()
                                              : 0);
  else
    _ui.StartMode(Mode());
}

void SelectCharacterPage::ButtonUnlockByCoinClick() {
  GameData* p = GameData::Instance;
  if (!p || !TempCharacterItem) return;
  if (!FighterShop::BuyWithCoins(*p, TempCharacterItem->Index)) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowNotify("Not enough coin!");
    return;
  }
  UnlockCharacter();
}

void SelectCharacterPage::ButtonUnlockByAdsClick() {
  if (!TempCharacterItem) return;
  if (!_ui.Ads || !_ui.Ads->IsRewardAvailable()) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowAdsAreNotAvailable();
    return;
  }
  // Another row may be clicked before the video reports back, so the video is counted for the row
  // it was started for. UnlockCharacter works on TempCharacterItem and therefore runs only if that
  // is still the same row.
  SelectCharacterItem* item = TempCharacterItem;
  _ui.Ads->ShowRewardVideo([this, item](bool isRewarded) {
    GameData* p = GameData::Instance;
    if (!isRewarded || !p || !item->Infor) return;
    if (_ui.Tracking) {
      _ui.Tracking->TrackEvent("WatchVideo", "UnlockCharacter_" + item->Infor->Name, "1");
      _ui.Tracking->TrackEvent("watch_video", "unlock_character", "1");
    }
    // Each video is saved at once; the last one opens the fighter.
    if (FighterShop::CountVideo(*p, item->Index) && TempCharacterItem == item)
      UnlockCharacter();
    else if (UnlockPopup && UnlockPopup->IsShown())
      UnlockPopup->UpdateOffer();
  });
}

// Finishes an unlock that the shop has already recorded, by coins or by videos.
void SelectCharacterPage::UnlockCharacter() {
  SelectCharacterItem* item = TempCharacterItem;
  if (!item || !item->Infor) return;
  if (_ui.Tracking) _ui.Tracking->TrackEvent("BuyCharacter", "Character", item->Infor->Name);
  // The row must reread its open state before OnItemClick below, which would otherwise still take
  // it for locked and bring the popup back instead of equipping the fighter.
  if (item->UpdateState(Mode() == GameMode::StoryMode)) MoveToFront(*item);
  if (UnlockPopup) UnlockPopup->Hide();
  OnItemClick(*item);
  CharacterPage::IsNeedUpdate = true;
  Scroll->SetOffset({0, 0});
  if (_ui.NotifyManager) _ui.NotifyManager->ShowNotify("You got " + item->Infor->Name + "!");
  Focus(ButtonFight);
}

void SelectCharacterPage::ButtonTryClick() {
  SelectCharacterItem* item = TempCharacterItem;
  if (!item || Mode() != GameMode::StoryMode) return;
  // Only a video watched to its end grants the trial.
  if (!_ui.Ads || !_ui.Ads->IsRewardAvailable()) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowAdsAreNotAvailable();
    return;
  }
  // The trial is granted only if the page is still shown when the video ends. The row goes to
  // Choose and not to OnItemClick, which would stop at a locked fighter and show the popup again.
  _ui.Ads->ShowRewardVideo([this, item](bool isRewarded) {
    if (!isRewarded || !IsShown()) return;
    GameController::IsTrial = true;
    GameController::PlayerTrialIndex = item->Index;
    if (eng::Trace::Global().IsOn())
      eng::Trace::Global().Event("fighter_unlocked", {{"index", item->Index}, {"how", "trial"}});
    if (UnlockPopup) UnlockPopup->Hide();
    // Shown as chosen for the next fight; the profile keeps its own fighter.
    Choose(*item);
    Focus(ButtonFight);
  });
}

void SelectCharacterPage::OnUpdate(float dt) {
  PageBase::OnUpdate(dt);
  _idleFor -= dt;
  if (_idleFor <= 0 && CurCharacterItem && CurCharacterItem->Infor && Figure) {
    FighterFigure::PlayAttack(*Figure, *CurCharacterItem->Infor, _comboIndex);
    _comboIndex = (_comboIndex + 1) % 4;
    _idleFor = kShowOffEvery;
  }
  // The keys walk the list: the list follows the focused row.
  eng::Button* focused = Focused();
  // Scrolls only when the focus has moved, so a list scrolled by other means isn't pulled back
  // every frame.
  if (focused == _lastFocus) return;
  _lastFocus = focused;
  const float step = SelectCharacterItem::kHeight + kGap;
  for (std::size_t k = 0; k < _order.size(); ++k)
    if (_order[k] == focused) {
      // Turns the drawn height back into the units the rows are placed in; the lower bound avoids
      // a division by zero.
      const float view = Scroll->Rect().H / std::max(Scroll->WorldScale(), 1e-3f);
      const float top = step * static_cast<float>(k);
      float y = Scroll->Offset().y;
      if (top < y) y = top;
      // Scrolls just far enough to show the whole row: with a view of 810 at offset 0, the row at
      // index 6 ends at 1008, so the offset becomes 198.
      if (top + step > y + view) y = top + step - view;
      Scroll->SetOffset({0, std::clamp(y, 0.f, Scroll->MaxOffset().y)});
      return;
    }
}

void SelectCharacterPage::OnDrawOver(eng::UiPainter& painter) {
  // The chosen fighter's stats under its name.
  if (CurCharacterItem && CurCharacterItem->Infor) {
    const eng::UiRect& r = Rect();
    // Positions are written for a screen 1080 high: at 720 the stats start 313 below the top.
    const float s = r.H / 1080;
    FighterStats::Draw(painter, {r.X + r.W * kStatsX, r.Y + 470 * s}, s * 0.8f,
                       *CurCharacterItem->Infor);
  }
  PageBase::OnDrawOver(painter);
}

void SelectCharacterPage::OnDraw(eng::UiPainter& painter) {
  const eng::UiRect& r = Rect();
  const float s = r.H / 1080;
  painter.FillRect(
      r, eng::UiPaint::Vertical(Color::Hex(0x243A66), Color::Hex(0x0B0F1E), r.Y, r.Y + r.H));
  // The title bar, the list's tray and the stage the chosen fighter stands on.
  painter.FillRect(
      {r.X, r.Y, r.W, kTop * s},
      eng::UiPaint::Vertical(Color::Hex(0x2E4C86), Color::Hex(0x172646), r.Y, r.Y + kTop * s));
  // The tray reaches 20 beyond the list on each side and 16 above and below it: at 1080 it runs
  // from 144 to 986 around a list from 160 to 970. It uses the same constants as the list, so the
  // two move together.
  painter.FillRoundedRect(
      {r.X + (kListLeft - 20) * s, r.Y + (kTop - 16) * s, (SelectCharacterItem::kWidth + 40) * s,
       r.H - (kTop - 16 + kListBottom - 16) * s},
      30 * s, eng::UiPaint::Solid(Color::Hex(0x000000, 0.3f)));
  const Vec2 stage{r.X + r.W * kFigureX, r.Y + r.H * 0.92f};
  painter.Glow({stage.x, r.Y + r.H * 0.55f}, 140 * s, 520 * s, Color::Hex(0x7FB4FF, 0.2f));
  painter.FillCircle(stage, 280 * s, eng::UiPaint::Solid(Color::Hex(0x000000, 0.35f)));
}

}  // namespace torvik
