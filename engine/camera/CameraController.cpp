/*
 * Places the camera each frame in two layers: the object's transform holds the followed and
 * limited position, and the shake offset is added only to the camera's copy, so shakes never build
 * up in the transform. Advance moves the transform, sums the running shakes and then calls
 * SyncCamera to join the two. The Shake and ConstantShake calls only fill in state that the next
 * Advance plays. All of them draw seeds from one counter, so the order of calls is part of what
 * makes a camera path repeatable.
 */
#include "engine/camera/CameraController.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

// Each step can be undone, so different inputs always give different outputs; 0 stays 0.
std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// -1..1 from a seed and a lattice point.
float Lattice(std::uint32_t seed, std::int32_t i) {
  // The divisor is half the largest 32-bit value: a hash of 0 gives -1 and the largest gives 1.
  return static_cast<float>(Hash(seed ^ Hash(static_cast<std::uint32_t>(i)))) / 2147483647.5f - 1.f;
}

// Smooth value noise in -1..1: random values on whole numbers, eased in between, so a shake
// wanders instead of jumping to a new spot every frame.
float ValueNoise(std::uint32_t seed, float t) {
  float fl = std::floor(t);
  auto i = static_cast<std::int32_t>(fl);
  float f = t - fl;
  // Eases with zero slope at both ends, so neighbouring stretches join without a kink: 0.25
  // becomes about 0.16 and 0.5 stays 0.5.
  f = f * f * (3 - 2 * f);
  return Lerp(Lattice(seed, i), Lattice(seed, i + 1), f);
}

}  // namespace

std::uint32_t CameraController::NextSeed() { return Hash(Seed * 0x9E3779B9U + ++_shakeCount); }

void CameraController::OnCreated() {
  _startPosition = GetTransform().Position();
  _startFieldOfView = _camera.FieldOfView;
  SyncCamera();
}

void CameraController::OnLateUpdate() {
  const Clock& clock = GetScene().Time();
  Advance(clock.DeltaTime(), clock.UnscaledDeltaTime());
}

// With a half width of 4 and limits of -10 and 10, x is held to -6..6. The half width follows the
// field of view, so zooming moves these bounds.
float CameraController::ClampX(float x) const {
  if (!IsBoundariesEnabled) return x;
  // Measured from the object's own depth, not the shaken camera, so a shake never moves the limit.
  PerspectiveCamera probe = _camera;
  probe.Position = GetTransform().Position();
  float hw = probe.HalfWidthAt(0);
  float lo = UseLeftBoundary ? LeftBoundary + hw : -INFINITY;
  float hi = UseRightBoundary ? RightBoundary - hw : INFINITY;
  // Happens only with both limits in use: a half width of 12 between -10 and 10 gives lo 2 and hi
  // -2, and the view is centred at 0.
  if (lo > hi) return (LeftBoundary + RightBoundary) * 0.5f;  // the view is wider than the limits
  return Clamp(x, lo, hi);
}

void CameraController::Advance(float scaledDelta, float unscaledDelta) {
  Transform& tr = GetTransform();
  Vec3 p = tr.Position();
  if (_target) {
    float wanted = _target->Position().x + OffsetX;
    // A smoothing time of 0 snaps even while the scaled clock stands still; otherwise a zero delta
    // leaves x alone. At 0.12, a frame of 0.12 seconds closes about 63% of the gap.
    if (FollowSmoothTime <= 0) {
      p.x = wanted;
    } else if (scaledDelta > 0) {
      // Frame-rate independent easing: the same share of the gap closes per second.
      p.x += (wanted - p.x) * (1.f - std::exp(-scaledDelta / FollowSmoothTime));
    }
  }
  p.x = ClampX(p.x);
  tr.SetPosition(p);

  Vec2 offset{};
  for (ActiveShake& s : _shakes) {
    if (!s.IsActive) continue;
    s.Elapsed += s.Preset.IsUnscaled ? unscaledDelta : scaledDelta;
    // Ending the shake here keeps the envelope below above zero: a 0.2 second shake is at 0.75
    // after 0.05 seconds.
    if (s.Elapsed >= s.Preset.Duration) {
      s.IsActive = false;
      continue;
    }
    float envelope = 1.f - s.Elapsed / s.Preset.Duration;
    float cycles = s.Elapsed * s.Preset.Vibrato;
    float r = Clamp01(s.Preset.Randomness);
    float regX = std::sin(2 * kPi * cycles + s.PhaseX);
    float regY = std::sin(2 * kPi * cycles + s.PhaseY);
    // The noise runs at twice the rate so that a mostly random shake still looks as busy.
    float vx = Lerp(regX, ValueNoise(s.SeedX, cycles * 2), r);
    float vy = Lerp(regY, ValueNoise(s.SeedY, cycles * 2), r);
    offset += Vec2{s.Preset.Strength.x * vx, s.Preset.Strength.y * vy} * envelope;
  }
  if (_constant.IsActive) {
    float dt = _constant.Preset.IsUnscaled ? unscaledDelta : scaledDelta;
    _constant.Elapsed += dt;
    if (_constant.FadeRate > 0) {
      _constant.Amplitude -= _constant.FadeRate * dt;
      // The reset also clears IsActive, which is why it is tested again below.
      if (_constant.Amplitude <= 0) _constant = ActiveConstant{};
    }
    if (_constant.IsActive) {
      float t = _constant.Elapsed * _constant.Preset.Frequency;
      offset += Vec2{_constant.Preset.Strength.x * ValueNoise(_constant.SeedX, t),
                     _constant.Preset.Strength.y * ValueNoise(_constant.SeedY, t)} *
                _constant.Amplitude;
    }
  }
  _shakeOffset = offset * ShakeScale;
  SyncCamera();
}

void CameraController::SyncCamera() {
  Vec3 p = GetTransform().Position();
  _camera.Position = {p.x + _shakeOffset.x, p.y + _shakeOffset.y, p.z};
}

void CameraController::Shake(int presetIndex) {
  if (presetIndex < 0 || presetIndex >= static_cast<int>(ShakePresets.size())) return;
  Shake(ShakePresets[static_cast<std::size_t>(presetIndex)]);
}

void CameraController::Shake(float duration, Vec2 strength, float vibrato, float randomness,
                             bool isUnscaled) {
  Shake(ShakePreset{duration, strength, vibrato, randomness, isUnscaled});
}

void CameraController::Shake(const ShakePreset& preset) {
  if (preset.Duration <= 0) return;
  // A free slot wins; with none, the shake that has run longest is replaced. Elapsed times of
  // 0.05, 0.3, 0.1 and 0.2 give up the second slot.
  ActiveShake* slot = &_shakes[0];
  for (ActiveShake& s : _shakes) {
    if (!s.IsActive) {
      slot = &s;
      break;
    }
    if (s.Elapsed > slot->Elapsed) slot = &s;
  }
  slot->Preset = preset;
  slot->Elapsed = 0;
  slot->SeedX = NextSeed();
  slot->SeedY = NextSeed();
  // Gives a phase from 0 to 6.282, just under one full turn in radians.
  slot->PhaseX = static_cast<float>(slot->SeedX % 6283U) * 0.001f;
  slot->PhaseY = static_cast<float>(slot->SeedY % 6283U) * 0.001f;
  slot->IsActive = true;
}

// The last offset stays on the camera until the next Advance works out a new one.
void CameraController::StopShaking() {
  for (ActiveShake& s : _shakes) s.IsActive = false;
}

bool CameraController::IsShaking() const {
  for (const ActiveShake& s : _shakes)
    if (s.IsActive) return true;
  return false;
}

void CameraController::ConstantShake(int presetIndex) {
  if (presetIndex < 0 || presetIndex >= static_cast<int>(ConstantShakePresets.size())) return;
  ConstantShake(ConstantShakePresets[static_cast<std::size_t>(presetIndex)]);
}

void CameraController::ConstantShake(const ConstantShakePreset& preset) {
  // Starting from a fresh state also cancels a fade in progress and brings the amplitude back to
  // 1.
  _constant = ActiveConstant{};
  _constant.Preset = preset;
  _constant.SeedX = NextSeed();
  _constant.SeedY = NextSeed();
  _constant.IsActive = true;
}

void CameraController::StopConstantShake(float fadeSeconds) {
  if (!_constant.IsActive) return;
  if (fadeSeconds <= 0) {
    _constant = ActiveConstant{};
    return;
  }
  // Measured from the present amplitude, so a second call in mid-fade takes fadeSeconds from
  // there: 0.5 over 2 seconds loses 0.25 per second.
  _constant.FadeRate = _constant.Amplitude / fadeSeconds;
}

void CameraController::Reset(bool position, bool size, bool movement) {
  // Restored before the position, because ClampX depends on the field of view.
  if (size) _camera.FieldOfView = _startFieldOfView;
  if (movement) {
    StopShaking();
    _constant = ActiveConstant{};
    _shakeOffset = {};
  }
  if (position) {
    Vec3 p = _startPosition;
    if (_target) p.x = _target->Position().x + OffsetX;
    p.x = ClampX(p.x);
    GetTransform().SetPosition(p);
  }
  SyncCamera();
}

}  // namespace eng
