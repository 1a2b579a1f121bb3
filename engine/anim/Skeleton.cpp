/*
 * Turns a skeleton's pose into bone world transforms and a list of pictures to draw, doing the
 * work lazily. Changes to the pose, proportions, attachments or tint only raise stale flags;
 * MakeWorld and RebuildDrawList do the computing later and lower them. Both are const and write to
 * caches, so reading a skeleton can change its internal state. Code that writes the pose directly
 * must call UpdateWorldTransform afterwards, or the old results stay in use.
 */
#include "engine/anim/Skeleton.h"

#include <cstring>

namespace eng {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
  const auto& slots = _data->Slots();
  _pose = _data->SetupPose();
  _ownAttachments.reserve(slots.size());
  for (const SlotData& slot : slots) _ownAttachments.push_back(slot.Attachment);
  _world.resize(_data->Bones().size());
  _locals.resize(_data->Bones().size());
  _isWorldMoved.assign(_data->Bones().size(), 1);
  _proportions.assign(_data->Bones().size(), Vec2{1, 1});
  // A slot adds at most one item, so rebuilding the list never outgrows this.
  _drawList.reserve(slots.size());
  UpdateWorldTransform();
}

// Leaves the stale flags alone: the caller follows up with UpdateWorldTransform once the pose is
// final.
void Skeleton::SetToSetupPose() {
  const SkeletonPose& setup = _data->SetupPose();
  // Element-wise copies keep the buffers, so this never allocates.
  std::copy(setup.Bones.begin(), setup.Bones.end(), _pose.Bones.begin());
  std::copy(setup.SlotColors.begin(), setup.SlotColors.end(), _pose.SlotColors.begin());
  std::fill(_pose.SlotAttachments.begin(), _pose.SlotAttachments.end(), kUnkeyedAttachment);
}

void Skeleton::UpdateWorldTransform() {
  _isWorldStale = true;
  _isDrawListStale = true;
}

void Skeleton::MakeWorld() const {
  _isWorldStale = false;
  const auto& bones = _data->Bones();
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const BonePose& p = _pose.Bones[i];
    const Vec2 k = _proportions[i];
    LocalCache& cache = _locals[i];
    // Compared bit for bit, so the transform is exactly the one remaking it gives.
    bool isMoved = !_isWorldValid;
    if (!cache.IsValid || std::memcmp(&cache.Pose, &p, sizeof p) != 0 ||
        std::memcmp(&cache.Proportion, &k, sizeof k) != 0) {
      cache.Pose = p;
      cache.Proportion = k;
      cache.Local = Affine2::FromTRS({p.X, p.Y}, p.Rotation, {p.ScaleX * k.x, p.ScaleY * k.y});
      cache.IsValid = true;
      isMoved = true;
    }
    // Parents come before children in the file, so the parent's world is already current.
    const std::int32_t parent = bones[i].Parent;
    // A bone whose own pose is unchanged must still be remade when its parent moved. Flags are set
    // in bone order, so a move at the root reaches every descendant in this one pass, while
    // untouched branches keep their matrices.
    if (parent != kNoIndex && _isWorldMoved[parent]) isMoved = true;
    _isWorldMoved[i] = isMoved;
    if (isMoved) _world[i] = parent == kNoIndex ? cache.Local : _world[parent] * cache.Local;
  }
  _isWorldValid = true;
}

bool Skeleton::SetBoneProportion(std::string_view boneName, Vec2 factor) {
  const std::int32_t bone = _data->FindBone(boneName);
  if (bone < 0) return false;
  _proportions[static_cast<std::size_t>(bone)] = factor;
  UpdateWorldTransform();
  return true;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
  return SetAttachment(FindSlot(slotName),
                       attachmentName.empty() ? kNoName : NameTable::Intern(attachmentName));
}

bool Skeleton::SetAttachment(std::int32_t slot, NameId attachment) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= _ownAttachments.size()) return false;
  _ownAttachments[slot] = attachment;
  // Attachments do not affect bones, so the world transforms stay valid.
  _isDrawListStale = true;
  return true;
}

bool Skeleton::ClearAttachment(std::string_view slotName) {
  return SetAttachment(FindSlot(slotName), kNoName);
}

NameId Skeleton::VisibleAttachment(std::int32_t slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= _ownAttachments.size()) return kNoName;
  const NameId keyed = _pose.SlotAttachments[slot];
  // A keyed kNoName is returned as it is, which lets an animation hide a slot that has its own
  // attachment; only an unkeyed slot falls back to that attachment.
  return keyed == kUnkeyedAttachment ? _ownAttachments[slot] : keyed;
}

void Skeleton::SetTint(Color tint) {
  _tint = tint;
  _isDrawListStale = true;
}

void Skeleton::RebuildDrawList() const {
  _isDrawListStale = false;
  // Must come before the loop, which reads _world for each visible slot.
  if (_isWorldStale) MakeWorld();
  _drawList.clear();
  const auto& slots = _data->Slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const NameId attachment = VisibleAttachment(static_cast<std::int32_t>(i));
    if (attachment == kNoName) continue;
    const Color colour = _pose.SlotColors[i] * _tint;
    // Fully transparent pictures are left out, so the list can be shorter than the slot count, and
    // Slot rather than the position in the list identifies an item.
    if (colour.a <= 0.f) continue;
    DrawItem item;
    item.Slot = static_cast<std::uint32_t>(i);
    item.Attachment = attachment;
    item.AttachmentName = NameTable::Name(attachment);
    item.Transform = _world[slots[i].Bone] * slots[i].Quad;
    item.Colour = colour;
    _drawList.push_back(item);
  }
}

}  // namespace eng
