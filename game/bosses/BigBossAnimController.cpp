/*
 * Passes animation requests by name to the boss's skeleton and runs the red hit flash as a tween
 * on its tint. Without a `Figure`, play requests do nothing and lengths are 0, so tasks that wait
 * on a length step on at once. One flash runs at a time, tracked by `_flash`.
 */
#include "game/bosses/BigBossAnimController.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Scene.h"

namespace torvik {

namespace {
const eng::Color kFlash = eng::Color::Hex(0xFF3A3A);
}

void BigBossAnimController::PlayOnce(std::string_view name) {
  if (Figure) Figure->GetState().SetAnimation(name, false);
}

void BigBossAnimController::PlayLoop(std::string_view name) {
  if (Figure) Figure->GetState().SetAnimation(name, true);
}

float BigBossAnimController::Length(std::string_view name) const {
  return Figure ? Figure->GetState().Duration(name) : 0.f;
}

float BigBossAnimController::CurrentLength() const { return Length(CurrentName()); }

std::string_view BigBossAnimController::CurrentName() const {
  return Figure ? Figure->GetState().CurrentName() : std::string_view{};
}

void BigBossAnimController::RunTakeDamAnim() {
  if (!Figure) return;
  auto& tw = GetScene().Tweens();
  // A second blow during a flash stops the old tween and starts again from white, so two tweens
  // never fight over the tint.
  tw.Kill(_flash);
  Figure->SetTint(eng::Color::White());
  eng::SkeletonAnimation* figure = Figure;
  _flash =
      tw.Colour(eng::Color::White(), kFlash, 0.1f, [figure](eng::Color c) { figure->SetTint(c); })
          .SetLoops(2, eng::LoopType::Yoyo)
          .SetTarget(this)
          .Handle();
}

bool BigBossAnimController::IsFlashing() const { return GetScene().Tweens().IsActive(_flash); }

// A flash cut off halfway would leave the body tinted.
void BigBossAnimController::OnDisabled() {
  GetScene().Tweens().Kill(_flash);
  if (Figure) Figure->SetTint(eng::Color::White());
}

}  // namespace torvik
