/*
 * Runs the daily reward from two pieces of saved state: the day index in the store and the shared
 * DailyCountDown. Show builds the row of days once, then UpdateInfor switches between the claim
 * buttons and the waiting time. Both claim paths go through Advance, which moves that state on
 * before the item pays. OnUpdate keeps the time text running and brings the buttons back when the
 * countdown ends.
 */
#include "game/ui/DailyRewardPage.h"

#include <algorithm>

#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/profile/Catalog.h"
#include "game/services/AdsManager.h"
#include "game/services/SoundController.h"
#include "game/services/TrackingManager.h"
#include "game/ui/BaseDailyItem.h"
#include "game/ui/ButtonGift.h"
#include "game/ui/DailyCharacterItem.h"
#include "game/ui/HomePage.h"
#include "game/ui/LocalCountDown.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
constexpr float kItemGap = 244;
}  // namespace

DailyRewardPage::DailyRewardPage(UiManager& ui) : PageBase("DailyRewardPage"), _ui(ui) {
  UseEscToBack = true;
  UiStyle::Dimmer(*this);
  UiStyle::Panel(*this, {0.5f, 0.5f}, {0, 10}, {1820, 860});
  UiStyle::Ribbon(*this, {0, 158}, {820, 130}, Color::Hex(0xFFB238), Color::Hex(0xC2420E));
  UiStyle::Title(*this, "DAILY REWARD", {0.5f, 0.5f}, {0, -382}, {800, 120}, 104, Color::White());
  UiStyle::RoundButton(*this, "ButtonBack", IconKind::Close, {0.5f, 0.5f}, {820, -360}, 110,
                       ButtonTone::Danger);
  WireBackButton();
  ButtonClaim =
      &UiStyle::BigButton(*this, "ButtonClaim", "CLAIM", {0.5f, 0.5f}, {-250, 300}, {440, 150},
                          ButtonTone::Primary, static_cast<int>(IconKind::Gift));
  ButtonClaim->OnClick.Add([this] { ButtonClaimClick(); });
  ButtonClaimX2 =
      &UiStyle::BigButton(*this, "ButtonClaimX2", "CLAIM x2", {0.5f, 0.5f}, {250, 300}, {440, 150},
                          ButtonTone::Reward, static_cast<int>(IconKind::Video));
  ButtonClaimX2->OnClick.Add([this] { ButtonClaimX2Click(); });
  TxtTime =
      &UiStyle::Title(*this, "", {0.5f, 0.5f}, {0, 300}, {1200, 110}, 76, Color::Hex(0xBFD0FF));
  TxtTime->Name = "TxtTime";
  DefaultFocus = ButtonClaim;
}

void DailyRewardPage::Build() {
  // Show calls this each time; the flag keeps the days from being added twice.
  if (_inited) return;
  _inited = true;
  // The two branches make this a temporary copy of the list, which the const reference keeps alive
  // to the end of the function.
  const auto& days =
      _ui.Catalogue ? _ui.Catalogue->DailyInfor.Items : std::vector<DailyInforItem>{};
  // Centres the row: seven days give -244 * 6 / 2 = -732 for the first and 732 for the last.
  const float left = -kItemGap * static_cast<float>(days.size() - 1) / 2;
  for (std::size_t i = 0; i < days.size(); ++i) {
    BaseDailyItem* item = days[i].Type == DailyType::CHARACTER
                              ? static_cast<BaseDailyItem*>(&Add<DailyCharacterItem>(_ui))
                              : &Add<BaseDailyItem>(_ui);
    item->Place({0.5f, 0.5f}, {left + kItemGap * static_cast<float>(i), -20}, {230, 330});
    item->InitInfor(days[i], static_cast<int>(i));
    Items.push_back(item);
  }
}

int DailyRewardPage::Today() const {
  const int count = static_cast<int>(Items.size());
  const int day = _ui.Store ? _ui.Store->GetInt(kDayKey, 0) : 0;
  // A stored day outside the row, such as 7 with seven days, falls back to the first.
  return day >= 0 && day < count ? day : 0;
}

bool DailyRewardPage::IsReady() const {
  // No countdown counts as ready; no days never does, which keeps Advance from indexing an empty
  // list.
  return !Items.empty() && (!_ui.DailyCountDown || _ui.DailyCountDown->Done());
}

void DailyRewardPage::Show() {
  Build();
  UpdateInfor();
  if (_ui.Sound) _ui.Sound->PlaySlot("ShowDailyBonus");
  PageBase::Show();
}

void DailyRewardPage::UpdateInfor() {
  const int today = Today();
  for (std::size_t i = 0; i < Items.size(); ++i) {
    const int day = static_cast<int>(i);
    if (day == today)
      Items[i]->SetSelected();
    else
      Items[i]->SetNormal(day < today);
  }
  const bool isReady = IsReady();
  ButtonClaim->SetActive(isReady);
  // isReady is tested first because it also proves that Items has an entry for today. A fighter
  // day hides the double claim.
  ButtonClaimX2->SetActive(isReady && Items[static_cast<std::size_t>(today)]->Infor.Type !=
                                          DailyType::CHARACTER);
  TxtTime->SetActive(!isReady);
  if (!isReady && _ui.DailyCountDown)
    TxtTime->SetText("NEXT REWARD IN " + _ui.DailyCountDown->GetTime());
}

void DailyRewardPage::OnUpdate(float dt) {
  PageBase::OnUpdate(dt);
  // The time text doubles as the waiting flag: UpdateInfor hides it once the countdown is done, so
  // the switch back to the buttons happens once.
  if (!TxtTime->IsActive() || !_ui.DailyCountDown) return;
  if (_ui.DailyCountDown->Done())
    UpdateInfor();
  else
    TxtTime->SetText("NEXT REWARD IN " + _ui.DailyCountDown->GetTime());
}

BaseDailyItem* DailyRewardPage::Advance() {
  // Taken before the store changes, since Today() answers the next day afterwards. Callers must
  // have checked IsReady.
  BaseDailyItem* item = Items[static_cast<std::size_t>(Today())];
  // Wraps at the end of the cycle: with seven days, day 6 is followed by day 0.
  const int next = (Today() + 1) % static_cast<int>(Items.size());
  if (_ui.DailyCountDown) _ui.DailyCountDown->StartCountDown(true);
  if (_ui.Store) _ui.Store->SetInt(kDayKey, next);
  Hide();
  if (_ui.HomePage && _ui.HomePage->ButtonFreeGift &&
      _ui.HomePage->ButtonFreeGift->State == ButtonGiftState::DailyReward)
    _ui.HomePage->ButtonFreeGift->UpState();
  return item;
}

void DailyRewardPage::ButtonClaimClick() {
  if (!IsReady()) return;
  // The new day is stored and the page hidden before Claim runs on the item Advance returned.
  Advance()->Claim();
}

void DailyRewardPage::ButtonClaimX2Click() {
  if (!IsReady()) return;
  if (!_ui.Ads || !_ui.Ads->IsRewardAvailable()) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowAdsAreNotAvailable();
    return;
  }
  if (_ui.Tracking) {
    _ui.Tracking->TrackEvent("Ads", "Reward", "X2DailyReward");
    _ui.Tracking->TrackEvent("watch_video", "x2_daily_reward", "1");
  }
  // The page must outlive the video, as the callback holds this. Readiness is checked again
  // because a plain claim made meanwhile restarts the countdown, and the same wait must not pay
  // twice.
  _ui.Ads->ShowRewardVideo([this](bool isRewarded) {
    if (isRewarded && IsReady()) Advance()->ClaimX2();
  });
}

}  // namespace torvik
