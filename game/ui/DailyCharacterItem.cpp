/*
 * Shows and pays a daily reward whose Reward number is an index into the profile's fighter list.
 * InitInfor fills the item with the fighter's name and head, and Claim looks the fighter up again
 * before granting it.
 */
#include "game/ui/DailyCharacterItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/GameData.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/PaintedIcon.h"
#include "game/ui/RewardGrant.h"
#include "game/ui/UiManager.h"

namespace torvik {

namespace {
// Null when there is no profile or list, or the index is outside it, so callers need a fallback.
const CharacterInfor* FighterAt(int index) {
  const GameData* profile = GameData::Instance;
  if (!profile || !profile->CharacterInfors || index < 0 ||
      index >= static_cast<int>(profile->CharacterInfors->Items.size()))
    return nullptr;
  return &profile->CharacterInfors->Items[static_cast<std::size_t>(index)];
}
}  // namespace

DailyCharacterItem::DailyCharacterItem(UiManager& ui) : BaseDailyItem(ui) {
  size = 150;
  ImgIcon = &Add<eng::Image>();
  ImgIcon->Place({0.5f, 0.5f}, {0, 0}, {static_cast<float>(size), static_cast<float>(size)});
  ImgIcon->SetActive(false);
}

void DailyCharacterItem::InitInfor(const DailyInforItem& infor, int index) {
  BaseDailyItem::InitInfor(infor, index);
  const CharacterInfor* fighter = FighterAt(infor.Reward);
  TxtContent->SetText(fighter ? fighter->Name : "FIGHTER");
  TxtContent->FontSize = 34;
  // The head is shown when its picture is found; otherwise the star takes its place, so exactly
  // one of the two is active.
  const eng::TextureId head =
      fighter && _ui.PictureLookup ? _ui.PictureLookup(fighter->Attackment.Dau) : eng::kNoTexture;
  ImgIcon->Texture = head;
  ImgIcon->SetActive(head != eng::kNoTexture);
  Icon->Kind = IconKind::Star;
  Icon->SetActive(head == eng::kNoTexture);
}

void DailyCharacterItem::Claim() {
  // The name is needed just for the message: an unknown index still goes to RewardGrant, without a
  // notice.
  const CharacterInfor* fighter = FighterAt(Infor.Reward);
  RewardGrant::Fighter("daily", Infor.Reward);
  if (fighter && _ui.NotifyManager) _ui.NotifyManager->ShowNotify("You got " + fighter->Name);
}

}  // namespace torvik
