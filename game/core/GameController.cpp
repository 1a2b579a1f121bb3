/*
 * Runs a fight from start to stop and holds what the fighters share meanwhile: the combo count,
 * the attack slots, the clock's scale and the camera's shake and zoom. StartGame clears the
 * leftovers of the last fight, picks the fighter and its HP, loads the map and lets play begin
 * once loading reports back; StopGame hides the player, empties the pools and clears the level.
 * Menus, ads and tracking are reached through Seams, which may be unset and so are tested before
 * use.
 */
#include "game/core/GameController.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraController.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/trace/Trace.h"
#include "game/core/BackgroundPool.h"
#include "game/core/FightLevel.h"
#include "game/core/FightPlayer.h"
#include "game/core/GameConfig.h"
#include "game/core/GameHelper.h"
#include "game/core/GamePool.h"

namespace torvik {

// Listeners hear every non-zero value, even an unchanged one, but a reset to 0 passes them
// silently. The trace is the reverse: it records changes only, the drop to 0 included.
void GameController::SetComboCount(int value) {
  if (value != _comboCount && eng::Trace::Global().IsOn())
    eng::Trace::Global().Event("combo_count", {{"from", _comboCount}, {"to", value}});
  _comboCount = value;
  if (value != 0)
    for (auto& fn : OnComboValueChanged)
      if (fn) fn(value);
}

// Stops at zero, so a release that arrives after StartGame has cleared the count cannot drive it
// negative.
void GameController::ReleaseAttackSlot() {
  if (NumEnemyInAttack > 0) --NumEnemyInAttack;
}

void GameController::ResetStatics() {
  OnComboValueChanged.clear();
  GameState = torvik::GameState::None;
  NumEnemyInAttack = 0;
  MaxEnemiesCanAttack = 2;
  IsTrial = false;
  PlayerTrialIndex = 0;
  HasGayInMap = false;
  _comboCount = 0;
}

void GameController::OnCreated() {
  Instance = this;
  if (player) player->PlayerObject().SetActive(false);
}

// Clears Instance only while it still points here, so a controller created later keeps its place
// when this one goes.
void GameController::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void GameController::SetTimeScale(float scale) {
  auto& clock = GetScene().Time();
  if (clock.TimeScale() != scale && eng::Trace::Global().IsOn())
    eng::Trace::Global().Event("time_scale", {{"from", clock.TimeScale()}, {"to", scale}});
  clock.SetTimeScale(scale);
}

void GameController::StartGame() {
  // Until its loading completes the new fight is not on, and whatever ended the last one (a
  // win, a defeat) no longer holds: the next level's waves must be let out.
  GameState = torvik::GameState::None;
  if (Seams.FightStarting) Seams.FightStarting();
  auto& rng = eng::Random::Global();
  // The draw stands before the seam test, so one random number is used up whether or not an
  // interstitial can be shown, and later draws do not shift.
  if (rng.Range(0, 100) <= 50 && Seams.ShowInterstitial) Seams.ShowInterstitial();
  if (Seams.TrackEvent) Seams.TrackEvent("Playing", ModeName(GameMode), "1");
  if (Seams.HideBanner) Seams.HideBanner();

  SetTimeScale(1);
  CurCoin = 0;
  NumEnemyInAttack = 0;
  SetComboCount(0);
  HasGayInMap = false;
  if (FightLevel::Current) FightLevel::Current->CanRevive = true;
  if (Seams.HideGamePopups) Seams.HideGamePopups();

  if (_mShakeCame) _mShakeCame->StopConstantShake(0.05f);
  // Ends slow-motion tweens left from the last fight, which would otherwise go on writing over the
  // time scale of 1 set above.
  ResetZoomAndSlow();

  eng::GameObject& po = player->PlayerObject();
  po.SetActive(true);
  // On the strip from the first frame: its foot edge, nearest the usual starting spot below it.
  const float startY = GameConfig::Instance ? std::clamp(-2.f, GameConfig::Instance->BottomY,
                                                         GameConfig::Instance->TopY)
                                            : -2.f;
  po.GetTransform().SetPosition({0, startY, 0});
  GameHelper::OrderByY(po.GetTransform());
  if (_mShakeCame) _mShakeCame->Reset(true, true, true);
  po.GetTransform().SetLocalScale({1, 1, 1});
  GetScene().Tweens().KillTarget(&po.GetTransform());

  if (Seams.TrackEvent) Seams.TrackEvent("PLAY_MODE", "MODE", ModeName(GameMode));

  // The profile's fighter is the default; a tournament or a story trial replaces it, and a
  // ForcedFighterIndex of 0 or more overrides them all.
  int profileIndex = Seams.CurPlayerIndex ? Seams.CurPlayerIndex() : 0;
  int index = profileIndex;
  if (GameMode == torvik::GameMode::Tournament)
    index = Seams.TournamentPlayerIndex ? Seams.TournamentPlayerIndex() : profileIndex;
  else if (GameMode == torvik::GameMode::StoryMode && IsTrial)
    index = PlayerTrialIndex;
  if (ForcedFighterIndex >= 0) index = ForcedFighterIndex;
  // A stored index the catalogue no longer has falls back to the first fighter.
  int count = CharacterInfors ? static_cast<int>(CharacterInfors->size()) : 0;
  if (index < 0 || index >= count) index = 0;
  _fightingIndex = index;
  // With an empty catalogue the index is 0 and the previous definition stays in place.
  if (count > 0) _characterInfor = (*CharacterInfors)[static_cast<std::size_t>(index)];
  if (GameMode != torvik::GameMode::StoryMode && Seams.ShowGamePage) Seams.ShowGamePage();

  float hp = GameConfig::StoryModeHp;
  switch (GameMode) {
    case torvik::GameMode::StoryMode:
      hp = GameConfig::StoryModeHp;
      break;
    case torvik::GameMode::Tournament:
      hp = GameConfig::TournamentModeHp;
      break;
    case torvik::GameMode::Venus:
      hp = GameConfig::VenusModeHp;
      break;
    case torvik::GameMode::Training:
      hp = GameConfig::TrainingModeHp;
      break;
  }
  player->SetModeHp(hp);

  if (FightLevel::Current) FightLevel::Current->LoadMap(GameMode);

  // The kid form follows the fighter actually fighting, so a trial or a tournament fighter
  // gets its own animations and ultimate.
  player->PrepareForFight(_characterInfor, _fightingIndex == 0);

  if (eng::Trace::Global().IsOn())
    eng::Trace::Global().Event("fight_started", {{"mode", std::string(ModeName(GameMode))},
                                                 {"fighter", _fightingIndex},
                                                 {"name", _characterInfor.Name},
                                                 {"hp", hp}});
  // Play starts only when this runs, so the state stays None throughout loading. It captures the
  // controller, which therefore has to outlive the loading screen.
  auto begin = [this] {
    if (Seams.ShowControls) Seams.ShowControls(true);
    GameState = torvik::GameState::Playing;
  };
  if (Seams.ShowLoading)
    Seams.ShowLoading(begin);
  else
    begin();
}

// GameState is left as it was, so the trace shows how the fight stood when it stopped. Stopping
// the routines also drops a vibration still waiting in VibrationDevice.
void GameController::StopGame() {
  player->PlayerObject().SetActive(false);
  if (Seams.ShowControls) Seams.ShowControls(false);
  if (GamePool::Instance) GamePool::Instance->DespawnAll();
  if (BackgroundPool::Pool) BackgroundPool::Pool->DespawnAll();
  if (FightLevel::Current) FightLevel::Current->ClearLevel();
  StopAllRoutines();
  if (eng::Trace::Global().IsOn())
    eng::Trace::Global().Event("fight_stopped", {{"state", static_cast<int>(GameState)}});
  if (Seams.FightStopped) Seams.FightStopped();
}

void GameController::RevivePlayer() {
  player->Revive();
  GameState = torvik::GameState::Playing;
  player->CheckSlowMap();
  if (eng::Trace::Global().IsOn()) eng::Trace::Global().Event("player_revived", {});
}

// With no setting connected, vibration counts as on.
bool GameController::IsViberation() const {
  return Seams.IsViberation ? Seams.IsViberation() : true;
}

void GameController::ShakeHit() {
  if (!_mShakeCame) return;
  _mShakeCame->StopShaking();
  _mShakeCame->Shake(0);
  if (IsViberation() && HapticsDevice) HapticsDevice->LightImpact();
}

void GameController::HitStop() {
  auto& tw = GetScene().Tweens();
  // The slow motion of an ultimate and a pause own the clock; the hit-stop never fights them.
  if (tw.IsActive(t1) || tw.IsActive(t2) || tw.IsActive(hitStopTween)) return;
  // Any scale other than 1 means something else already holds the clock.
  if (GetScene().Time().TimeScale() != 1) return;
  SetTimeScale(kHitStopScale);
  // The tween is a bare timer with nothing to animate. It runs unscaled because on the slowed
  // clock it would stretch its own freeze.
  hitStopTween = tw.Float(0, 1, kHitStopSeconds, [](float) {})
                     .SetUnscaled()
                     .OnComplete([this] {
                       // Only undo its own freeze: a pause taken meanwhile stays a pause.
                       if (GetScene().Time().TimeScale() == kHitStopScale) SetTimeScale(1);
                     })
                     .Handle();
}

// The hit-stop comes before the camera test, so a knockdown freezes the clock even with no camera
// to shake.
void GameController::ShakeKnockdown() {
  HitStop();
  if (!_mShakeCame) return;
  _mShakeCame->StopShaking();
  _mShakeCame->Shake(1);
  if (IsViberation() && HapticsDevice) HapticsDevice->MediumImpact();
}

void GameController::ShakeWithParameter(float duration, eng::Vec2 length) {
  if (!_mShakeCame) return;
  _mShakeCame->StopShaking();
  _mShakeCame->Shake(duration, length, 10, 0.1f, false);
}

void GameController::SetFieldOfView(float fov) {
  if (_mShakeCame) _mShakeCame->Camera().FieldOfView = fov;
}

// Speed falls from 1 to 0.1 while the view zooms over the first 0.2 s; both hold until 1 s and are
// back by 1.2 s. Killing the old tweens first keeps an earlier call's pending return from cutting
// a new slow motion short.
void GameController::SlowAndZoomCameraEffect() {
  auto& tw = GetScene().Tweens();
  tw.Kill(t1);
  tw.Kill(t2);
  tw.Kill(t3);
  tw.Kill(t4);
  // All four run on real time: they must not be slowed by the time scale they change.
  t1 = tw.Float(1, 0.1f, 0.2f, [this](float v) { SetTimeScale(v); }).SetUnscaled().Handle();
  t2 = tw.Float(0.1f, 1, 0.2f, [this](float v) { SetTimeScale(v); })
           .SetDelay(1)
           .SetUnscaled()
           .Handle();
  t3 = tw.Float(DefaulCamera, ZoomCamera, 0.2f, [this](float v) { SetFieldOfView(v); })
           .SetUnscaled()
           .Handle();
  t4 = tw.Float(ZoomCamera, DefaulCamera, 0.2f, [this](float v) { SetFieldOfView(v); })
           .SetDelay(1)
           .SetUnscaled()
           .Handle();
}

// The HUD covers the top kHudShare of the view. Were the share 0.2, a camera at y 0 with a
// half-height of 5 would give 0 + 5 - 2 = 3. INFINITY means there is no limit to respect.
float GameController::HudBottomAt(float z) const {
  if (!_mShakeCame) return INFINITY;
  const eng::PerspectiveCamera& camera = _mShakeCame->Camera();
  const float half = camera.HalfHeightAt(z);
  if (half <= 0) return INFINITY;
  return camera.Position.y + half - 2 * half * kHudShare;
}

// Widens or narrows the view so that the span from just in front of the floor up to `top` fills
// the part below the HUD. Were the share 0.2, a span from -2 to 6 would need a height of 8 / 0.8 =
// 10; from a distance of 10 that is a field of view of about 53 degrees.
void GameController::FrameUpTo(float top) {
  if (!_mShakeCame) return;
  const float front = GameConfig::Instance ? GameConfig::Instance->BottomY : -1.f;
  const float bottom = front - kFloorInFront;
  if (top <= bottom) return;
  eng::PerspectiveCamera& camera = _mShakeCame->Camera();
  const float distance = -camera.Position.z;
  if (distance <= 0) return;
  const float height = (top - bottom) / (1 - kHudShare);
  const float fov = 2 * std::atan(height * 0.5f / distance) * 57.29578f;
  // Keeps the zoom as many degrees from the default as before: 60 and 50 with a new view of 70
  // give 60. It needs the old DefaulCamera, so it comes before that is overwritten.
  ZoomCamera = fov - (DefaulCamera - ZoomCamera);
  DefaulCamera = fov;
  camera.FieldOfView = fov;
  _mShakeCame->ResetStartSize();
  eng::Vec3 rest = _mShakeCame->StartPosition();
  // Half the height above the bottom edge, which puts the spare space at the top, under the HUD.
  // The rest position is stored before Reset so that the camera returns to the new one.
  rest.y = bottom + height * 0.5f;
  _mShakeCame->SetStartPosition(rest);
  _mShakeCame->Reset(true, true, true);
}

// Only the field of view is put back; the time scale stays where the killed tweens left it, and
// StartGame sets it separately.
void GameController::ResetZoomAndSlow() {
  auto& tw = GetScene().Tweens();
  tw.Kill(t1);
  tw.Kill(t2);
  tw.Kill(t3);
  tw.Kill(t4);
  SetFieldOfView(DefaulCamera);
}

void GameController::VibrationDevice() {
  if (!IsViberation()) return;
  // Each call restarts the wait, so a burst of calls closer than 0.15 s gives one pulse after the
  // last. This ends every routine running on the controller.
  StopAllRoutines();
  // The controller is passed as an argument, not captured: the lambda is gone after this
  // statement, while the coroutine keeps its own copy of the parameter across the wait.
  _vibration = StartRoutine([](GameController* self) -> eng::Routine {
    co_await eng::WaitSeconds{0.15f};
    if (self->HapticsDevice) self->HapticsDevice->LightImpact();
  }(this));
}

void GameController::PlaySound(FightSound sound, int index) {
  if (Seams.PlaySound) Seams.PlaySound(static_cast<int>(sound), index);
}

}  // namespace torvik
