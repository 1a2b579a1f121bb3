#pragma once
// Plays a skeleton's animations on one track: set, queue, clear to empty, play speed, a short
// crossfade between animations, and timeline events / completions delivered to subscribers.
//
// Timing rules:
// - An event fires once each time the play head moves over its time: the window of one update
//   is [previous time, new time), so an event at 0 fires on the first update that moves the
//   head, and on every loop; an event at the very end fires as the end is reached.
// - A non-looping animation completes once, when the head reaches its duration; it then holds
//   its last pose.
// - A queued animation starts when the current one ends, plus its delay: a non-looping current
//   ends at its duration, a looping one at the end of the loop its play head is in when the
//   queue reaches it (it keeps looping through the delay), an empty track at once. Time left
//   over in the update carries into the next animation, so queued chains keep exact timing.
// - When a new animation replaces another, the pose blends from the pose shown at that moment
//   for DefaultMix seconds; events of the replaced animation no longer fire.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonPose.h"

namespace eng {

struct AnimationEvent {
  std::string_view Name;           // interned, valid forever
  std::string_view AnimationName;  // the animation whose timeline fired it
  float Time = 0;                  // seconds into that animation
};

using AnimationEventCallback = std::function<void(const AnimationEvent&)>;
using AnimationCompleteCallback = std::function<void(std::string_view animationName)>;

class AnimationState {
 public:
  explicit AnimationState(Skeleton& skeleton);

  // Replaces what plays (and anything queued) and starts `name` from its beginning, even when it
  // is already playing. False, with nothing changed, when the skeleton has no such animation.
  bool SetAnimation(std::string_view name, bool loop);
  // Queues `name` to start `delay` seconds after the current (or last queued) one ends.
  bool AddAnimation(std::string_view name, bool loop, float delay = 0.f);
  // Clears the track: the pose blends back to the setup pose; nothing stays queued.
  void SetEmptyAnimation();

  // "" while the track is empty.
  std::string_view CurrentName() const;
  bool IsLooping() const { return _current.IsLoop; }
  // True once a non-looping current animation has reached its end.
  bool IsComplete() const { return _current.HasCompleted && !_current.IsLoop; }
  // Seconds into the current animation (wrapped for loops).
  float CurrentTime() const;
  // The animation's length in seconds at speed 1 (callers divide by TimeScale); 0 if unknown.
  float Duration(std::string_view name) const;
  bool HasAnimation(std::string_view name) const;
  std::size_t QueuedCount() const { return _queue.size(); }

  // Advances by dt x TimeScale, poses the skeleton (world transforms included), then delivers
  // the events and completions of this step in time order.
  void Update(float dt);

  // Callbacks may call SetAnimation and friends; they may also subscribe and unsubscribe.
  std::uint32_t SubscribeEvents(AnimationEventCallback callback);
  std::uint32_t SubscribeComplete(AnimationCompleteCallback callback);
  void Unsubscribe(std::uint32_t subscription);

  Skeleton& GetSkeleton() { return _skeleton; }

  float TimeScale = 1.f;    // playback speed factor, >= 0
  float DefaultMix = 0.1f;  // crossfade seconds when one animation replaces another; 0 = cut

 private:
  struct TrackEntry {
    const Animation* Anim = nullptr;  // null: the empty animation
    bool IsLoop = false;
    float Delay = 0;
    double Time = 0;        // seconds since the entry started, not wrapped
    double HandoffAt = -1;  // track time at which the queue's front takes over; < 0 unknown
    bool HasCompleted = false;
  };
  enum class NoticeKind : std::uint32_t { Event = 0, Complete = 1 };
  struct Notice {
    NoticeKind Kind = NoticeKind::Event;
    std::string_view Name;
    std::string_view AnimationName;
    float Time = 0;
  };
  struct Subscriber {
    std::uint32_t Id = 0;
    AnimationEventCallback OnEvent;
    AnimationCompleteCallback OnComplete;
  };

  void Start(const TrackEntry& entry);
  void ScheduleHandoff();
  void Advance(TrackEntry& entry, double to);
  void CollectEvents(const Animation& anim, double lo, double hi, bool includeEnd);
  void ApplyPose();
  void Dispatch();

  Skeleton& _skeleton;
  TrackEntry _current;
  std::vector<TrackEntry> _queue;
  bool _hasPlayed = false;
  SkeletonPose _fromPose;  // pose shown when the last switch happened, blended away from
  SkeletonPose _toPose;
  // Key cursors of the current animation, sized for the skeleton's largest one.
  std::vector<std::uint32_t> _cursors;
  float _mixElapsed = 0, _mixDuration = 0;
  std::vector<Notice> _notices;
  std::vector<Subscriber> _subscribers;
  std::vector<Subscriber> _pendingSubscribers;  // added during a dispatch
  bool _isDispatching = false;
  std::uint32_t _nextSubscription = 1;
};

}  // namespace eng
