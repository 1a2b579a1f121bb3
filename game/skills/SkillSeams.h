#pragma once
// What the big moves ask of parts of the game that are built elsewhere: the level manager (a
// big-boss or big-ball level, the ultimate's target there), the HUD (timing meter, hint marker,
// the darkening animator) and the hazards (the big fire ball). An empty hook does nothing, and
// without the darkening hook the skill stage draws its own dark quad.
#include <functional>

#include "engine/math/Vec.h"

namespace eng {
class BoxCollider2D;
}

namespace torvik {

class BaseCharacter;

struct SkillSeams {
  static inline std::function<bool()> IsBigBoss;
  static inline std::function<bool()> IsBigBall;
  // Whether a fire orb that strikes this big boss latches onto it and drags it along.
  static inline std::function<bool(const BaseCharacter& boss)> IsDraggedByUltimate;
  // The level's target of the player's ultimate on a big-ball level; false when there is none.
  static inline std::function<bool(eng::Vec3& target)> TargetOfUltimate;
  // The HUD's timing meter: its fill (0..1) and freezing it.
  static inline std::function<float()> PowerBarFill;
  static inline std::function<void()> PowerBarDone;
  // Runs the meter again after the player's big move is over.
  static inline std::function<void()> PowerBarRestart;
  static inline std::function<void()> HideHintMarker;
  // The HUD's darkening animator ("Show" / "Hide").
  static inline std::function<void(bool isShown)> ShowUltimateBlack;
  // A big fire ball struck by a skill (the collider found on the big-ball layer).
  static inline std::function<void(eng::BoxCollider2D& ball, float power, bool isKnock)>
      OnHitBigBall;

  // Freezes a fighter struck by an ice beam (the hazards keep the thaw).
  static inline std::function<void(BaseCharacter& fighter)> FreezeFighter;

  static bool IsBigBossLevel() { return IsBigBoss && IsBigBoss(); }
  static bool IsBigBallLevel() { return IsBigBall && IsBigBall(); }
  static void Reset() {
    IsBigBoss = {};
    IsBigBall = {};
    IsDraggedByUltimate = {};
    TargetOfUltimate = {};
    PowerBarFill = {};
    PowerBarDone = {};
    PowerBarRestart = {};
    HideHintMarker = {};
    ShowUltimateBlack = {};
    OnHitBigBall = {};
    FreezeFighter = {};
  }
};

}  // namespace torvik
