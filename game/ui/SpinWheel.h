#pragma once
// The lucky spin's painted wheel: one glowing segment per prize, the pointer on top that ticks
// over the segments as they pass (with a tick sound) and a burst of coins when a spin stops.
// Segment i sits under the pointer when the wheel has turned i segment angles clockwise.
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/TextureId.h"
#include "engine/ui/Widget.h"
#include "game/profile/CasinoRewardConfigs.h"

namespace torvik {

class SpinWheel : public eng::Widget {
 public:
  SpinWheel();

  const std::vector<CasinoRewardConfig>* Items = nullptr;
  // Fighter pictures for fighter prizes; none draws a star.
  std::function<eng::TextureId(int fighterIndex)> FighterPicture;
  // Raised each time a segment edge passes the pointer.
  std::function<void()> OnTick;

  // Degrees turned clockwise.
  float Rotation() const { return _rotation; }
  void SetRotation(float degrees);
  float SegmentAngle() const;
  // The segment under the pointer at a rotation.
  int SegmentUnderPointer(float degrees) const;
  void BurstCoins();

 protected:
  void OnUpdate(float dt) override;
  void OnDraw(eng::UiPainter& painter) override;

 private:
  struct Coin {
    eng::Vec2 Position, Velocity;
    float Age = -1;  // below 0: unused
  };

  float _rotation = 0;
  int _lastEdge = 0;
  float _pointerKick = 0;
  float _age = 0;
  std::array<Coin, 24> _coins{};
};

}  // namespace torvik
