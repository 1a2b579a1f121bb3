#pragma once
// The damage number that pops up over a hit fighter: it jumps in large, settles, rises and fades,
// and returns itself to the effect pool at the end of its little rise. Drawn as world text.
#include <array>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/render/Renderable.h"

namespace torvik {

class HpUpEffect : public eng::Renderable {
 public:
  static constexpr float kLife = 0.8f;
  static constexpr float kRiseSpeed = 1.2f;  // world units a second
  std::array<char, 16> TxtNumber{};
  eng::Color Tint = eng::Color::White();
  float Size = 0.42f;  // line height in world units once settled

  void SetNumber(std::string_view text);
  std::string_view Text() const { return TxtNumber.data(); }
  void OnEndAnim();
  void Submit(eng::DrawList& list) override;

 protected:
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  float _time = 0;
};

}  // namespace torvik
