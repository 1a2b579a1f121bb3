/*
 * Runs the lucky wheel from button to prize. A free spin or a watched video leads to RotateSpin,
 * which draws a segment by weight, pays it at once and then starts two chained tweens that turn
 * the wheel to the segment already chosen. When the second ends, ShowPrize opens the popup, where
 * OK closes it and a video can pay a coin or diamond prize once more. IsRunning and the popup's
 * visibility together block new spins, and rewardId links the draw, the payment and the popup.
 */
#include "game/ui/CasinoPage.h"

#include <string>

#include "engine/platform/Random.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/Catalog.h"
#include "game/profile/GameData.h"
#include "game/services/AdsManager.h"
#include "game/services/SoundController.h"
#include "game/services/TrackingManager.h"
#include "game/ui/ButtonGift.h"
#include "game/ui/CharacterPage.h"
#include "game/ui/HomePage.h"
#include "game/ui/LocalCountDown.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/RewardGrant.h"
#include "game/ui/SpinWheel.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
// Two and ten full turns in degrees. Being whole turns, they let the second tween start again from
// 0 without a visible jump and leave the final angle to the segment alone.
constexpr float kFirstTurn = 720;
constexpr float kSecondTurn = 3600;

// Returns null without a profile or catalogue and for an index outside the list, so callers need
// just one test before using the fighter.
const CharacterInfor* FighterAt(int index) {
  const GameData* profile = GameData::Instance;
  if (!profile || !profile->CharacterInfors || index < 0 ||
      index >= static_cast<int>(profile->CharacterInfors->Items.size()))
    return nullptr;
  return &profile->CharacterInfors->Items[static_cast<std::size_t>(index)];
}

eng::Widget& Group(eng::Widget& parent, const char* name) {
  auto& g = parent.Add<eng::Widget>();
  g.Name = name;
  g.Stretch();
  return g;
}
}  // namespace

CasinoPage::CasinoPage(UiManager& ui) : PageBase("CasinoPage"), _ui(ui) {
  UseEscToBack = true;
  UiStyle::Dimmer(*this);
  UiStyle::Panel(*this, {0.5f, 0.5f}, {0, 20}, {1680, 940});
  UiStyle::Ribbon(*this, {0, 118}, {760, 130}, Color::Hex(0xFF6A8A), Color::Hex(0xB3123E));
  UiStyle::Title(*this, "LUCKY SPIN", {0.5f, 0.5f}, {0, -422}, {740, 120}, 104, Color::White());
  RotateObj = &Add<SpinWheel>();
  RotateObj->Place({0.5f, 0.5f}, {-330, 50}, {740, 740});
  RotateObj->OnTick = [this] {
    // The wheel's ticks make a sound only during a real spin, not when its rotation changes at
    // other times.
    if (_ui.Sound && IsRunning) _ui.Sound->PlaySlot("ScrollSnap");
  };
  RotateObj->FighterPicture = [this](int index) {
    const CharacterInfor* f = FighterAt(index);
    return f && _ui.PictureLookup ? _ui.PictureLookup(f->Attackment.Dau) : eng::kNoTexture;
  };
  ButtonFree =
      &UiStyle::BigButton(*this, "ButtonFree", "FREE SPIN", {0.5f, 0.5f}, {430, -130}, {520, 160},
                          ButtonTone::Primary, static_cast<int>(IconKind::Wheel));
  ButtonFree->OnClick.Add([this] { ButtonFreeClick(); });
  TxtTime =
      &UiStyle::Title(*this, "", {0.5f, 0.5f}, {430, -10}, {600, 80}, 60, Color::Hex(0xBFD0FF));
  TxtTime->Name = "TxtTime";
  WatchAds = &UiStyle::BigButton(*this, "WatchAds", "SPIN", {0.5f, 0.5f}, {430, 130}, {520, 160},
                                 ButtonTone::Reward, static_cast<int>(IconKind::Video));
  WatchAds->OnClick.Add([this] { ButtonRewardClick(); });
  UiStyle::RoundButton(*this, "ButtonBack", IconKind::Close, {0.5f, 0.5f}, {-760, -400}, 110,
                       ButtonTone::Danger);
  WireBackButton();

  PopupDoubleReward = &Group(*this, "PopupDoubleReward");
  UiStyle::Dimmer(*PopupDoubleReward, 0.5f);
  UiStyle::Panel(*PopupDoubleReward, {0.5f, 0.5f}, {0, 20}, {960, 660});
  UiStyle::Title(*PopupDoubleReward, "YOU WON!", {0.5f, 0.5f}, {0, -220}, {800, 130}, 120,
                 Color::Hex(0xFFD23A));
  GroupGoldDiamond = &Group(*PopupDoubleReward, "GroupGoldDiamond");
  TxtContent = &UiStyle::Title(*GroupGoldDiamond, "", {0.5f, 0.5f}, {0, -30}, {880, 120}, 90,
                               Color::White());
  TxtContent->Name = "TxtContent";
  GroupRemoveAds = &Group(*PopupDoubleReward, "GroupRemoveAds");
  UiStyle::Title(*GroupRemoveAds, "NO MORE ADS!", {0.5f, 0.5f}, {0, -60}, {880, 110}, 90,
                 Color::White());
  UiStyle::Body(*GroupRemoveAds, "Banners and breaks are gone for good", {0.5f, 0.5f}, {0, 30},
                {880, 60}, 40, Color::Hex(0xBFD0FF));
  GroupCharacter = &Group(*PopupDoubleReward, "GroupCharacter");
  auto& head = GroupCharacter->Add<eng::Image>();
  head.Name = "Avatar";
  head.Place({0.5f, 0.5f}, {0, -60}, {170, 170});
  UiStyle::Title(*GroupCharacter, "", {0.5f, 0.5f}, {0, 60}, {880, 80}, 64, Color::White()).Name =
      "TxtName";
  ButtonOk = &UiStyle::BigButton(*PopupDoubleReward, "ButtonOk", "OK", {0.5f, 0.5f}, {-210, 220},
                                 {380, 140}, ButtonTone::Primary);
  ButtonOk->OnClick.Add([this] { ButtonOkClick(); });
  ButtonX2Reward =
      &UiStyle::BigButton(*PopupDoubleReward, "ButtonX2Reward", "x2", {0.5f, 0.5f}, {210, 220},
                          {380, 140}, ButtonTone::Reward, static_cast<int>(IconKind::Video));
  ButtonX2Reward->OnClick.Add([this] { ButtonX2RewardClick(); });
  PopupDoubleReward->SetActive(false);
  DefaultFocus = ButtonFree;
}

// Runs once, because each further run would add the countdown handlers again. Both Show and
// RotateSpin call it, so whichever comes first does the set-up.
void CasinoPage::InitSpin() {
  if (_isInited) return;
  _isInited = true;
  if (_ui.Catalogue) Configs = _ui.Catalogue->CasinoRewardConfigs;
  // The wheel gets a pointer to the list inside this page, so the list has to stay in place as
  // long as the wheel uses it.
  RotateObj->Items = &Configs.List1;
  if (LocalCountDown* countDown = _ui.SpinCountDown.get()) {
    countDown->OnTick.Add([this] {
      if (_ui.SpinCountDown) TxtTime->SetText("FREE IN " + _ui.SpinCountDown->GetTime());
    });
    countDown->OnComplete.Add([this] {
      // The text is cleared and the free button comes back the moment the wait ends, even with the
      // page open.
      TxtTime->SetText("");
      RefreshButtons();
    });
  }
}

void CasinoPage::Show() {
  InitSpin();
  // Only a fresh opening clears an old prize popup; calling Show on a page already up keeps the
  // prize on screen.
  if (!IsShown()) HidePrize();
  if (_ui.SpinCountDown && !_ui.SpinCountDown->Done())
    TxtTime->SetText("FREE IN " + _ui.SpinCountDown->GetTime());
  else
    TxtTime->SetText("");
  RefreshButtons();
  _ui.ShowCoinBar();
  PageBase::Show();
}

void CasinoPage::ButtonBackClick() {
  // The page cannot be left while the wheel turns, so the end of the spin finds it still open to
  // show the prize.
  if (IsRunning) return;
  if (IsPrizeShown()) {
    // The prize was paid when drawn; back only closes its popup.
    HidePrize();
  }
  _ui.HideCoinBar();
  Hide();
}

bool CasinoPage::IsPrizeShown() const { return PopupDoubleReward->IsActive(); }

// Works out both spin buttons from the current state, so it has to be called after a change to
// IsRunning, the popup or the countdown. The free button also needs the countdown to be done; with
// no countdown at all it is free whenever the page is idle.
void CasinoPage::RefreshButtons() {
  const bool isIdle = !IsRunning && !IsPrizeShown();
  ButtonFree->IsInteractable = isIdle && (!_ui.SpinCountDown || _ui.SpinCountDown->Done());
  WatchAds->IsInteractable = isIdle;
}

float CasinoPage::SpinSeconds(int id) const {
  return (kFirstTurn + kSecondTurn + RotateObj->SegmentAngle() * static_cast<float>(id)) /
         Configs.Speed;
}

void CasinoPage::ButtonFreeClick() {
  if (IsRunning || IsPrizeShown()) return;
  if (_ui.SpinCountDown && !_ui.SpinCountDown->Done()) return;
  if (_ui.HomePage && _ui.HomePage->SpinNotify) _ui.HomePage->SpinNotify->SetActive(false);
  if (_ui.Tracking) _ui.Tracking->TrackEvent("spine_rotate", "free", "1");
  // The free spin is spent before the wheel turns: a game closed mid-turn gets no second one.
  if (_ui.SpinCountDown) _ui.SpinCountDown->StartCountDown(true);
  // Must follow StartCountDown: UpState asks that countdown whether a spin is ready, and would
  // otherwise still find the one just used.
  if (_ui.HomePage && _ui.HomePage->ButtonFreeGift &&
      _ui.HomePage->ButtonFreeGift->State == ButtonGiftState::FreeSpin)
    _ui.HomePage->ButtonFreeGift->UpState();
  RotateSpin();
}

void CasinoPage::ButtonRewardClick() {
  if (IsRunning || IsPrizeShown()) return;
  // The availability test comes before the request, so the player gets a message instead of a
  // button that does nothing.
  if (!_ui.Ads || !_ui.Ads->IsRewardAvailable()) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowAdsAreNotAvailable();
    return;
  }
  _ui.Ads->ShowRewardVideo([this](bool isRewarded) {
    if (!isRewarded) return;
    if (_ui.Tracking) {
      _ui.Tracking->TrackEvent("spine_rotate", "reward", "1");
      _ui.Tracking->TrackEvent("watch_video", "spin", "1");
    }
    RotateSpin();
  });
}

// Shared by both spin buttons. It tests IsRunning itself, since the video's callback arrives some
// time after the click was checked.
void CasinoPage::RotateSpin() {
  InitSpin();
  if (IsRunning || Configs.List1.empty() || !Tweens) return;
  IsRunning = true;
  const int draw = eng::Random::Global().Range(0, CasinoRewardConfigs::TotalWeight);
  // Maps the drawn number to a segment by the configured weights, so a segment's chance need not
  // match its size on the wheel. It is set before PayPrize, which finds the prize through it.
  rewardId = Configs.SegmentOf(draw);
  RefreshButtons();
  if (eng::Trace::Global().IsOn())
    eng::Trace::Global().Event("spin", {{"segment", rewardId}, {"draw", draw}});
  // The prize is paid the moment it is drawn: a game closed while the wheel turns or with the
  // prize popup up keeps it. The wheel and the popup only show what was won.
  PayPrize();
  // A tween left from an earlier spin would go on writing its own angle to the wheel.
  Tweens->Kill(_tween1);
  Tweens->Kill(_tween2);
  // With segments of 45 degrees and rewardId 3 this is 135 + 3600 = 3735: ten full turns, then a
  // stop at 135.
  const float target = RotateObj->SegmentAngle() * static_cast<float>(rewardId) + kSecondTurn;
  _tween1 = Tweens
                ->Float(0, kFirstTurn, kFirstTurn / Configs.Speed,
                        [this](float v) { RotateObj->SetRotation(v); })
                .SetUnscaled()
                .SetTarget(RotateObj)
                .OnComplete([this, target] {
                  // The second tween is created only when the first completes, so the two never
                  // set the rotation at the same time. Its ease slows the wheel to a stop on the
                  // target.
                  _tween2 = Tweens
                                ->Float(0, target, target / Configs.Speed,
                                        [this](float v) { RotateObj->SetRotation(v); })
                                .SetEase(eng::Ease::OutQuad)
                                .SetUnscaled()
                                .SetTarget(RotateObj)
                                .OnComplete([this] {
                                  // Cleared before ShowPrize; from then on the visible popup is
                                  // what keeps the spin buttons off.
                                  IsRunning = false;
                                  RotateObj->BurstCoins();
                                  if (_ui.Sound) _ui.Sound->PlaySlot("HitCoin");
                                  ShowPrize();
                                })
                                .Handle();
                })
                .Handle();
}

// Null when rewardId does not point into the list, which covers the time before a valid draw; each
// caller tests for it.
const CasinoRewardConfig* CasinoPage::Prize() const {
  if (rewardId < 0 || rewardId >= static_cast<int>(Configs.List1.size())) return nullptr;
  return &Configs.List1[static_cast<std::size_t>(rewardId)];
}

// Only displays the result, and pays nothing. The popup is reused for every kind of prize, so all
// groups are hidden first and the matching one is turned on.
void CasinoPage::ShowPrize() {
  const CasinoRewardConfig* prize = Prize();
  if (!prize) return;
  GroupGoldDiamond->SetActive(false);
  GroupRemoveAds->SetActive(false);
  GroupCharacter->SetActive(false);
  // Only coins and diamonds are amounts that can be paid twice; a fighter or the removal of ads
  // cannot.
  bool canDouble = false;
  switch (prize->RewardType) {
    case RewardType::GOLD:
      TxtContent->SetText("You got " + std::to_string(prize->RewardValue) + " golds");
      GroupGoldDiamond->SetActive(true);
      canDouble = true;
      break;
    case RewardType::Diamond:
      TxtContent->SetText("You got " + std::to_string(prize->RewardValue) + " diamonds");
      GroupGoldDiamond->SetActive(true);
      canDouble = true;
      break;
    case RewardType::CHARACTER: {
      const CharacterInfor* f = FighterAt(prize->RewardValue);
      if (auto* head = dynamic_cast<eng::Image*>(GroupCharacter->Find("Avatar")))
        head->Texture =
            f && _ui.PictureLookup ? _ui.PictureLookup(f->Attackment.Dau) : eng::kNoTexture;
      if (auto* name = dynamic_cast<eng::Text*>(GroupCharacter->Find("TxtName")))
        name->SetText(f ? f->Name : "A NEW FIGHTER");
      GroupCharacter->SetActive(true);
      break;
    }
    case RewardType::RemoveAds:
      GroupRemoveAds->SetActive(true);
      break;
  }
  ButtonX2Reward->SetActive(canDouble);
  // Without the x2 button beside it, OK moves to the middle.
  ButtonOk->Position.x = canDouble ? -210.f : 0.f;
  PopupDoubleReward->SetActive(true);
  DefaultFocus = ButtonOk;
  Focus(ButtonOk);
  RestartShownTime();
  RefreshButtons();
}

// The single way back to the idle page, used by OK, back, the doubling and a fresh Show. The popup
// is hidden before RefreshButtons, which reads its visibility.
void CasinoPage::HidePrize() {
  PopupDoubleReward->SetActive(false);
  DefaultFocus = ButtonFree;
  Focus(nullptr);
  RefreshButtons();
}

// Called from RotateSpin alone, once for each draw. The extra payment for a video is made
// separately in ButtonX2RewardClick, with the last argument true instead of false.
void CasinoPage::PayPrize() {
  const CasinoRewardConfig* prize = Prize();
  if (!prize) return;
  switch (prize->RewardType) {
    case RewardType::GOLD:
      RewardGrant::Coins("spin", prize->RewardValue, false);
      break;
    case RewardType::Diamond:
      RewardGrant::Diamonds("spin", prize->RewardValue, false);
      break;
    case RewardType::CHARACTER:
      CharacterPage::IsNeedUpdate = true;
      RewardGrant::Fighter("spin", prize->RewardValue);
      break;
    case RewardType::RemoveAds:
      RewardGrant::RemoveAds("spin");
      break;
  }
}

void CasinoPage::ButtonOkClick() {
  if (!IsPrizeShown()) return;
  HidePrize();
}

void CasinoPage::ButtonX2RewardClick() {
  const CasinoRewardConfig* prize = Prize();
  if (!prize || !IsPrizeShown()) return;
  // Repeats the rule ShowPrize uses to show the button, so a call from elsewhere cannot double
  // other prizes. The callback relies on it when it treats whatever is not GOLD as diamonds.
  if (prize->RewardType != RewardType::GOLD && prize->RewardType != RewardType::Diamond) return;
  if (!_ui.Ads || !_ui.Ads->IsRewardAvailable()) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowAdsAreNotAvailable();
    return;
  }
  _ui.Ads->ShowRewardVideo([this](bool isRewarded) {
    const CasinoRewardConfig* p = Prize();
    // Tested again because the popup may have been closed during the video. For a prize of 200,
    // the draw paid 200 and this adds 200, 400 in all.
    if (!isRewarded || !p || !IsPrizeShown()) return;
    // The prize itself was paid when drawn; the video adds as much again, so the player ends
    // with twice the amount, never more.
    if (p->RewardType == RewardType::GOLD)
      RewardGrant::Coins("spin", p->RewardValue, true);
    else
      RewardGrant::Diamonds("spin", p->RewardValue, true);
    if (_ui.Sound) _ui.Sound->PlaySlot("HitCoin");
    // Closing the popup also ends the offer: a further click or a late second result fails the
    // IsPrizeShown test and pays nothing.
    HidePrize();
  });
}

}  // namespace torvik
