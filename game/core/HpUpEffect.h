#pragma once
// The damage number that floats up from a hit fighter and returns itself to the effect pool at
// the end of its little rise.
#include <array>
#include <string_view>

#include "engine/scene/Component.h"

namespace torvik {

class HpUpEffect : public eng::Component {
 public:
  static constexpr float kLife = 0.8f;
  std::array<char, 16> TxtNumber{};

  void SetNumber(std::string_view text);
  std::string_view Text() const { return TxtNumber.data(); }
  void OnEndAnim();

 protected:
  void OnEnabled() override { _time = 0; }
  void OnUpdate() override;

 private:
  float _time = 0;
};

}  // namespace torvik
