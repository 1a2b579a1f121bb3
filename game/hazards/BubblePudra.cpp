/*
 * Animates a decorative bubble that drifts around a fixed point and pops on a random timer. Init
 * picks the home point and the timer, OnUpdate starts a pop by setting the animation name, and
 * Animate turns the time since then into the size of the bubble and the fade of its splash. An
 * empty name means no pop is running.
 */
#include "game/hazards/BubblePudra.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameHelper.h"

namespace torvik {

void BubblePudra::OnEnabled() {
  _anim.clear();
  _animTime = 0;
  _pops = 0;
  if (Burst) Burst->GetGameObject().SetActive(false);
  if (Figure) Figure->GetTransform().SetLocalScale({1, 1, 1});
}

void BubblePudra::Init(eng::Vec3 position) {
  eng::Random& random = eng::Random::Global();
  Delay = random.Range(MinDelay, MaxDelay);
  GetTransform().SetPosition(position);
  GameHelper::OrderByY(GetTransform());
  // The bobbing is computed from this point, not from the last position, so the bubble cannot
  // wander off.
  _home = position;
  // Each bubble starts somewhere in its beat, so they do not pop together.
  CurTime = random.Range(0.f, Delay);
  _bob = random.Range(0.f, 6.28f);
}

void BubblePudra::OnUpdate() {
  const float dt = GetScene().Time().DeltaTime();
  // With a Delay of 8 and a starting CurTime of 5, the first pop comes after about 3 s. The
  // shortest delay, 5 s, outlasts the 1.15 s of pop and regrowth, so a pop always ends before the
  // next begins.
  if (CurTime > Delay) {
    CurTime = 0;
    Delay = eng::Random::Global().Range(MinDelay, MaxDelay);
    _anim = animName;
    _animTime = 0;
    ++_pops;
  }
  CurTime += dt;
  Animate(dt);
}

void BubblePudra::Animate(float dt) {
  _bob += dt;
  eng::Transform& t = GetTransform();
  const eng::Vec3 p = t.Position();
  t.SetPosition(
      {_home.x + 0.06f * std::sin(_bob * 0.9f), _home.y + 0.1f * std::sin(_bob * 1.7f), p.z});
  if (!Figure) return;
  float s = 1 + 0.03f * std::sin(_bob * 3.1f);
  bool isBursting = false;
  if (!_anim.empty()) {
    _animTime += dt;
    if (_animTime < PopSeconds) {
      // Swells a little and is gone: the splash shows where it was.
      s = 0;
      isBursting = true;
    } else if (_animTime < PopSeconds + RegrowSeconds) {
      // At 0.7 s the regrowth is (0.7 - 0.25) / 0.9 = 0.5, half size.
      s *= std::clamp((_animTime - PopSeconds) / RegrowSeconds, 0.05f, 1.f);
    } else {
      _anim.clear();
    }
  }
  Figure->GetTransform().SetLocalScale({std::max(s, 0.001f), std::max(s, 0.001f), 1});
  Figure->SetActive(s > 0.01f);
  if (Burst) {
    Burst->GetGameObject().SetActive(isBursting);
    if (isBursting) {
      // The splash grows from 0.6 to 1.5 while its alpha falls from 1 to 0.
      const float k = 0.6f + 0.9f * _animTime / PopSeconds;
      Burst->GetTransform().SetLocalScale({k, k, 1});
      Burst->Tint = eng::Color(1, 1, 1, 1 - _animTime / PopSeconds);
    }
  }
}

}  // namespace torvik
