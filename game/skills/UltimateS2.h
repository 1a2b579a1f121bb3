#pragma once
// The bullet-storm ultimate: hurts nothing by itself but sprays ki bullets around its owner,
// either a stream in the facing direction every 0.1 s for as long as it lives (Style1), two rings
// of ten 0.1 s apart (Style2), or nothing (Style3).
#include "engine/scene/Scene.h"
#include "game/skills/BaseSkill.h"

namespace torvik {

enum class EUltimateS2 : std::int32_t { Style1 = 0, Style2 = 1, Style3 = 2 };

class UltimateS2 : public BaseSkill {
 public:
  const eng::ObjectTemplate* Prefab = nullptr;  // the bullet
  EUltimateS2 Type = EUltimateS2::Style1;

  void StartSkill(BaseEnemy* owner) override;

 private:
  // One bullet at the owner with a fresh scatter; angle in degrees, or none to fly straight.
  void Shoot(float dam, bool isTurned, float angleDegrees);
  eng::RoutineHandle _routine;
};

}  // namespace torvik
