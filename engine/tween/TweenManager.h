#pragma once
// Float, vector and colour tweens: duration, delay, ease, loops (restart or yoyo), scaled or
// unscaled time, update and completion callbacks, kill one or all tweens of a target.
// Tween objects are recycled; a handle stays safe after its tween ended.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/tween/Ease.h"

namespace eng {

enum class LoopType : std::int32_t { Restart = 0, Yoyo = 1 };

struct TweenHandle {
  std::uint32_t Index = 0;
  std::uint32_t Generation = 0;
  bool IsValid() const { return Generation != 0; }
};

class TweenManager;

class Tween {
 public:
  Tween& SetDelay(float seconds) {
    _delay = seconds < 0 ? 0 : seconds;
    return *this;
  }
  Tween& SetEase(Ease ease) {
    _ease = ease;
    return *this;
  }
  // `plays` is the number of passes (2 with yoyo goes there and back); -1 loops forever.
  Tween& SetLoops(int plays, LoopType type = LoopType::Restart) {
    _plays = plays == 0 ? 1 : plays;
    _loopType = type;
    return *this;
  }
  Tween& SetUnscaled(bool unscaled = true) {
    _unscaled = unscaled;
    return *this;
  }
  Tween& SetTarget(const void* target) {
    _target = target;
    return *this;
  }
  Tween& OnComplete(std::function<void()> fn) {
    _onComplete = std::move(fn);
    return *this;
  }
  TweenHandle Handle() const { return _handle; }
  const void* Target() const { return _target; }
  float Duration() const { return _duration; }

 private:
  friend class TweenManager;
  enum class Kind : std::int32_t { Float, Vector, Colour };
  void Apply(float eased);

  Kind _kind = Kind::Float;
  float _from[4] = {}, _to[4] = {};
  float _duration = 0, _delay = 0, _elapsed = 0;
  int _plays = 1, _played = 0;
  LoopType _loopType = LoopType::Restart;
  Ease _ease = Ease::Linear;
  bool _unscaled = false;
  bool _alive = false;
  const void* _target = nullptr;
  std::function<void(float)> _onFloat;
  std::function<void(Vec3)> _onVector;
  std::function<void(Color)> _onColour;
  std::function<void()> _onComplete;
  TweenHandle _handle;
};

class TweenManager {
 public:
  Tween& Float(float from, float to, float duration, std::function<void(float)> onUpdate);
  Tween& Vector(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onUpdate);
  Tween& Colour(Color from, Color to, float duration, std::function<void(Color)> onUpdate);

  // Stops a tween; with `complete` it first jumps to its end value and runs its completion.
  void Kill(TweenHandle handle, bool complete = false);
  void KillTarget(const void* target, bool complete = false);
  void KillAll();
  bool IsActive(TweenHandle handle) const;
  std::size_t ActiveCount() const { return _active; }

  void Step(float scaledDelta, float unscaledDelta);
  // Makes room for `count` tweens running at once, so a fight starting them builds none. The
  // tweens are handed out in the same order as without it.
  void Reserve(std::size_t count);

 private:
  Tween& Acquire(float duration);
  void Finish(Tween& t, bool runCompletion);

  std::vector<std::unique_ptr<Tween>> _tweens;
  std::vector<std::uint32_t> _free;
  std::vector<std::unique_ptr<Tween>> _spare;  // made by Reserve, not handed out yet
  std::size_t _active = 0;
};

}  // namespace eng
