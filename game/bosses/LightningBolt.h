#pragma once
// One jagged, glowing bolt between a start and an end object: fired, it flashes for a moment,
// its zigzag redrawn every few hundredths of a second so it crackles, and it follows its two
// ends while it shows. The pieces are built once; firing and crackling allocate nothing.
#include <array>

#include "engine/scene/Component.h"

namespace eng {
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace torvik {

class LightningBolt : public eng::Component {
 public:
  static constexpr int Segments = 9;
  static constexpr float FlashSeconds = 0.3f;
  static constexpr float CrackleSeconds = 0.04f;
  // How far the zigzag strays from the straight line, as a fraction of the bolt's length.
  static constexpr float Jag = 0.09f;

  eng::Transform* StartObject = nullptr;
  eng::Transform* EndObject = nullptr;
  std::array<eng::SpriteRenderer*, Segments> Glow{};
  std::array<eng::SpriteRenderer*, Segments> Core{};

  // Builds the two ends and the segment pictures under `root`.
  static LightningBolt* Build(eng::GameObject& root);
  void Trigger();
  bool IsShowing() const { return _left > 0; }

 protected:
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  void Jitter();
  void Layout();
  void Show(bool isShown);

  std::array<float, Segments + 1> _offsets{};
  float _left = 0;
  float _crackle = 0;
};

}  // namespace torvik
