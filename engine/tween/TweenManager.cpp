/*
 * Runs value animations in recycled slots. Float, Vector and Colour take a slot through Acquire;
 * Step then advances its time, eases the progress and calls the update callback, and Finish gives
 * the slot back. Slots are held by pointer, so a Tween reference stays valid while the list grows,
 * and a generation number tells the users of one slot apart.
 */
#include "engine/tween/TweenManager.h"

namespace eng {

void Tween::Apply(float eased) {
  float v[4];
  for (int i = 0; i < 4; ++i) v[i] = Lerp(_from[i], _to[i], eased);
  switch (_kind) {
    case Kind::Float:
      if (_onFloat) _onFloat(v[0]);
      break;
    case Kind::Vector:
      if (_onVector) _onVector({v[0], v[1], v[2]});
      break;
    case Kind::Colour:
      if (_onColour) _onColour({v[0], v[1], v[2], v[3]});
      break;
  }
}

// Spares stay out of `_tweens` until Acquire appends them, so Step does not visit them and indices
// are still given out in order.
void TweenManager::Reserve(std::size_t count) {
  _tweens.reserve(count);
  _free.reserve(count);
  while (_tweens.size() + _spare.size() < count) _spare.push_back(std::make_unique<Tween>());
}

// The slot freed last is reused first. Every setting is reset, as a reused slot still holds those
// of its former tween.
Tween& TweenManager::Acquire(float duration) {
  std::uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_tweens.size());
    if (_spare.empty()) {
      _tweens.push_back(std::make_unique<Tween>());
    } else {
      _tweens.push_back(std::move(_spare.back()));
      _spare.pop_back();
    }
  }
  Tween& t = *_tweens[index];
  std::uint32_t gen = t._handle.Generation + 1;
  // Generation 0 marks an invalid handle, so a counter that wraps round skips it.
  if (gen == 0) gen = 1;
  t._onFloat = nullptr;
  t._onVector = nullptr;
  t._onColour = nullptr;
  t._onComplete = nullptr;
  t._duration = duration < 0 ? 0 : duration;
  t._delay = 0;
  t._elapsed = 0;
  t._plays = 1;
  t._played = 0;
  t._loopType = LoopType::Restart;
  t._ease = Ease::Linear;
  t._unscaled = false;
  t._target = nullptr;
  t._alive = true;
  t._handle = {index, gen};
  ++_active;
  return t;
}

Tween& TweenManager::Float(float from, float to, float duration,
                           std::function<void(float)> onUpdate) {
  Tween& t = Acquire(duration);
  t._kind = Tween::Kind::Float;
  t._from[0] = from;
  t._to[0] = to;
  t._onFloat = std::move(onUpdate);
  return t;
}

Tween& TweenManager::Vector(Vec3 from, Vec3 to, float duration,
                            std::function<void(Vec3)> onUpdate) {
  Tween& t = Acquire(duration);
  t._kind = Tween::Kind::Vector;
  float f[4] = {from.x, from.y, from.z, 0}, e[4] = {to.x, to.y, to.z, 0};
  for (int i = 0; i < 4; ++i) t._from[i] = f[i], t._to[i] = e[i];
  t._onVector = std::move(onUpdate);
  return t;
}

Tween& TweenManager::Colour(Color from, Color to, float duration,
                            std::function<void(Color)> onUpdate) {
  Tween& t = Acquire(duration);
  t._kind = Tween::Kind::Colour;
  float f[4] = {from.r, from.g, from.b, from.a}, e[4] = {to.r, to.g, to.b, to.a};
  for (int i = 0; i < 4; ++i) t._from[i] = f[i], t._to[i] = e[i];
  t._onColour = std::move(onUpdate);
  return t;
}

// The alive test rejects a slot that has ended; the generation test rejects an old handle once its
// slot serves a newer tween.
bool TweenManager::IsActive(TweenHandle h) const {
  return h.IsValid() && h.Index < _tweens.size() && _tweens[h.Index]->_alive &&
         _tweens[h.Index]->_handle.Generation == h.Generation;
}

void TweenManager::Finish(Tween& t, bool runCompletion) {
  if (!t._alive) return;
  // From here on the handle is inactive, so a Kill of this same tween from its completion does
  // nothing.
  t._alive = false;
  --_active;
  _free.push_back(t._handle.Index);
  // The completion may start new tweens (or reuse this slot): take it out first.
  std::function<void()> done = std::move(t._onComplete);
  t._onComplete = nullptr;
  if (runCompletion && done) done();
}

void TweenManager::Kill(TweenHandle h, bool complete) {
  if (!IsActive(h)) return;
  Tween& t = *_tweens[h.Index];
  if (complete) {
    // An even number of yoyo passes ends where it began: 2 plays finish at `_from`, 3 at `_to`. An
    // endless tween jumps to `_to`.
    bool endsAtStart = t._loopType == LoopType::Yoyo && t._plays > 0 && t._plays % 2 == 0;
    t.Apply(endsAtStart ? 0.f : 1.f);
  }
  Finish(t, complete);
}

void TweenManager::KillTarget(const void* target, bool complete) {
  if (!target) return;
  for (auto& t : _tweens)
    if (t->_alive && t->_target == target) Kill(t->_handle, complete);
}

void TweenManager::KillAll() {
  for (auto& t : _tweens)
    if (t->_alive) Finish(*t, false);
}

void TweenManager::Step(float scaledDelta, float unscaledDelta) {
  std::size_t count = _tweens.size();  // tweens made by callbacks start next frame
  for (std::size_t i = 0; i < count; ++i) {
    Tween& t = *_tweens[i];
    if (!t._alive) continue;
    // Copied before any callback runs, because the update callback may kill this tween and its
    // slot may be taken again.
    TweenHandle h = t._handle;
    float dt = t._unscaled ? unscaledDelta : scaledDelta;
    if (t._delay > 0) {
      t._delay -= dt;
      if (t._delay > 0) continue;
      // The time left over after the delay goes to the tween: a delay of 0.1 and a step of 0.25
      // leave 0.15.
      dt = -t._delay;
      t._delay = 0;
    }
    t._elapsed += dt;
    bool finished = false;
    float progress;
    // Whole passes may complete in one large step; each wraps into the next.
    for (;;) {
      // With duration 1, 3 plays and 2.5 elapsed, two passes are counted off and the third stands
      // at 0.5.
      if (t._duration <= 0 || t._elapsed >= t._duration) {
        ++t._played;
        if (t._plays > 0 && t._played >= t._plays) {
          finished = true;
          // `_played` already includes the pass just ended, so an even count means that it ran
          // backwards. Further down it counts only earlier passes, so there an odd count means
          // backwards.
          bool reversed = t._loopType == LoopType::Yoyo && (t._played % 2 == 0);
          progress = reversed ? 0.f : 1.f;
          break;
        }
        t._elapsed = t._duration > 0 ? t._elapsed - t._duration : 0;
        // Without a duration nothing would ever use up the elapsed time, so a single pass is
        // played per Step instead of looping here forever.
        if (t._duration <= 0) {
          progress = 1;
          break;
        }
        continue;
      }
      float raw = t._elapsed / t._duration;
      bool reversed = t._loopType == LoopType::Yoyo && (t._played % 2 == 1);
      progress = reversed ? 1 - raw : raw;
      break;
    }
    float eased = Evaluate(t._ease, progress);
    t.Apply(eased);
    if (finished && IsActive(h)) Finish(t, true);
  }
}

}  // namespace eng
