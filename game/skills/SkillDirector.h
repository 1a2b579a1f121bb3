#pragma once
// The stage of the big moves, one per fight scene: the screen-wide darkening behind the player's
// ultimate (unless the HUD's animator takes it over), the flicker of the charge aura growing
// with ki and the pulse of the full-ki aura, and the trace of ki gained by charging and hits.
#include <array>

#include "engine/render/Renderable.h"

namespace torvik {

class BaseEnemy;
struct UltimateData;

class SkillDirector : public eng::Renderable {
 public:
  static inline SkillDirector* Instance = nullptr;
  float DarkAlpha = 0.62f;  // opacity of the darkening at full
  float FadeSeconds = 0.15f;
  // The ultimate catalogue the big moves read their projectiles and timings from.
  const UltimateData* Ultimates = nullptr;

  // Shows or hides the darkening (through the HUD hook when there is one).
  static void ShowUltimateBlack(bool isShown);
  bool IsDark() const { return _isDark; }
  float Darkness() const { return _alpha; }

  void Submit(eng::DrawList& list) override;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void OnLateUpdate() override;

 private:
  struct Watched {
    const BaseEnemy* Fighter = nullptr;
    float Ki = 0;
    float Charged = 0;  // ki gained by the charge in progress
    bool WasCharging = false;
  };
  void Watch(BaseEnemy& fighter, float time);
  Watched& Slot(const BaseEnemy& fighter);
  std::array<Watched, 64> _watched{};
  bool _isDark = false;
  float _alpha = 0;
};

}  // namespace torvik
