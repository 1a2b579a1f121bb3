#pragma once
// The fight's tuning: the ground strip, map radii, layer masks, control and attachment names and
// the fixed constants every fighter shares. One per scene; the statics are the game-wide values.
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"

namespace eng {
class PerspectiveCamera;
}

namespace torvik {

class GameConfig : public eng::Component {
 public:
  static inline GameConfig* Instance = nullptr;

  float TopY = 1;
  float BottomY = -1;
  float NormalMapRadius = 14;
  float BigBossMapRadius = 9;
  eng::LayerMask BigBallMask = eng::LayerMask::Of({11});
  eng::LayerMask BarrelMask = eng::LayerMask::Of({10});
  eng::ContactFilter2D BoxFilter = eng::ContactFilter2D::ForLayers(eng::LayerMask::Of({10}), true);

  static inline float CamWidth = 4;
  static constexpr int MaxLevelIndex = 27;
  static constexpr const char* Dau = "Torvik_{0:00}_dau";
  static constexpr const char* Than = "Torvik_{0:00}_than";
  static constexpr const char* TayTrai = "Torvik_{0:00}_tr";
  static constexpr const char* TayPhai = "Torvik_{0:00}_tp";
  static constexpr const char* ChanTrai = "Torvik_{0:00}_ctr";
  static constexpr const char* ChanPhai = "Torvik_{0:00}_ctr";
  static constexpr const char* DuoiToc = "Torvik_{0:00}_duoitoc";
  static constexpr const char* AttackmentDau = "dau";
  static constexpr const char* AttackmentThan = "than";
  static constexpr const char* AttackmentTayTrai = "tr";
  static constexpr const char* AttackmentTayPhai = "tp";
  static constexpr const char* AttackmentChanTrai = "ctr";
  static constexpr const char* AttackmentChanPhai = "ctr2";
  // Below the elbows and knees: each limb slot has a lower slot named with this suffix, showing
  // the picture of the same name with the same suffix ("Torvik_07_tp" -> "Torvik_07_tp_lo").
  static constexpr const char* LowerLimbSuffix = "_lo";
  static constexpr const char* AttackmentDuoiToc = "Torvik_11_duoitoc";
  static constexpr const char* AttackmentDuoi = "Torvik_30_tail";
  static constexpr const char* AttackmentWeapon = "weapon_01";
  static inline float MoveSpeedRate = 1;

  static constexpr int PlayerLayer = 8;
  static constexpr int EnemyLayer = 9;
  // Names PlayerLayer "Player" and EnemyLayer "Enemy" in the engine's layer table.
  static void NameLayers();
  static constexpr int UltimateKi = 50;
  static constexpr int NormalSkillKi = 20;
  static constexpr float NumMoveDistanceOnAttack = 0.5f;
  static constexpr float HitVelocity = 0;
  static constexpr float HitUltimateVelocity = 10;
  static constexpr float DieVelocity = 8;
  static constexpr float KnockoutVelocity = 40;
  static constexpr float DashVelocity = 40;
  static constexpr float AttackRange = 1.2f;
  static constexpr float KiUpValue = 0.2f;
  static constexpr float TotalHitDuration = 2;
  static constexpr float StoryModeHp = 200;
  static constexpr float TournamentModeHp = 600;
  static constexpr float VenusModeHp = 500;
  static constexpr float TrainingModeHp = 200;
  static constexpr const char* WalkStick = "walk_stick";
  static constexpr const char* ControlAttack = "Attack";
  static constexpr const char* ControlDash = "Dash";
  static constexpr const char* ControlNormalSkill = "NormalSkill";
  static constexpr const char* ControlGuard = "Guard";
  static constexpr const char* ControlGong = "Gong";
  static constexpr const char* ControlMoveX = "MoveX";
  static constexpr const char* ControlMoveY = "MoveY";
  static constexpr const char* ControlUltimate = "Ultimate";

  float GetVerticalRandom() const;
  float GetVerticalRandomWithPadding(float padding) const;

  // Half-width of the visible world on the plane z = 0, from the camera's depth, field of view
  // and aspect; taken once when the config is created.
  static float ComputeCamWidth(const eng::PerspectiveCamera& camera);
  // "{0:00}" replaced by the two-digit number.
  // Part of the fight's named operations; nothing calls it yet.
  static void FormatSkin(const char* format, int number, char* out, int outSize);

  // Sets the camera the config measures when it is created (GameBoot does this).
  eng::PerspectiveCamera* Camera = nullptr;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
};

}  // namespace torvik
