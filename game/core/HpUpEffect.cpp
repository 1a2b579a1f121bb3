#include "game/core/HpUpEffect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GamePool.h"

namespace torvik {

void HpUpEffect::SetNumber(std::string_view text) {
  std::size_t n = std::min(text.size(), TxtNumber.size() - 1);
  std::copy_n(text.data(), n, TxtNumber.data());
  TxtNumber[n] = '\0';
}

void HpUpEffect::OnUpdate() {
  float dt = GetScene().Time().DeltaTime();
  _time += dt;
  GetTransform().Translate({0, 1.2f * dt, 0});
  if (_time >= kLife) OnEndAnim();
}

void HpUpEffect::OnEndAnim() {
  if (GamePool::EffectPool && GamePool::EffectPool->IsSpawned(&GetGameObject()))
    GamePool::EffectPool->Despawn(&GetGameObject());
}

}  // namespace torvik
