/*
 * Shows a short toast line and a small card that hands out free coins when it is closed.
 * ShowNotify puts up the text and zeroes an age, and OnUpdate derives the pop, the fade and the
 * end from that age alone, so no tween or timer has to be cancelled. The card's button and its
 * back action both call the manager, which hides the card before it grants the coins.
 */
#include "game/ui/NotifyManager.h"

#include <algorithm>

#include "engine/trace/Trace.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/GameData.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
// The free-coins confirmation: a small modal card whose back is its close.
class VoSoPopup : public PageBase {
 public:
  explicit VoSoPopup(NotifyManager& owner) : PageBase("VoSoGroup"), _owner(owner) {
    UseEscToBack = true;
    UiStyle::Dimmer(*this);
    UiStyle::Panel(*this, {0.5f, 0.5f}, {0, 0}, {760, 520});
    UiStyle::Title(*this, "FREE COINS", {0.5f, 0.5f}, {0, -170}, {700, 100}, 84);
    UiStyle::Icon(*this, IconKind::Coin, {0.5f, 0.5f}, {-90, -20}, 120);
    UiStyle::Title(*this, "+10", {0.5f, 0.5f}, {70, -16}, {220, 110}, 100, eng::Color::White());
    auto& ok = UiStyle::BigButton(*this, "ButtonCloseVoSo", "COLLECT", {0.5f, 0.5f}, {0, 160},
                                  {420, 120}, ButtonTone::Primary);
    ok.OnClick.Add([this] { _owner.ClosePopupNhanVoSo(); });
  }
  void ButtonBackClick() override { _owner.ClosePopupNhanVoSo(); }

 private:
  NotifyManager& _owner;
};
}  // namespace

NotifyManager::NotifyManager() : PageBase("NotifyManager") {
  IsModal = false;
  // The toast takes no pointer (none of its parts is a target), but the free-coins card inside
  // must take the player's click.
  IsBlockingRaycasts = true;
  SetActive(true);
  Group = &Add<eng::Widget>();
  Group->Name = "Group";
  Group->Place({0.5f, 0}, {0, 190}, {1100, 110});
  // The pill must stay the first child: OnUpdate fades it through Child(0) with an unchecked cast
  // to Image.
  auto& pill = Group->Add<eng::Image>();
  pill.Stretch();
  pill.Form = eng::Image::Shape::RoundedRect;
  pill.CornerRadius = 55;
  pill.Tint = eng::Color::Hex(0x111726, 0.92f);
  pill.OutlineWidth = 4;
  pill.OutlineColor = eng::Color::Hex(0xFFD36A);
  TxtContent =
      &UiStyle::Title(*Group, "", {0.5f, 0.5f}, {0, 2}, {1060, 90}, 58, eng::Color::Hex(0xFFF3D0));
  TxtContent->Name = "TxtContent";
  Group->SetActive(false);
  VoSoGroup = &Add<VoSoPopup>(*this);
}

void NotifyManager::ShowNotify(std::string_view content) {
  TxtContent->SetText(content);
  Group->SetActive(true);
  _age = 0;
  if (eng::Trace::Global().IsOn()) eng::Trace::Global().Event("toast", {{"text", content}});
}

bool NotifyManager::IsToastShown() const { return Group->IsActive(); }

void NotifyManager::ShowRewardVoSo() { VoSoGroup->Show(); }

void NotifyManager::ClosePopupNhanVoSo() {
  // A hidden card grants nothing, so a second press, or a press together with the back key, pays
  // once.
  if (!VoSoGroup->IsShown()) return;
  VoSoGroup->Hide();
  GameData::AddTotalCoin(kFreeCoins);
}

void NotifyManager::OnUpdate(float dt) {
  if (!Group->IsActive()) return;
  _age += dt;
  if (_age >= kToastSeconds) {
    Group->SetActive(false);
    return;
  }
  // Pop in over a fifth of a second, fade out over the last half second.
  const float in = std::min(1.f, _age / 0.2f);
  // Eases out: at 0.1 s `in` is 0.5 and the scale is 0.8 + 0.2 * 0.75 = 0.95.
  Group->Scale = 0.8f + 0.2f * (1 - (1 - in) * (1 - in));
  // Stays at 1 until age 1.7, then falls: at 1.95 it is 0.5, which puts the pill at 0.46 alpha.
  const float out = std::clamp((kToastSeconds - _age) / 0.5f, 0.f, 1.f);
  TxtContent->Tint.a = out;
  static_cast<eng::Image&>(Group->Child(0)).Tint.a = 0.92f * out;
}

}  // namespace torvik
