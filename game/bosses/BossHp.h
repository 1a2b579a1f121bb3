#pragma once
// A big boss's own HP and ki: filled when the boss comes out of its pool, drained by its hits,
// shown on the HUD's big-boss bar. When the HP runs out the boss's death operation is called.
#include "engine/scene/Component.h"

namespace torvik {

class BaseBigBoss;

class BossHp : public eng::Component {
 public:
  float MaxHp = 1000;
  float CurHp = 1000;
  float MaxKi = 100;
  float CurKi = 50;

  void SubHp(float value);
  void AddHp(float value);
  void SubKi(float value);
  void AddKi(float value);
  bool IsMaxKi() const { return CurKi >= MaxKi; }
  // The last HP fraction pushed to the bar.
  float Fraction() const { return _temp; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStart() override;

 private:
  void PushHp();
  void PushKi();
  void ShowBar();

  float _temp = 1;
  BaseBigBoss* _owner = nullptr;
};

}  // namespace torvik
