/*
 * ExpectSameSkeleton walks two skeletons side by side and reports differences as test failures,
 * while IsConsistent looks at a single skeleton and answers with a bool, so a caller can use it on
 * data that has nothing to be compared with. SameKeys and SameBits do the raw byte comparisons for
 * the first of them. Neither check changes a skeleton.
 */
#pragma once
// Checks for the skeleton cache's tests: two skeletons equal to the bit (floats compared as
// stored, names by id), and a skeleton whose every index points inside its lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace animtest {

// Comparing bytes is stricter than ==: 0 and -0 count as different, and a NaN equals itself if its
// bits do. Sizes are compared first so that memcmp stays inside both lists, and empty lists skip
// it because data() may then be null.
template <class Key>
bool SameKeys(const std::vector<Key>& a, const std::vector<Key>& b) {
  // Stops a key type with, say, a std::string member from compiling here, where equal texts could
  // have different bytes.
  static_assert(std::is_trivially_copyable_v<Key>);
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Key)) == 0);
}

inline bool SameBits(const void* a, const void* b, std::size_t size) {
  return std::memcmp(a, b, size) == 0;
}

// The fatal ASSERT checks return from this function only, so it must be void, and the calling test
// carries on after a failure. They guard the list sizes, since the loops index both skeletons with
// the count of the first.
inline void ExpectSameSkeleton(const eng::SkeletonData& a, const eng::SkeletonData& b) {
  EXPECT_EQ(a.Name(), b.Name());
  ASSERT_EQ(a.Bones().size(), b.Bones().size());
  for (std::size_t i = 0; i < a.Bones().size(); ++i) {
    const eng::BoneData &x = a.Bones()[i], &y = b.Bones()[i];
    EXPECT_EQ(x.Name, y.Name) << "bone " << i;
    EXPECT_EQ(x.NameText, y.NameText) << "bone " << i;
    EXPECT_EQ(x.Parent, y.Parent) << "bone " << i;
    EXPECT_TRUE(SameBits(&x.Setup, &y.Setup, sizeof x.Setup)) << "bone " << i;
    EXPECT_TRUE(SameBits(&x.Length, &y.Length, sizeof x.Length)) << "bone " << i;
  }
  ASSERT_EQ(a.Slots().size(), b.Slots().size());
  for (std::size_t i = 0; i < a.Slots().size(); ++i) {
    const eng::SlotData &x = a.Slots()[i], &y = b.Slots()[i];
    EXPECT_EQ(x.Name, y.Name) << "slot " << i;
    EXPECT_EQ(x.NameText, y.NameText) << "slot " << i;
    EXPECT_EQ(x.Bone, y.Bone) << "slot " << i;
    EXPECT_EQ(x.Attachment, y.Attachment) << "slot " << i;
    EXPECT_TRUE(SameBits(&x.SetupColor, &y.SetupColor, sizeof x.SetupColor)) << "slot " << i;
    EXPECT_TRUE(SameBits(&x.Placement, &y.Placement, sizeof x.Placement)) << "slot " << i;
    EXPECT_TRUE(SameBits(&x.Quad, &y.Quad, sizeof x.Quad)) << "slot " << i;
  }
  ASSERT_EQ(a.Animations().size(), b.Animations().size());
  for (std::size_t i = 0; i < a.Animations().size(); ++i) {
    const eng::Animation &x = a.Animations()[i], &y = b.Animations()[i];
    SCOPED_TRACE(std::string(x.NameText));
    EXPECT_EQ(x.Name, y.Name);
    EXPECT_EQ(x.NameText, y.NameText);
    EXPECT_TRUE(SameBits(&x.Duration, &y.Duration, sizeof x.Duration));
    // The address is compared, not the content: the lookup has to lead to this very element. Only
    // the first argument's lookup is tested, so pass the skeleton under test first.
    EXPECT_EQ(a.FindAnimation(x.Name), &x) << "found by name";
    ASSERT_EQ(x.Bones.size(), y.Bones.size());
    for (std::size_t t = 0; t < x.Bones.size(); ++t) {
      EXPECT_EQ(x.Bones[t].Bone, y.Bones[t].Bone);
      EXPECT_TRUE(SameKeys(x.Bones[t].Rotate, y.Bones[t].Rotate)) << "bone timeline " << t;
      EXPECT_TRUE(SameKeys(x.Bones[t].Translate, y.Bones[t].Translate)) << "bone timeline " << t;
      EXPECT_TRUE(SameKeys(x.Bones[t].Scale, y.Bones[t].Scale)) << "bone timeline " << t;
    }
    ASSERT_EQ(x.Slots.size(), y.Slots.size());
    for (std::size_t t = 0; t < x.Slots.size(); ++t) {
      EXPECT_EQ(x.Slots[t].Slot, y.Slots[t].Slot);
      EXPECT_TRUE(SameKeys(x.Slots[t].Attachment, y.Slots[t].Attachment)) << "slot timeline " << t;
      EXPECT_TRUE(SameKeys(x.Slots[t].Colour, y.Slots[t].Colour)) << "slot timeline " << t;
    }
    ASSERT_EQ(x.Events.size(), y.Events.size());
    // Events carry a text next to the id, so they are compared member by member and not as raw
    // bytes.
    for (std::size_t e = 0; e < x.Events.size(); ++e) {
      EXPECT_TRUE(SameBits(&x.Events[e].Time, &y.Events[e].Time, sizeof(float))) << "event " << e;
      EXPECT_EQ(x.Events[e].Name, y.Events[e].Name) << "event " << e;
      EXPECT_EQ(x.Events[e].NameText, y.Events[e].NameText) << "event " << e;
    }
  }
  EXPECT_EQ(a.MaxEventsPerAnimation(), b.MaxEventsPerAnimation());
  EXPECT_TRUE(SameKeys(a.SetupPose().Bones, b.SetupPose().Bones));
  EXPECT_TRUE(SameKeys(a.SetupPose().SlotColors, b.SetupPose().SlotColors));
  EXPECT_EQ(a.SetupPose().SlotAttachments, b.SetupPose().SlotAttachments);
}

// Every index inside its list, so a skeleton can be posed and drawn without reading past one.
inline bool IsConsistent(const eng::SkeletonData& data) {
  const std::size_t bones = data.Bones().size(), slots = data.Slots().size();
  // The parser refuses a skeleton without bones too.
  if (bones == 0) return false;
  // A parent must come before its child, so bone 2 may have parent 1 but not 2, and bone 0 can
  // have none. The index is cast to a signed type because a negative parent compared with an
  // unsigned one would turn into a huge number.
  for (std::size_t i = 0; i < bones; ++i)
    if (data.Bones()[i].Parent < eng::kNoIndex ||
        data.Bones()[i].Parent >= static_cast<std::int32_t>(i))
      return false;
  for (const eng::SlotData& slot : data.Slots())
    if (slot.Bone >= bones) return false;
  // The unsigned cast turns a negative value into a huge one, so a single upper bound is enough.
  // It relies on Smooth being the last curve type; one added after it would be rejected here.
  auto isCurve = [](eng::CurveType c) {
    return static_cast<std::uint32_t>(c) <= static_cast<std::uint32_t>(eng::CurveType::Smooth);
  };
  for (const eng::Animation& anim : data.Animations()) {
    for (const eng::BoneTimeline& tl : anim.Bones) {
      if (tl.Bone >= bones) return false;
      for (const auto& k : tl.Rotate)
        if (!isCurve(k.Curve)) return false;
      for (const auto* keys : {&tl.Translate, &tl.Scale})
        for (const auto& k : *keys)
          if (!isCurve(k.Curve)) return false;
    }
    for (const eng::SlotTimeline& tl : anim.Slots) {
      if (tl.Slot >= slots) return false;
      for (const auto& k : tl.Colour)
        if (!isCurve(k.Curve)) return false;
    }
    // Fails if the lookup misses or leads to another animation, as it would for one of two
    // animations sharing a name.
    if (data.FindAnimation(anim.Name) != &anim) return false;
  }
  // The pose lists run parallel to the bones and slots and are read with the same indexes, so
  // their lengths have to agree.
  return data.SetupPose().Bones.size() == bones && data.SetupPose().SlotColors.size() == slots;
}

}  // namespace animtest
