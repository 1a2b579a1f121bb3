/*
 * Picks which free reward the gift button offers, by asking the daily and spin countdowns whether
 * they are done. Check turns the button on when something is ready, UpState moves on after a
 * reward was taken, and OnClick opens the page that belongs to the current state. Check and
 * UpState first run Init, which reads the stored state once, and both record a new choice through
 * Store, which keeps the field, the saved value and the picture in step.
 */
#include "game/ui/ButtonGift.h"

#include <cmath>

#include "engine/data/EnumNames.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/ui/CasinoPage.h"
#include "game/ui/DailyRewardPage.h"
#include "game/ui/LocalCountDown.h"
#include "game/ui/PaintedIcon.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
constexpr int kStateCount = 7;
constexpr auto kStateNames = eng::MakeEnumNames<ButtonGiftState>({
    {ButtonGiftState::DailyReward, "DailyReward"},
    {ButtonGiftState::FreeSpin, "FreeSpin"},
    {ButtonGiftState::FreeCoin, "FreeCoin"},
    {ButtonGiftState::FreeDiamond, "FreeDiamond"},
    {ButtonGiftState::AdsDiamond, "AdsDiamond"},
    {ButtonGiftState::AdsHero, "AdsHero"},
    {ButtonGiftState::AdsCoinCoinDiamond, "AdsCoinCoinDiamond"},
});
// UpState steps through the states by adding one to the number, so the values must have no gaps.
static_assert(kStateNames.IsDense(kStateCount));
}  // namespace

std::string_view ButtonGift::StateName(ButtonGiftState state) { return kStateNames.Name(state); }

ButtonGift::ButtonGift(UiManager& ui) : _ui(ui) {
  Name = "ButtonGift";
  SizeDelta = {300, 300};
  Container = &UiStyle::BigButton(*this, "ButtonFreeGift", "", {0.5f, 0.5f}, {0, 0}, {260, 260},
                                  ButtonTone::Reward);
  Container->OnClick.Add([this] { OnClick(); });
  Transforms = &Container->Add<eng::Widget>();
  Transforms->Name = "Transforms";
  Transforms->Stretch();
  struct Look {
    ButtonGiftState State;
    IconKind Icon;
    const char* Label;
  };
  for (const Look& look : {Look{ButtonGiftState::DailyReward, IconKind::Gift, "DAILY GIFT"},
                           Look{ButtonGiftState::FreeSpin, IconKind::Wheel, "FREE SPIN"}}) {
    auto& child = Transforms->Add<eng::Widget>();
    // Show finds the picture by this name, so it has to be exactly what StateName returns.
    child.Name = std::string(StateName(look.State));
    child.Stretch();
    UiStyle::Icon(child, look.Icon, {0.5f, 0.5f}, {0, -22}, 150);
    UiStyle::Title(child, look.Label, {0.5f, 1}, {0, -34}, {250, 56}, 46, Color::White());
  }
  // Hidden until a reward is ready.
  Container->SetActive(false);
}

void ButtonGift::Init() {
  // A second read would be pointless at best: from here on State is the current value and Store
  // writes it out.
  if (_isInited) return;
  _isInited = true;
  const int stored = _ui.Store ? _ui.Store->GetInt(kStateKey, 0) : 0;
  // Only the daily reward and the free spin are ever shown; anything else reads as the first.
  State = stored == static_cast<int>(ButtonGiftState::FreeSpin) ? ButtonGiftState::FreeSpin
                                                                : ButtonGiftState::DailyReward;
  Show(State);
}

// Only two states have a countdown. The others, and a countdown that does not exist, are never
// ready, so Check and UpState pass over them.
bool ButtonGift::IsReady(ButtonGiftState state) const {
  const LocalCountDown* countDown = state == ButtonGiftState::DailyReward ? _ui.DailyCountDown.get()
                                    : state == ButtonGiftState::FreeSpin  ? _ui.SpinCountDown.get()
                                                                          : nullptr;
  return countDown && countDown->Done();
}

void ButtonGift::Store(ButtonGiftState state) {
  State = state;
  if (_ui.Store) _ui.Store->SetInt(kStateKey, static_cast<int>(state));
  Show(state);
}

void ButtonGift::Check() {
  Init();
  // The order decides the priority: when both are ready, the daily reward is stored last and
  // stays. Nothing is hidden here; that is left to UpState.
  for (ButtonGiftState state : {ButtonGiftState::FreeSpin, ButtonGiftState::DailyReward})
    if (IsReady(state)) {
      Container->SetActive(true);
      Store(state);
    }
}

// Walks the states in a ring, starting after the current one. From FreeSpin (1) it tries 2 to 6,
// which are never ready, and reaches DailyReward (0) on the sixth step. The limit allows 29 steps,
// more than the seven needed to come back to the starting state, so that one is tried too before
// the button is hidden.
void ButtonGift::UpState() {
  Init();
  _count = 0;
  ButtonGiftState next = State;
  while (++_count < kSteps) {
    next = static_cast<ButtonGiftState>((static_cast<int>(next) + 1) % kStateCount);
    if (IsReady(next)) {
      Store(next);
      return;
    }
  }
  Container->SetActive(false);
}

void ButtonGift::OnClick() {
  if (!Container->IsActive()) return;
  _count = 0;
  if (State == ButtonGiftState::DailyReward) {
    if (_ui.DailyRewardPage) _ui.DailyRewardPage->Show();
  } else if (State == ButtonGiftState::FreeSpin) {
    if (_ui.CasinoPage) _ui.CasinoPage->Show();
  }
}

// Exactly the child named after the state is shown; a state without a child leaves the button with
// no picture.
void ButtonGift::Show(ButtonGiftState state) {
  const std::string_view name = StateName(state);
  for (std::size_t i = 0; i < Transforms->ChildCount(); ++i)
    Transforms->Child(i).SetActive(Transforms->Child(i).Name == name);
}

void ButtonGift::OnUpdate(float dt) { _age += dt; }

void ButtonGift::OnDrawOver(eng::UiPainter& painter) {
  if (!Container->IsActive()) return;
  // A soft pulse that says "take me".
  const float pulse = 0.5f + 0.5f * std::sin(_age * 4.f);
  const float radius = Container->Rect().W * 0.5f;
  painter.Ring(Container->Rect().Center(), radius * (0.98f + 0.06f * pulse),
               radius * (1.06f + 0.08f * pulse), Color::Hex(0xFFF1A8, 0.35f + 0.4f * pulse));
}

}  // namespace torvik
