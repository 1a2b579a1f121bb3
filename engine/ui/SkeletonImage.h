#pragma once
// A skeleton drawn live inside the interface: its own pose and animation track, advanced on
// real time, its pictures placed in the widget's rectangle with the skeleton's origin at
// `Origin` (fractions of the rectangle, default the bottom centre) and `PixelsPerUnit` reference
// pixels per skeleton unit. Pictures come from an attachment map (none: nothing is drawn).
#include <memory>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Widget.h"

namespace eng {

class AttachmentTextures;
class SkeletonData;

class SkeletonImage : public Widget {
 public:
  explicit SkeletonImage(std::shared_ptr<const SkeletonData> data);

  AttachmentTextures* Textures = nullptr;
  float PixelsPerUnit = 200;
  Vec2 Origin{0.5f, 1};
  bool IsFacingLeft = false;
  // A body whose root is stretched past the rig (a tall build) is drawn back down to the rig's
  // height, so it fits a frame laid out for the rig; a shorter body keeps its size.
  bool IsFittedToRig = true;
  // Multiplies every picture (a figure shown as a dark shape).
  Color Tint = Color::White();

  Skeleton& GetSkeleton() { return _skeleton; }
  AnimationState& GetState() { return _state; }

 protected:
  void OnUpdate(float dt) override;
  void OnDraw(UiPainter& painter) override;

 private:
  Skeleton _skeleton;
  AnimationState _state;
};

}  // namespace eng
