#pragma once
// Drives the scene's perspective camera from its object: follows a target horizontally inside
// left/right limits, and adds shakes (timed presets, free shakes, a constant shake) on top.
// Runs in the late hook, after everything that moves the target this frame.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/camera/PerspectiveCamera.h"
#include "engine/scene/Component.h"

namespace eng {

// A shake that fades out over its duration.
struct ShakePreset {
  float Duration = 0.2f;      // seconds
  Vec2 Strength{0.1f, 0.1f};  // peak offset per axis, world units
  float Vibrato = 10;         // oscillations per second
  float Randomness = 0.1f;    // 0 = a regular back-and-forth, 1 = pure noise
  bool IsUnscaled = false;    // true: runs on real time, through slow motion and pause
};

// A shake that lasts until it is stopped (charging ki, beams).
struct ConstantShakePreset {
  Vec2 Strength{0.03f, 0.03f};  // offset per axis, world units
  float Frequency = 14;         // oscillations per second
  bool IsUnscaled = false;
};

class CameraController : public Component {
 public:
  static constexpr int kMaxShakes = 4;  // newer shakes replace the oldest beyond this

  PerspectiveCamera& Camera() { return _camera; }
  const PerspectiveCamera& Camera() const { return _camera; }

  // Presets by index, supplied by the game (its hit and knockdown shakes, its charge shake).
  std::vector<ShakePreset> ShakePresets;
  std::vector<ConstantShakePreset> ConstantShakePresets;
  // Seeds the shake noise; the same seed and the same calls give the same camera path.
  std::uint32_t Seed = 1;
  // The player's shake strength: scales every shake, preset or free, 0 to 1.
  float ShakeScale = 1;

  // Left/right limits on the fighting plane: the visible edges of the view stay inside them.
  bool IsBoundariesEnabled = true;
  bool UseLeftBoundary = false;
  bool UseRightBoundary = false;
  float LeftBoundary = -10;
  float RightBoundary = 10;

  // Horizontal follow: the camera centres on target x + OffsetX, easing in over about
  // FollowSmoothTime seconds (0 snaps).
  float OffsetX = 0;
  float FollowSmoothTime = 0.12f;
  // The target must outlive its use here: clear it before its object is destroyed.
  void SetFollowTarget(Transform* target) { _target = target; }
  Transform* FollowTarget() const { return _target; }

  void Shake(int presetIndex);  // out-of-range indexes do nothing
  void Shake(float duration, Vec2 strength, float vibrato = 10, float randomness = 0.1f,
             bool isUnscaled = false);
  void Shake(const ShakePreset& preset);
  void StopShaking();
  bool IsShaking() const;

  void ConstantShake(int presetIndex);
  void ConstantShake(const ConstantShakePreset& preset);
  // Fades the constant shake out over fadeSeconds (0 stops it at once).
  void StopConstantShake(float fadeSeconds = 0);
  bool IsConstantShaking() const { return _constant.IsActive; }

  Vec2 ShakeOffset() const { return _shakeOffset; }

  // Moves the camera back to its start (or onto its target), restores the start field of view,
  // and drops all movement: follow easing and every shake.
  void Reset(bool position = true, bool size = true, bool movement = true);
  // Takes the current field of view / position as what Reset restores.
  void ResetStartSize() { _startFieldOfView = _camera.FieldOfView; }
  // The field of view the camera rests at between zooms.
  float StartFieldOfView() const { return _startFieldOfView; }
  void SetStartPosition(Vec3 position) { _startPosition = position; }
  Vec3 StartPosition() const { return _startPosition; }

  // Camera x after the limits are applied, for a wanted centre x.
  float ClampX(float x) const;
  // Applies follow, limits and shake for a frame of the given lengths (the late hook calls it
  // with the scene clock).
  void Advance(float scaledDelta, float unscaledDelta);

 protected:
  void OnCreated() override;
  void OnLateUpdate() override;

 private:
  struct ActiveShake {
    ShakePreset Preset;
    float Elapsed = 0;
    std::uint32_t SeedX = 0, SeedY = 0;
    float PhaseX = 0, PhaseY = 0;
    bool IsActive = false;
  };
  struct ActiveConstant {
    ConstantShakePreset Preset;
    float Elapsed = 0;
    float Amplitude = 1;
    float FadeRate = 0;  // amplitude lost per second while fading
    std::uint32_t SeedX = 0, SeedY = 0;
    bool IsActive = false;
  };
  std::uint32_t NextSeed();
  void SyncCamera();

  PerspectiveCamera _camera;
  Transform* _target = nullptr;
  Vec3 _startPosition{0, 0, -10};
  float _startFieldOfView = 30;
  std::array<ActiveShake, kMaxShakes> _shakes{};
  ActiveConstant _constant;
  Vec2 _shakeOffset{};
  std::uint32_t _shakeCount = 0;
};

}  // namespace eng
