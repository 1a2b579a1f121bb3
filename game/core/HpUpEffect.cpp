#include "game/core/HpUpEffect.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "game/core/GamePool.h"

namespace torvik {

namespace {

constexpr float kPopTime = 0.12f;   // from the jump-in size down to the settled size
constexpr float kPopScale = 1.7f;   // how large it jumps in
constexpr float kFadeTime = 0.25f;  // the last part of its life

}  // namespace

void HpUpEffect::SetNumber(std::string_view text) {
  std::size_t n = std::min(text.size(), TxtNumber.size() - 1);
  std::copy_n(text.data(), n, TxtNumber.data());
  TxtNumber[n] = '\0';
}

void HpUpEffect::OnEnabled() {
  eng::Renderable::OnEnabled();
  _time = 0;
}

void HpUpEffect::OnUpdate() {
  float dt = GetScene().Time().DeltaTime();
  _time += dt;
  GetTransform().Translate({0, kRiseSpeed * dt, 0});
  if (_time >= kLife) OnEndAnim();
}

void HpUpEffect::Submit(eng::DrawList& list) {
  if (TxtNumber[0] == '\0') return;
  const float pop = _time < kPopTime ? kPopScale + (1 - kPopScale) * (_time / kPopTime) : 1.0f;
  eng::Color c = Tint;
  c.a *= std::clamp((kLife - _time) / kFadeTime, 0.0f, 1.0f);
  eng::Vec3 p = GetTransform().Position();
  // The number of a fighter high on the strip rises no further than the HUD's bars, under
  // which it would be lost: it rests there while it fades.
  if (const GameController* gc = GameController::Instance)
    p.y = std::min(p.y, gc->HudBottomAt(p.z) - Size * pop * 0.5f);
  eng::DrawParams params;
  params.Depth = p.z;
  params.SortBias = -0.5f;  // over the fighter it belongs to
  list.AddText(params, Text(), {p.x, p.y}, Size * pop, c, eng::FontFace::Title,
               eng::TextAlign::Center, true);
}

void HpUpEffect::OnEndAnim() {
  if (GamePool::EffectPool && GamePool::EffectPool->IsSpawned(&GetGameObject()))
    GamePool::EffectPool->Despawn(&GetGameObject());
}

}  // namespace torvik
