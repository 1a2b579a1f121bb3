#pragma once
// HP and ki of a fighter: change notifications, the floating bar (or the HUD's boss bar for a
// fighter shown as a boss) and the full-ki aura.
#include <functional>

#include "engine/scene/Component.h"

namespace torvik {

class BaseEnemy;
class HpBar;

class CharacterHp : public eng::Component {
 public:
  std::function<void(float)> OnHpChanged;
  std::function<void(float)> OnKiChanged;
  float MaxHp = 100;
  float MaxKi = 100;
  float CurHp = 100;
  float CurKi = 50;
  torvik::HpBar* HpBar = nullptr;
  bool IsBoss = false;
  bool IsShowHpBar = false;

  void SubHp(float value);
  void AddHp(float value);
  void AddHp(int amount) { AddHp(static_cast<float>(amount)); }
  void SubKi(float value);
  void AddKi(float value);
  bool IsMaxKi() const { return CurKi >= MaxKi; }
  void UpdateHp();
  void UpdateKi();
  void EnableBossHpBar();
  bool IsShownAsBoss() const { return IsBoss || IsShowHpBar; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStart() override;

 private:
  BaseEnemy* _baseEnemy = nullptr;
  float _temp = 0;
};

}  // namespace torvik
