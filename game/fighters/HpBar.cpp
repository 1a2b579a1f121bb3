/*
 * Keeps the bar's fractions and visibility switches and redraws both strips from them after each
 * setter call, so the setters can come in any order.
 */
#include "game/fighters/HpBar.h"

#include "engine/math/Vec.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace torvik {

void HpBar::SetHp(float fraction, int number) {
  HpFill = fraction;
  Number = number;
  Refresh();
}

void HpBar::SetKi(float fraction) {
  KiFill = fraction;
  Refresh();
}

void HpBar::ShowHp(bool isShown) {
  IsHpShown = isShown;
  Refresh();
}

void HpBar::ShowKi(bool isShown) {
  IsKiShown = isShown;
  Refresh();
}

void HpBar::StandOver(float height) {
  // A height of zero or less counts as 1; a height of 1.5 floats the bar at about 3.15.
  GetTransform().SetLocalPosition({0, kOverHead * (height > 0 ? height : 1.f), 0});
}

void HpBar::Refresh() {
  auto fill = [this](eng::SpriteRenderer* s, eng::SpriteRenderer* back, float f, bool shown) {
    if (back) back->SetEnabled(shown);
    if (!s) return;
    // Clamped for drawing only: HpFill keeps the raw value.
    float w = Width * eng::Clamp01(f);
    s->SetEnabled(shown && w > 0);
    s->Size.x = w;
  };
  fill(HpSprite, HpBack, HpFill, IsHpShown && !(IsHiddenWhenFull && HpFill >= 1));
  fill(KiSprite, KiBack, KiFill, IsKiShown);
}

}  // namespace torvik
