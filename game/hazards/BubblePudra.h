#pragma once
// A soap bubble floating over a slow map, only for the look: it bobs where it was put and every 5
// to 10 s it pops and blows up again, each bubble on its own beat.
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace eng {
class SpriteRenderer;
}

namespace torvik {

class BubblePudra : public eng::Component {
 public:
  static constexpr const char* animName = "bubble_pop";
  static constexpr float MinDelay = 5, MaxDelay = 10;
  // The pop bursts for this long, then the bubble blows up again over the regrow time.
  static constexpr float PopSeconds = 0.25f, RegrowSeconds = 0.9f;

  float Delay = 0;
  float CurTime = 0;
  eng::GameObject* Figure = nullptr;     // the bubble, which swells, pops and regrows
  eng::SpriteRenderer* Burst = nullptr;  // the splash of the pop

  void Init(eng::Vec3 position);
  int Pops() const { return _pops; }
  // The animation playing: the pop's name while it runs, else empty.
  const std::string& CurrentAnim() const { return _anim; }

 protected:
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  void Animate(float dt);
  std::string _anim;
  float _animTime = 0, _bob = 0;
  int _pops = 0;
  eng::Vec3 _home{};
};

}  // namespace torvik
