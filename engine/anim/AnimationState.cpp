#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Loops shorter than this are treated as still frames, so a zero-length loop cannot spin.
constexpr double kMinLoop = 1e-5;
// Frame times are floats: 0.1f three times falls a hair short of 0.3f. The play head runs this
// far ahead of the summed frame time, so frames that add up to a key's time reach it, as a
// timer counting the same frames would.
constexpr double kHeadLead = 1e-5;

}  // namespace

AnimationState::AnimationState(Skeleton& skeleton) : _skeleton(skeleton) {
  const SkeletonData& data = skeleton.Data();
  _fromPose = data.SetupPose();
  _toPose = data.SetupPose();
  std::size_t cursors = 0;
  for (const Animation& anim : data.Animations()) cursors = std::max(cursors, anim.CursorCount());
  _cursors.assign(cursors, 0);
  _queue.reserve(4);
  _notices.reserve(std::max<std::size_t>(16, data.MaxEventsPerAnimation() * 3 + 4));
  _subscribers.reserve(4);
}

bool AnimationState::SetAnimation(std::string_view name, bool loop) {
  const Animation* anim = _skeleton.Data().FindAnimation(name);
  if (!anim) return false;
  _queue.clear();
  TrackEntry entry;
  entry.Anim = anim;
  entry.IsLoop = loop;
  Start(entry);
  return true;
}

bool AnimationState::AddAnimation(std::string_view name, bool loop, float delay) {
  const Animation* anim = _skeleton.Data().FindAnimation(name);
  if (!anim) return false;
  TrackEntry entry;
  entry.Anim = anim;
  entry.IsLoop = loop;
  entry.Delay = std::max(0.f, delay);
  _queue.push_back(entry);
  if (_queue.size() == 1) ScheduleHandoff();
  return true;
}

void AnimationState::SetEmptyAnimation() {
  _queue.clear();
  Start(TrackEntry{});
}

void AnimationState::Start(const TrackEntry& entry) {
  // The very first animation appears at once; later switches blend from what is on screen.
  if (_hasPlayed && DefaultMix > 0.f) {
    _fromPose.Bones = _skeleton.Pose().Bones;
    _fromPose.SlotColors = _skeleton.Pose().SlotColors;
    _mixElapsed = 0.f;
    _mixDuration = DefaultMix;
  } else {
    _mixElapsed = _mixDuration = 0.f;
  }
  _hasPlayed = true;
  _current = entry;
  std::fill(_cursors.begin(), _cursors.end(), 0u);
  _current.Time = 0;
  _current.HandoffAt = -1;
  _current.HasCompleted = false;
  ScheduleHandoff();
}

void AnimationState::ScheduleHandoff() {
  if (_queue.empty()) {
    _current.HandoffAt = -1;
    return;
  }
  const double delay = _queue.front().Delay;
  const Animation* anim = _current.Anim;
  if (!anim) {
    _current.HandoffAt = _current.Time + delay;
  } else if (!_current.IsLoop) {
    _current.HandoffAt = std::max<double>(anim->Duration, _current.Time) + delay;
  } else if (anim->Duration < kMinLoop) {
    _current.HandoffAt = _current.Time + delay;
  } else {
    const double d = anim->Duration;
    _current.HandoffAt = (std::floor(_current.Time / d) + 1.0) * d + delay;
  }
}

std::string_view AnimationState::CurrentName() const {
  return _current.Anim ? _current.Anim->NameText : std::string_view();
}

float AnimationState::CurrentTime() const {
  if (!_current.Anim) return static_cast<float>(_current.Time);
  const double d = _current.Anim->Duration;
  if (_current.IsLoop && d >= kMinLoop) return static_cast<float>(std::fmod(_current.Time, d));
  return static_cast<float>(std::min(_current.Time, d));
}

float AnimationState::Duration(std::string_view name) const {
  const Animation* anim = _skeleton.Data().FindAnimation(name);
  return anim ? anim->Duration : 0.f;
}

bool AnimationState::HasAnimation(std::string_view name) const {
  return _skeleton.Data().FindAnimation(name) != nullptr;
}

void AnimationState::Update(float dt) {
  const double step = std::max(0.0, static_cast<double>(dt) * std::max(0.f, TimeScale));
  _notices.clear();
  double remaining = step;
  bool hasSwitched = false;
  // A chain of zero-length queued entries hands over within one update; the bound only guards
  // against a pathological queue.
  for (int handoffs = 0; handoffs < 64; ++handoffs) {
    const double target = _current.Time + remaining;
    const bool isHandoff =
        !_queue.empty() && _current.HandoffAt >= 0 && target >= _current.HandoffAt;
    const double stop = isHandoff ? std::max(_current.HandoffAt, _current.Time) : target;
    Advance(_current, stop);
    if (!isHandoff) break;
    remaining = target - stop;
    TrackEntry next = _queue.front();
    _queue.erase(_queue.begin());
    Start(next);
    hasSwitched = true;
  }
  // After a hand-over the blend has only run for the part of the step the new entry played.
  const double blended = hasSwitched ? _current.Time : step;
  _mixElapsed = std::min(_mixElapsed + static_cast<float>(blended), _mixDuration);
  ApplyPose();
  Dispatch();
}

void AnimationState::Advance(TrackEntry& entry, double to) {
  const double from = entry.Time;
  if (from == 0.0 && to > 0.0) to += kHeadLead;
  entry.Time = to;
  const Animation* anim = entry.Anim;
  if (!anim || to <= from) return;
  const double d = anim->Duration;
  if (entry.IsLoop && d >= kMinLoop) {
    const double firstPass = std::floor(from / d), lastPass = std::floor(to / d);
    for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
      const double start = pass * d, end = start + d;
      const double lo = std::max(from, start) - start;
      const double hi = std::min(to, end) - start;
      if (hi > lo || to >= end) CollectEvents(*anim, lo, hi, to >= end);
    }
    return;
  }
  if (entry.HasCompleted) return;
  const bool reachesEnd = to >= d;
  CollectEvents(*anim, std::min(from, d), std::min(to, d), reachesEnd);
  if (!reachesEnd) return;
  // A zero-length loop is a still frame: its events fire once, and it never completes.
  entry.HasCompleted = true;
  if (!entry.IsLoop) _notices.push_back({NoticeKind::Complete, {}, anim->NameText, anim->Duration});
}

void AnimationState::CollectEvents(const Animation& anim, double lo, double hi, bool includeEnd) {
  const double end = anim.Duration;
  for (const EventKey& e : anim.Events) {
    const double t = e.Time;
    if ((t >= lo && t < hi) || (includeEnd && t >= end))
      _notices.push_back({NoticeKind::Event, e.NameText, anim.NameText, e.Time});
  }
}

void AnimationState::ApplyPose() {
  const SkeletonData& data = _skeleton.Data();
  const SkeletonPose& setup = data.SetupPose();
  std::copy(setup.Bones.begin(), setup.Bones.end(), _toPose.Bones.begin());
  std::copy(setup.SlotColors.begin(), setup.SlotColors.end(), _toPose.SlotColors.begin());
  std::fill(_toPose.SlotAttachments.begin(), _toPose.SlotAttachments.end(), kUnkeyedAttachment);
  if (_current.Anim) _current.Anim->Sample(CurrentTime(), setup, _toPose, _cursors);

  SkeletonPose& pose = _skeleton.Pose();
  if (_mixDuration > 0.f && _mixElapsed < _mixDuration) {
    const float t = _mixElapsed / _mixDuration;
    for (std::size_t i = 0; i < pose.Bones.size(); ++i) {
      const BonePose& a = _fromPose.Bones[i];
      const BonePose& b = _toPose.Bones[i];
      pose.Bones[i] = {Lerp(a.X, b.X, t), Lerp(a.Y, b.Y, t), Lerp(a.Rotation, b.Rotation, t),
                       Lerp(a.ScaleX, b.ScaleX, t), Lerp(a.ScaleY, b.ScaleY, t)};
    }
    for (std::size_t i = 0; i < pose.SlotColors.size(); ++i)
      pose.SlotColors[i] = Lerp(_fromPose.SlotColors[i], _toPose.SlotColors[i], t);
  } else {
    std::copy(_toPose.Bones.begin(), _toPose.Bones.end(), pose.Bones.begin());
    std::copy(_toPose.SlotColors.begin(), _toPose.SlotColors.end(), pose.SlotColors.begin());
  }
  // Pictures switch at once: half a sword blended with no sword means nothing.
  std::copy(_toPose.SlotAttachments.begin(), _toPose.SlotAttachments.end(),
            pose.SlotAttachments.begin());
  _skeleton.UpdateWorldTransform();
}

void AnimationState::Dispatch() {
  if (_notices.empty()) return;
  _isDispatching = true;
  for (const Notice& n : _notices) {
    // Index loop: a callback may unsubscribe (clearing an entry) while we walk the list.
    for (std::size_t i = 0; i < _subscribers.size(); ++i) {
      Subscriber& s = _subscribers[i];
      if (s.Id == 0) continue;
      if (n.Kind == NoticeKind::Event && s.OnEvent) {
        s.OnEvent(AnimationEvent{n.Name, n.AnimationName, n.Time});
      } else if (n.Kind == NoticeKind::Complete && s.OnComplete) {
        s.OnComplete(n.AnimationName);
      }
    }
  }
  _isDispatching = false;
  std::erase_if(_subscribers, [](const Subscriber& s) { return s.Id == 0; });
  for (Subscriber& s : _pendingSubscribers) _subscribers.push_back(std::move(s));
  _pendingSubscribers.clear();
}

std::uint32_t AnimationState::SubscribeEvents(AnimationEventCallback callback) {
  const std::uint32_t id = _nextSubscription++;
  (_isDispatching ? _pendingSubscribers : _subscribers)
      .push_back(Subscriber{id, std::move(callback), nullptr});
  return id;
}

std::uint32_t AnimationState::SubscribeComplete(AnimationCompleteCallback callback) {
  const std::uint32_t id = _nextSubscription++;
  (_isDispatching ? _pendingSubscribers : _subscribers)
      .push_back(Subscriber{id, nullptr, std::move(callback)});
  return id;
}

void AnimationState::Unsubscribe(std::uint32_t subscription) {
  auto matches = [subscription](const Subscriber& s) { return s.Id == subscription; };
  std::erase_if(_pendingSubscribers, matches);
  if (_isDispatching) {
    // Only marked: the dispatch loop is walking this vector, and the callback being removed
    // may be the one running.
    for (Subscriber& s : _subscribers)
      if (matches(s)) s.Id = 0;
  } else {
    std::erase_if(_subscribers, matches);
  }
}

}  // namespace eng
