/*
 * Builds one fighter of the carousel and keeps its look in step with the profile. The constructor
 * makes the widgets once and leaves them blank; SetInfor then binds a catalogue entry, dresses the
 * figure and ends in UpdateLock, which can be called again whenever unlocks change. The glow is
 * left to the owning page, which switches SelectObj itself.
 */
#include "game/ui/CharacterItemUi.h"

#include "engine/platform/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonImage.h"
#include "engine/ui/Text.h"
#include "game/core/CharacterInfor.h"
#include "game/profile/GameData.h"
#include "game/ui/FighterFigure.h"
#include "game/ui/PaintedIcon.h"
#include "game/ui/UiStyle.h"

namespace torvik {

using eng::Color;

CharacterItemUi::CharacterItemUi(UiManager& ui) {
  Place({0.5f, 0.5f}, {0, 0}, {kWidth, kHeight});
  _defaultRectSize = {kWidth, kHeight};
  auto& group = Add<eng::Widget>();
  group.Name = "Group";
  // Anchor and pivot both sit on the bottom edge, so the feet keep their place if the group
  // changes size.
  group.Place({0.5f, 1}, {0, 0}, {kWidth, kHeight});
  group.Pivot = {0.5f, 1};
  _group = &group;
  auto& glow = group.Add<eng::Image>();
  glow.Name = "SelectObj";
  glow.Place({0.5f, 1}, {0, -20}, {300, 80});
  glow.Form = eng::Image::Shape::RoundedRect;
  glow.CornerRadius = 40;
  glow.Tint = Color::Hex(0xFFD23A, 0.55f);
  SelectObj = &glow;
  Figure = FighterFigure::Make(group, ui, {0.5f, 1}, {0, -kHeight * 0.5f}, kHeight, 230);
  auto& lock = group.Add<PaintedIcon>(IconKind::Lock);
  lock.Name = "ObjLock";
  lock.Place({0.5f, 0.5f}, {0, -20}, {120, 120});
  lock.Tint = Color::Hex(0xE6E8F0);
  ObjLock = &lock;
  auto& plate = Add<eng::Widget>();
  plate.Name = "NamePlate";
  plate.Place({0.5f, 1}, {0, 44}, {kWidth, 60});
  _name = &UiStyle::Title(plate, "", {0.5f, 0.5f}, {0, 0}, {kWidth + 80, 60}, 44, Color::White());
  _otherGroup = &plate;
}

// Keeps a pointer to infor, so the catalogue entry must outlive this item. Index has to be set
// before UpdateLock, which looks the fighter up by it.
void CharacterItemUi::SetInfor(const CharacterInfor& infor, int index) {
  Infor = &infor;
  Index = index;
  Name = std::to_string(index + 1) + ". " + infor.Name;
  _name->SetText(UiStyle::Upper(infor.Name));
  if (Figure) {
    FighterFigure::Dress(*Figure, infor);
    // Each starts its idle a little apart, so the row does not breathe in step.
    auto& state = Figure->GetState();
    state.SetAnimation("idle", true);
    state.Update(eng::Random::Global().Range(0.f, 0.1f));
  }
  SelectObj->SetActive(false);
  UpdateLock();
}

void CharacterItemUi::UpdateLock() {
  const GameData* profile = GameData::Instance;
  // Without a profile the fighter counts as locked.
  _isOpen = profile && profile->CharacterUnlock.IsOpen(Index);
  ObjLock->SetActive(!_isOpen);
  // A locked fighter is a dark shape until it opens.
  if (Figure) Figure->Tint = _isOpen ? Color::White() : Color::Hex(0x1A1C2A);
}

}  // namespace torvik
