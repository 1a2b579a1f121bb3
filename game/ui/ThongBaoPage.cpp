/*
 * Announces the fighter the coming level grants, then passes control on through a callback.
 * ShowPopup either fills in the picture and the text, stores the callback and shows the page, or
 * runs the callback straight away when there is nothing to announce. ButtonOkClick is the way out
 * for both OK and back.
 */
#include "game/ui/ThongBaoPage.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/GameData.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

ThongBaoPage::ThongBaoPage(UiManager& ui) : PageBase("ThongBaoPage"), _ui(ui) {
  UseEscToBack = true;
  UiStyle::Dimmer(*this);
  UiStyle::Panel(*this, {0.5f, 0.5f}, {0, 0}, {1100, 640});
  UiStyle::Title(*this, "NEW FIGHTER", {0.5f, 0.5f}, {0, -230}, {900, 120}, 100);
  Figure = &Add<eng::Image>();
  Figure->Place({0.5f, 0.5f}, {0, -50}, {220, 220});
  Figure->Pivot = {0.5f, 0.5f};
  TxtContent =
      &UiStyle::Title(*this, "", {0.5f, 0.5f}, {0, 110}, {1040, 80}, 54, eng::Color::White());
  TxtContent->Name = "TxtContent";
  auto& ok = UiStyle::BigButton(*this, "ButtonOk", "OK", {0.5f, 0.5f}, {0, 230}, {360, 120},
                                ButtonTone::Primary);
  ok.OnClick.Add([this] { ButtonOkClick(); });
}

void ThongBaoPage::ShowPopup(int characterIndex, std::function<void()> onClose) {
  GameData* profile = GameData::Instance;
  const bool isKnown = profile && profile->CharacterInfors && characterIndex >= 0 &&
                       characterIndex < static_cast<int>(profile->CharacterInfors->Items.size());
  // An index out of range or a missing profile counts as nothing to announce, so the caller's flow
  // goes on instead of stopping here.
  if (!isKnown || profile->CharacterUnlock.IsOpen(characterIndex)) {
    if (onClose) onClose();
    return;
  }
  const auto& fighter = profile->CharacterInfors->Items[static_cast<std::size_t>(characterIndex)];
  eng::TextureId head =
      _ui.PictureLookup ? _ui.PictureLookup(fighter.Attackment.Dau) : eng::kNoTexture;
  Figure->Texture = head;
  Figure->SetActive(head != eng::kNoTexture);
  TxtContent->SetText(fighter.Name + " unlocked when you finish this level");
  OnClose = std::move(onClose);
  Show();
}

void ThongBaoPage::ButtonOkClick() {
  // A moved-from std::function has an unspecified value, so it is set to null by hand; a second
  // press then finds nothing to run.
  auto fn = std::move(OnClose);
  OnClose = nullptr;
  if (fn) fn();
  Hide();
}

}  // namespace torvik
