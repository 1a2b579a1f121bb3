/*
 * Creates a skeleton figure under a page's widget, dresses it and plays attacks on it. The class
 * holds no state: the combo counter belongs to the caller. Make can return null while the other
 * methods take a reference, so a caller must check the result first.
 */
#include "game/ui/FighterFigure.h"

#include "engine/platform/Random.h"
#include "game/core/CharacterInfor.h"
#include "game/core/GameHelper.h"
#include "game/profile/GameData.h"
#include "game/ui/UiManager.h"

namespace torvik {

eng::SkeletonImage* FighterFigure::Make(eng::Widget& parent, UiManager& ui, eng::Vec2 anchor,
                                        eng::Vec2 position, float size, float pixelsPerUnit) {
  if (!ui.FighterSkeleton) return nullptr;
  auto& figure = parent.Add<eng::SkeletonImage>(ui.FighterSkeleton);
  figure.Place(anchor, position, {size, size});
  figure.Pivot = {0.5f, 0.5f};
  figure.Origin = {0.5f, 0.93f};
  figure.PixelsPerUnit = pixelsPerUnit;
  figure.Textures = ui.AttachmentTextures;
  return &figure;
}

void FighterFigure::Dress(eng::SkeletonImage& figure, const CharacterInfor& fighter) {
  GameHelper::SetCharacterAttackments(figure.GetSkeleton(), fighter.Attackment);
}

void FighterFigure::PlayAttack(eng::SkeletonImage& figure, const CharacterInfor& fighter,
                               int comboIndex) {
  auto& state = figure.GetState();
  // An index out of range, or an animation that SetAnimation refuses, ends in looping idle. The
  // bounds are tested first, so the list is not read past its end.
  if (comboIndex >= 0 && comboIndex < static_cast<int>(fighter.AttackInfors.size()) &&
      state.SetAnimation(fighter.AttackInfors[static_cast<std::size_t>(comboIndex)].AnimName,
                         false))
    state.AddAnimation("idle", true);
  else
    state.SetAnimation("idle", true);
  state.Update(0);
}

void FighterFigure::PlayAnyFightersMove(eng::SkeletonImage& figure, int& comboIndex) {
  const GameData* p = GameData::Instance;
  if (!p || !p->CharacterInfors || p->CharacterInfors->Items.empty()) return;
  const auto& all = p->CharacterInfors->Items;
  const CharacterInfor& mover =
      all[static_cast<std::size_t>(eng::Random::Global().Range(0, static_cast<int>(all.size())))];
  // The wrap comes before playing and the step after it: a stored 3 plays attack 3 and becomes 4,
  // and the next call plays 0.
  if (comboIndex > 3) comboIndex = 0;
  PlayAttack(figure, mover, comboIndex);
  ++comboIndex;
}

}  // namespace torvik
