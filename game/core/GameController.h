#pragma once
// Starts, stops and revives a fight; owns the game state, the mode, the shared fight counters
// (attack slots, combo count, coins, the stick on the map) and the camera effects of blows.
#include <functional>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"
#include "game/core/CharacterInfor.h"
#include "game/core/Enums.h"
#include "game/core/GameSeams.h"

namespace eng {
class InputControls;
class CameraController;
class Haptics;
}  // namespace eng

namespace torvik {

class FightPlayer;

class GameController : public eng::Component {
 public:
  static inline GameController* Instance = nullptr;
  static inline std::vector<std::function<void(int)>> OnComboValueChanged;
  static inline torvik::GameState GameState = torvik::GameState::None;
  static inline int NumEnemyInAttack = 0;
  static inline int MaxEnemiesCanAttack = 2;
  static inline bool IsTrial = false;
  static inline int PlayerTrialIndex = 0;
  static inline bool HasGayInMap = false;

  static int ComboCount() { return _comboCount; }
  static void SetComboCount(int value);
  // Releases one attack slot; never below 0, so a double release cannot eat another's slot.
  static void ReleaseAttackSlot();
  // Back to the values a fresh game starts with (tests boot many games in one process).
  static void ResetStatics();

  eng::LayerMask playerLayerMask;
  eng::LayerMask enemyLayerMask;
  FightPlayer* player = nullptr;
  float DefaulCamera = 38;
  float ZoomCamera = 36;
  torvik::GameMode GameMode = torvik::GameMode::StoryMode;
  int CurCoin = 0;
  eng::TweenHandle t1, t2, t3, t4;
  // The hit-stop of a heavy blow: the world all but freezes for a few frames so the blow lands.
  static constexpr float kHitStopSeconds = 4.0f / 60.0f;
  static constexpr float kHitStopScale = 0.05f;
  eng::TweenHandle hitStopTween;
  void HitStop();

  // Hooks into the parts of the game around the fight; see GameSeams.
  GameSeams Seams;
  // The fighter catalogue to pick from.
  const std::vector<CharacterInfor>* CharacterInfors = nullptr;
  // A fighter index forced by the command line (-1: the profile's).
  int ForcedFighterIndex = -1;
  eng::Haptics* HapticsDevice = nullptr;
  // How strongly hits and ultimates flash: 1 in full, kReducedFlash with the player's flash
  // reduction on (the flash still shows, softened).
  static constexpr float kReducedFlash = 0.35f;
  float FlashStrength = 1;
  // The running game's flash strength (1 without a game).
  static float CurrentFlashStrength() { return Instance ? Instance->FlashStrength : 1.f; }
  // The named controls the player's fighter reads.
  eng::InputControls* Controls = nullptr;
  eng::CameraController* Camera() const { return _mShakeCame; }
  void SetCamera(eng::CameraController* camera) { _mShakeCame = camera; }
  // Index of the fighter that fights this bout (the trial one in a trial).
  int FightingIndex() const { return _fightingIndex; }
  // Part of the fight's named operations; nothing calls it yet.
  const CharacterInfor& CurCharacterInfor() const { return _characterInfor; }

  void StartGame();
  void StopGame();
  void RevivePlayer();
  void ShakeHit();
  void ShakeKnockdown();
  // Part of the fight's named operations; nothing calls it yet.
  void ShakeWithParameter(float duration, eng::Vec2 length);
  void SlowAndZoomCameraEffect();
  void ResetZoomAndSlow();
  // The camera's height over the ground line in a fight, unless an arena is framed higher.
  static constexpr float kCameraHeight = 1.1f;
  // The share of the screen's height along the top that the HUD's bars cover, and the floor
  // kept in view in front of the ground band's front edge (the feet, their shadow and ring).
  static constexpr float kHudShare = 0.15f;
  static constexpr float kFloorInFront = 0.5f;
  // Frames the fight from just in front of the ground band up to world height `top`, which then
  // lies just under the HUD: a big boss's arena, so that the boss is seen whole in every phase.
  // Sets the resting field of view (the zoom of heavy blows narrows it by as much as before)
  // and the camera's height, and brings the camera to rest there.
  void FrameUpTo(float top);
  // The world height at depth z where the HUD's bars end as the camera sees it now: what is
  // drawn above it hides behind them. Infinite without a camera.
  float HudBottomAt(float z) const;
  // Part of the fight's named operations; nothing calls it yet.
  void VibrationDevice();
  void PlaySound(FightSound sound, int index = 0);
  void SetTimeScale(float scale);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  bool IsViberation() const;
  void SetFieldOfView(float fov);

  static inline int _comboCount = 0;
  eng::CameraController* _mShakeCame = nullptr;
  CharacterInfor _characterInfor;
  int _fightingIndex = 0;
  eng::RoutineHandle _vibration;
};

}  // namespace torvik
