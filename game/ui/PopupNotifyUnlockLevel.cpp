/*
 * Fills and shows the popup for a newly opened fighter. ShowPopup dresses the preview for the
 * given index, starts an attack and opens the page; OnUpdate then plays the next attack each time
 * an idle countdown runs out. GET and back just hide the popup, while EQUIP equips the fighter in
 * the profile, raises the update flag of three other pages and puts up a toast.
 */
#include "game/ui/PopupNotifyUnlockLevel.h"

#include "engine/ui/SkeletonImage.h"
#include "engine/ui/Text.h"
#include "game/profile/FighterShop.h"
#include "game/profile/GameData.h"
#include "game/ui/CharacterPage.h"
#include "game/ui/FighterFigure.h"
#include "game/ui/HomePage.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/SelectCharacterPage.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
constexpr float kShowOffEvery = 2.6f;
}  // namespace

PopupNotifyUnlockLevel::PopupNotifyUnlockLevel(UiManager& ui)
    : PageBase("PopupNotifyUnlockLevel"), _ui(ui) {
  UseEscToBack = true;
  UiStyle::Dimmer(*this, 0.7f);
  UiStyle::Panel(*this, {0.5f, 0.5f}, {0, 20}, {1100, 860});
  UiStyle::Ribbon(*this, {0, 130}, {820, 130}, Color::Hex(0xFFD23A), Color::Hex(0xE08A12));
  UiStyle::Title(*this, "NEW FIGHTER!", {0.5f, 0}, {0, 128}, {800, 120}, 100, Color::White());
  ImgPreview = FighterFigure::Make(*this, ui, {0.5f, 0.5f}, {0, -20}, 560, 230);
  TxtContent =
      &UiStyle::Title(*this, "", {0.5f, 0.5f}, {0, 250}, {1000, 100}, 76, Color::Hex(0xFFD23A));
  ButtonGet = &UiStyle::BigButton(*this, "ButtonGet", "GET", {0.5f, 0.5f}, {-230, 370}, {400, 130},
                                  ButtonTone::Secondary);
  ButtonGet->OnClick.Add([this] { ButtonGetClick(); });
  ButtonEquip = &UiStyle::BigButton(*this, "ButtonEquipNew", "EQUIP", {0.5f, 0.5f}, {230, 370},
                                    {400, 130}, ButtonTone::Primary);
  ButtonEquip->OnClick.Add([this] { ButtonEquipClick(); });
  DefaultFocus = ButtonEquip;
}

void PopupNotifyUnlockLevel::ShowPopup(int characterIndex) {
  // An index without a fighter leaves the popup as it was, hidden or showing the last one.
  const CharacterInfor* f = FighterShop::FighterAt(characterIndex);
  if (!f) return;
  _characterIndex = characterIndex;
  if (ImgPreview) {
    FighterFigure::Dress(*ImgPreview, *f);
    FighterFigure::PlayAttack(*ImgPreview, *f, _comboIndex);
  }
  _idleFor = kShowOffEvery;
  TxtContent->SetText(UiStyle::Upper(f->Name) + " unlocked");
  PageBase::Show();
}

void PopupNotifyUnlockLevel::ButtonGetClick() { Hide(); }

void PopupNotifyUnlockLevel::ButtonEquipClick() {
  GameData* p = GameData::Instance;
  // Without a profile, or when Equip refuses, the popup closes with no toast and no flag raised.
  if (!p || !FighterShop::Equip(*p, _characterIndex)) {
    Hide();
    return;
  }
  HomePage::IsNeedUpdate = true;
  CharacterPage::IsNeedUpdate = true;
  SelectCharacterPage::IsNeedUpdate = true;
  if (_ui.NotifyManager) _ui.NotifyManager->ShowNotify("Equip Done!");
  Hide();
}

void PopupNotifyUnlockLevel::OnUpdate(float dt) {
  PageBase::OnUpdate(dt);
  _idleFor -= dt;
  const CharacterInfor* f = FighterShop::FighterAt(_characterIndex);
  if (_idleFor > 0 || !ImgPreview || !f) return;
  // Steps 0, 1, 2, 3 and back to 0; the index carries over from one showing to the next.
  _comboIndex = (_comboIndex + 1) % 4;
  FighterFigure::PlayAttack(*ImgPreview, *f, _comboIndex);
  // Set afresh, not added to, so a long frame is not made up for by a burst of attacks.
  _idleFor = kShowOffEvery;
}

}  // namespace torvik
