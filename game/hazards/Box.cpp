/*
 * Runs a breakable box through its short life. Each blow enters through TakeDam, which takes off
 * HP: a box that survives goes into the "Hit" state, one that does not shows its effect, drops its
 * loot and returns to the pool. The state name and its clock link the blow to the picture, since
 * OnUpdate reads them every frame to draw the jolt and to fall back to "Normal".
 */
#include "game/hazards/Box.h"

#include <cmath>

#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectManager.h"
#include "game/core/GameHelper.h"
#include "game/core/GameReferences.h"
#include "game/hazards/HitAndMoveUp.h"

namespace torvik {

namespace {
constexpr float kHitJolt = 0.3f;  // seconds the "Hit" jolt lasts
}

void Box::OnEnabled() {
  BaseBarrel::OnEnabled();
  Play("Normal");
  GameHelper::OrderByY(GetTransform());
}

void Box::Play(const char* state) {
  _state = state;
  _stateTime = 0;
}

void Box::TakeDam(float dam, eng::Transform& damSource) {
  (void)damSource;
  // Several blows can land in one frame (a combo hit and a skill tick, an ultimate finding two
  // colliders): only the first break may drop and return the box.
  if (!_isLive) return;
  curHp -= dam;
  // HP of exactly 0 already breaks the box.
  if (curHp > 0) {
    ShowHitBox();
    Play("Hit");
    if (Hop) Hop->HitJump();
    return;
  }
  _isLive = false;
  const eng::Vec3 p = GetTransform().Position();
  if (exposiveEffect && EffectManager::Instance)
    EffectManager::Instance->SpawnAt(*exposiveEffect, 0.5f, p + eng::Vec3{0, 0.5f, 0});
  if (auto* refs = GameReferences::Instance) {
    for (int i = 0; i < CoinCount; ++i) Drop(refs->CoinItem, DropItemType::Coin);
    if (eng::Random::Global().Range(0, 100) < StickChancePercent)
      Drop(refs->GayItem, DropItemType::Gay);
  }
  ReturnToPool();
}

void Box::OnUpdate() {
  _stateTime += GetScene().Time().DeltaTime();
  if (!Picture) return;
  float squash = 0, tilt = 0;
  if (_state == "Hit") {
    if (_stateTime >= kHitJolt) {
      Play("Normal");
    } else {
      // The fade shrinks the jolt steadily: at 0.15 s of 0.3 it is 0.5, so the tilt stays within 3
      // degrees and the squash within 0.04.
      const float fade = 1 - _stateTime / kHitJolt;
      squash = 0.08f * fade * std::sin(_stateTime * 40);
      tilt = 6 * fade * std::sin(_stateTime * 33);
    }
  }
  // Width and height change by opposite amounts, so the box widens as it flattens. Outside "Hit"
  // both offsets are 0, which puts the picture back in its rest pose.
  Picture->SetLocalScale({1 + squash, 1 - squash, 1});
  Picture->SetLocalRotation(tilt);
  if (auto* sprite = Picture->Owner().GetComponent<eng::SpriteRenderer>())
    sprite->Tint.a = CoverAlpha(GetScene().Time().DeltaTime());
}

}  // namespace torvik
