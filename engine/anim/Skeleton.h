#pragma once
// One posed instance of a SkeletonData: bone local poses and world transforms, the picture each
// slot shows, slot colours, a tint, and the draw list the renderer walks back to front.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/anim/DrawItem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/math/Affine.h"

namespace eng {

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *_data; }
  const std::shared_ptr<const SkeletonData>& SharedData() const { return _data; }

  // The local pose animations write; call UpdateWorldTransform() after changing it.
  SkeletonPose& Pose() { return _pose; }
  const SkeletonPose& Pose() const { return _pose; }
  // Bones and slot colours back to the authored pose; animation-chosen pictures are dropped, so
  // every slot shows its own attachment again.
  void SetToSetupPose();
  // The pose changed: every bone's world transform (parents first) and the draw list are
  // remade from it when next asked for, so a run that reads neither (headless, without eyes
  // or ghosts) never makes them.
  void UpdateWorldTransform();
  // A lasting factor on a bone's scale that every animation keeps: a body's own proportions
  // (a taller frame) on a rig shared by many bodies. False when the bone does not exist.
  bool SetBoneProportion(std::string_view boneName, Vec2 factor);
  Vec2 BoneProportion(std::uint32_t bone) const { return _proportions[bone]; }
  // Bone space to skeleton space, as of the last UpdateWorldTransform().
  const Affine2& BoneWorld(std::uint32_t bone) const {
    if (_isWorldStale) MakeWorld();
    return _world[bone];
  }

  std::int32_t FindSlot(std::string_view slotName) const { return _data->FindSlot(slotName); }
  // Sets the slot's own picture (a skin part); the name need not appear in the file. An
  // animation keying this slot still overrides it while that animation plays. False when the
  // slot does not exist.
  bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
  bool SetAttachment(std::int32_t slot, NameId attachment);
  // Shows nothing in the slot.
  bool ClearAttachment(std::string_view slotName);
  // What the slot shows now (animation key if any, else its own picture); kNoName when empty.
  NameId VisibleAttachment(std::int32_t slot) const;
  std::string_view VisibleAttachmentName(std::int32_t slot) const {
    return NameTable::Name(VisibleAttachment(slot));
  }

  // Multiplies every slot colour: hit flashes, fades.
  void SetTint(Color tint);
  Color Tint() const { return _tint; }

  // Visible slots in draw order, back to front. Made when first asked for after a change, so a
  // run that draws nothing (headless) never makes it.
  std::span<const DrawItem> DrawList() const {
    if (_isDrawListStale) RebuildDrawList();
    return _drawList;
  }

 private:
  void MakeWorld() const;
  void RebuildDrawList() const;

  std::shared_ptr<const SkeletonData> _data;
  SkeletonPose _pose;
  std::vector<NameId> _ownAttachments;
  mutable std::vector<Affine2> _world;
  std::vector<Vec2> _proportions;
  // Each bone's local transform and the pose and proportion it was made from: most bones hold
  // still in most clips, and remaking an unchanged one (a sine and cosine) is most of the work.
  struct LocalCache {
    BonePose Pose;
    Vec2 Proportion;
    Affine2 Local;
    bool IsValid = false;
  };
  mutable std::vector<LocalCache> _locals;
  // Bones whose world transform the last making changed: a bone whose local transform and
  // parent both held still keeps its world transform.
  mutable std::vector<std::uint8_t> _isWorldMoved;
  mutable bool _isWorldValid = false;
  mutable bool _isWorldStale = true;
  mutable std::vector<DrawItem> _drawList;
  mutable bool _isDrawListStale = true;
  Color _tint = Color::White();
};

}  // namespace eng
