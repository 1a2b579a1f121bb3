/*
 * Fades the scenery behind big moves, animates the ki auras and traces ki gains. ShowUltimateBlack
 * only sets the wanted state; OnLateUpdate eases _alpha towards it and Submit draws the result.
 * The same late update watches the player and the level's enemies, comparing each one's ki with
 * the value remembered from the last look.
 */
#include "game/skills/SkillDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraController.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/FightLevel.h"
#include "game/core/GameController.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/PlayerController.h"
#include "game/skills/SkillSeams.h"
#include "game/skills/SkillTrace.h"

namespace torvik {

void SkillDirector::OnCreated() { Instance = this; }
void SkillDirector::OnDestroyed() {
  // A newer director may have registered itself before this one is destroyed; its pointer must
  // survive.
  if (Instance == this) Instance = nullptr;
}

void SkillDirector::ShowUltimateBlack(bool isShown) {
  if (SkillSeams::ShowUltimateBlack) SkillSeams::ShowUltimateBlack(isShown);
  // With the hook set, the own quad stays off so that the two darkenings do not stack.
  if (Instance) Instance->_isDark = isShown && !SkillSeams::ShowUltimateBlack;
}

// The search goes on past the first empty slot, since the fighter's own entry may lie further on.
SkillDirector::Watched& SkillDirector::Slot(const BaseEnemy& fighter) {
  Watched* empty = nullptr;
  for (Watched& w : _watched) {
    if (w.Fighter == &fighter) return w;
    if (!w.Fighter && !empty) empty = &w;
  }
  // Past the table's size the oldest entry is reused: a lost trace line, never a fault.
  Watched& w = empty ? *empty : _watched[0];
  // Starts from the present ki, so what a fighter already holds at first sight is not traced as a
  // gain.
  w = {&fighter, fighter.CharacterHp ? fighter.CharacterHp->CurKi : 0.f, 0, false};
  return w;
}

void SkillDirector::Watch(BaseEnemy& f, float time) {
  if (!f.CharacterHp) return;
  const CharacterHp& hp = *f.CharacterHp;
  Watched& w = Slot(f);
  // Spending ki makes this negative and traces nothing, but the lower value is still stored, so
  // the next gain counts from there.
  float gained = hp.CurKi - w.Ki;
  bool isCharging = f.IsSuperActiving;
  if (gained > 0) {
    if (isCharging)
      w.Charged += gained;
    else
      SkillTrace::KiGained(f, gained, "gain");
  }
  // Ki gained over a charge is summed and traced once when it ends: three frames of 2 give one
  // line of 6.
  if (w.WasCharging && !isCharging && w.Charged > 0) {
    SkillTrace::KiGained(f, w.Charged, "charge");
    w.Charged = 0;
  }
  w.Ki = hp.CurKi;
  w.WasCharging = isCharging;

  // A flickering glow that swells as ki fills; a hard gold pulse once the pool overflows.
  float fill = hp.MaxKi > 0 ? std::clamp(hp.CurKi / hp.MaxKi, 0.f, 1.f) : 0.f;
  // The id shifts the phase so that fighters do not flicker in step.
  float phase = time + static_cast<float>(f.GetGameObject().Id()) * 0.37f;
  if (f.EffectActiveSuper && f.EffectActiveSuper->IsActiveSelf()) {
    if (auto* s = f.EffectActiveSuper->GetComponent<eng::SpriteRenderer>()) {
      // Stays within 0 to 1, so alpha runs from 0.3 to 0.6 and the size wavers by 5% either way
      // around grow.
      float flicker = 0.5f + 0.25f * std::sin(phase * 37.f) + 0.25f * std::sin(phase * 91.f);
      float grow = 0.75f + 0.6f * fill;
      s->Size = eng::Vec2{2.2f, 2.7f} * (grow * (0.95f + 0.1f * flicker));
      s->Tint.a = 0.3f + 0.3f * flicker;
      s->SortingOffset = 0.015f;  // a halo behind the body, so the fighter stays readable
    }
  }
  if (f.EffectSuper && f.EffectSuper->IsActiveSelf()) {
    if (auto* s = f.EffectSuper->GetComponent<eng::SpriteRenderer>()) {
      // Flash reduction keeps the pulse but takes most of its beat out.
      float beat = (0.5f + 0.5f * std::sin(phase * 14.f)) * GameController::CurrentFlashStrength();
      s->Size = eng::Vec2{2.9f, 3.4f} * (1.f + 0.22f * beat);
      s->Tint = eng::Color(1.f, 0.7f + 0.15f * beat, 0.15f + 0.2f * beat, 0.7f + 0.3f * beat);
      s->SortingOffset = 0.016f;
    }
  }
}

void SkillDirector::OnLateUpdate() {
  eng::Scene& scene = GetScene();
  // Unscaled time keeps the fade at its own pace when game time is slowed or stopped.
  float dt = scene.Time().UnscaledDeltaTime();
  float target = _isDark ? DarkAlpha : 0.f;
  // A full fade takes FadeSeconds: at 0.15 s, a 0.03 s frame moves alpha by a fifth of DarkAlpha,
  // 0.124. Zero FadeSeconds fades in one frame and avoids the division.
  float step = FadeSeconds > 0 ? DarkAlpha * dt / FadeSeconds : DarkAlpha;
  _alpha = _alpha < target ? std::min(target, _alpha + step) : std::max(target, _alpha - step);

  auto time = static_cast<float>(scene.Time().Time());
  if (PlayerController* p = PlayerController::Of(GameController::Instance)) Watch(*p, time);
  if (FightLevel::Current) {
    for (BaseCharacter* c : FightLevel::Current->Enemies)
      if (BaseEnemy* e = c->AsEnemy()) Watch(*e, time);
  }
}

void SkillDirector::Submit(eng::DrawList& list) {
  if (_alpha <= 0.001f) return;
  auto* gc = GameController::Instance;
  if (!gc || !gc->Camera()) return;
  eng::Vec3 cam = gc->Camera()->Camera().Position;
  eng::DrawParams p;
  p.Layer = eng::DrawLayer::World;
  // Just behind the ground strip's fighters: the scenery darkens, the fighters and the blast stay
  // lit.
  p.Depth = 0.03f;
  // Centred on the camera each frame, so the 80 by 60 unit quad moves with the view.
  list.AddFilledRect(p, {cam.x - 40, cam.y - 30}, {cam.x + 40, cam.y + 30},
                     eng::Color(0.02f, 0.01f, 0.06f, _alpha));
}

}  // namespace torvik
