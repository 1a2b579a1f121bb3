#pragma once
// A skeleton file (data/anim/*.json) loaded once and shared read-only by every Skeleton made
// from it: bones, slots in draw order, animations. Names are resolved to indexes here so nothing
// looks up strings per frame; a bad file is refused with a message naming the file, the JSON
// path and the fault.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/NameTable.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/math/Affine.h"
#include "engine/math/Vec.h"

namespace eng {

inline constexpr std::int32_t kNoIndex = -1;

struct BoneData {
  NameId Name = kNoName;
  std::string_view NameText;
  std::int32_t Parent = kNoIndex;  // always lower than the bone's own index
  BonePose Setup;
  float Length = 0;  // units; for tools and debug drawing only
};

// Where a slot's picture sits in its bone's space: centred at (X, Y), rotated, Width x Height.
struct SlotPlacement {
  float X = 0, Y = 0;
  float Rotation = 0;  // degrees
  float Width = 1, Height = 1;
};

struct SlotData {
  NameId Name = kNoName;
  std::string_view NameText;
  std::uint32_t Bone = 0;
  NameId Attachment = kNoName;  // setup picture; kNoName shows nothing
  Color SetupColor;
  SlotPlacement Placement;
  Affine2 Quad;  // maps the unit square centred on the origin onto the placed picture
};

class SkeletonData {
 public:
  // Both return null and fill `error` ("file: /json/path: what is wrong") when the data is bad.
  static std::shared_ptr<const SkeletonData> LoadFile(const std::string& path, std::string& error);
  static std::shared_ptr<const SkeletonData> Parse(std::string_view jsonText,
                                                   std::string_view sourceName, std::string& error);
  // The skeleton of a document already parsed as JSON (parsing touches nothing shared and may
  // run on any thread; this interns names, so it is main-thread work).
  static std::shared_ptr<const SkeletonData> FromJson(const nlohmann::json& root,
                                                      std::string_view sourceName,
                                                      std::string& error);

  const std::string& Name() const { return _name; }
  const std::vector<BoneData>& Bones() const { return _bones; }
  const std::vector<SlotData>& Slots() const { return _slots; }
  const std::vector<Animation>& Animations() const { return _animations; }
  // Bone local poses and slot colours as authored, the pose an empty track returns to.
  const SkeletonPose& SetupPose() const { return _setupPose; }
  // Most events any single animation carries, so players can size their buffers once.
  std::size_t MaxEventsPerAnimation() const { return _maxEvents; }

  // These look names up without allocating; kNoIndex / null when absent.
  std::int32_t FindBone(std::string_view name) const;
  std::int32_t FindSlot(std::string_view name) const;
  const Animation* FindAnimation(std::string_view name) const;
  const Animation* FindAnimation(NameId name) const;

 private:
  friend class SkeletonDataParser;
  friend class SkeletonBinary;

  std::string _name;
  std::vector<BoneData> _bones;
  std::vector<SlotData> _slots;
  std::vector<Animation> _animations;
  std::unordered_map<NameId, std::uint32_t> _animationIndex;
  SkeletonPose _setupPose;
  std::size_t _maxEvents = 0;
  // Every name this skeleton interned, in the order it first did: a copy made from the binary
  // form interns them in the same order, so ids come out as parsing gives them.
  std::vector<NameId> _names;
};

}  // namespace eng
