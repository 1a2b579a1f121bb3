/*
 * Packs a SkeletonData into a flat run of bytes and rebuilds it from them. Write puts down the
 * name list, the skeleton's own name, the bones, the slots and then the animations, and Read takes
 * the same fields in the same order. No field carries a tag, so the two functions and their
 * per-key lambdas must change together. Failures are remembered by Writer and Reader rather than
 * thrown, and end as an empty string or a null pointer.
 */
#include "engine/anim/SkeletonBinary.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "engine/data/ByteReader.h"
#include "engine/data/ByteWriter.h"

namespace eng {

namespace {

// A name is stored as its index in the skeleton's name list; this one stands for no name.
constexpr std::uint32_t kNoNameIndex = 0xFFFFFFFFu;

// Turns ids into positions in the list given here, so Write must store that same list, in the same
// order, ahead of the records.
class Writer {
 public:
  explicit Writer(const std::vector<NameId>& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
      _index.emplace(names[i], static_cast<std::uint32_t>(i));
  }

  // False when the skeleton names something it did not record interning (then it is not
  // written at all rather than written wrong).
  bool Name(NameId id) {
    if (id == kNoName) {
      _out.Put(kNoNameIndex);
      return true;
    }
    const auto it = _index.find(id);
    // Nothing is put for the missing name, so the fields after it are out of place. The flag is
    // never set back to true, and Write drops the whole output at its end.
    if (it == _index.end()) return _isWhole = false;
    _out.Put(it->second);
    return true;
  }
  void Put(float v) { _out.Put(v); }
  void Put(std::initializer_list<float> values) {
    for (float v : values) _out.Put(v);
  }
  void Put(std::uint32_t v) { _out.Put(v); }
  void Put(std::int32_t v) { _out.Put(v); }
  void Count(std::size_t n) { _out.Put(static_cast<std::uint32_t>(n)); }
  void Text(std::string_view text) { _out.Text(text); }
  void Colour(const Color& c) { Put({c.r, c.g, c.b, c.a}); }
  void Curve(CurveType curve) { Put(static_cast<std::uint32_t>(curve)); }

  bool IsWhole() const { return _isWhole; }
  std::string& Out() { return _out.Out(); }

 private:
  ByteWriter _out;
  std::unordered_map<NameId, std::uint32_t> _index;
  bool _isWhole = true;
};

// The number and name getters do not report failure one by one: callers read whole records and
// test IsOk afterwards, so nothing read may be used as an index before that test.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : _in(bytes) {}

  // The name list first: interned in order, so the ids are the ones parsing gave.
  bool Names() {
    std::uint32_t count = 0;
    if (!_in.Count(count, sizeof(std::uint32_t))) return false;
    _ids.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      std::string_view text;
      if (!_in.Text(text)) return false;
      _ids.push_back(NameTable::Intern(text));
    }
    return true;
  }
  NameId Name() {
    std::uint32_t index = 0;
    // A failed read and the stored marker both give kNoName; only IsOk tells them apart.
    if (!_in.Get(index) || index == kNoNameIndex) return kNoName;
    if (index >= _ids.size()) return _in.Fail(), kNoName;
    return _ids[index];
  }
  // A name that must be there (a bone's, an animation's).
  NameId RequiredName() {
    const NameId id = Name();
    if (id == kNoName) _in.Fail();
    return id;
  }
  float Float() {
    float v = 0;
    _in.Get(v);
    return v;
  }
  std::uint32_t Index(std::size_t limit) {
    std::uint32_t v = 0;
    // An out-of-range value marks failure but is still returned. With a limit of 0, as for a slot
    // timeline in a skeleton without slots, each value fails.
    if (_in.Get(v) && v >= limit) _in.Fail();
    return v;
  }
  std::uint32_t Count(std::size_t minRecordBytes) {
    std::uint32_t n = 0;
    _in.Count(n, minRecordBytes);
    // Zero after a failure keeps the resizes and key loops that use this count from running on bad
    // bytes.
    return _in.IsOk() ? n : 0;
  }
  Color Colour() {
    Color c;
    c.r = Float();
    c.g = Float();
    c.b = Float();
    c.a = Float();
    return c;
  }
  CurveType Curve() {
    // The limit is one past Smooth, so Smooth itself passes; a curve numbered after it would be
    // written but refused here.
    return static_cast<CurveType>(Index(static_cast<std::uint32_t>(CurveType::Smooth) + 1));
  }
  bool Text(std::string_view& out) { return _in.Text(out); }
  std::int32_t Parent(std::size_t boneIndex) {
    std::int32_t v = 0;
    // A parent must have a lower index than its bone: for bone 2, 0 and 1 pass and 2 fails. This
    // rules out cycles and keeps parents first; kNoIndex marks a root.
    if (_in.Get(v) && (v < kNoIndex || v >= static_cast<std::int32_t>(boneIndex))) _in.Fail();
    return v;
  }

  const std::vector<NameId>& Ids() const { return _ids; }
  bool IsOk() const { return _in.IsOk(); }
  bool IsDone() const { return _in.IsOk() && _in.Left() == 0; }

 private:
  ByteReader _in;
  std::vector<NameId> _ids;
};

// Smallest stored size of each record, so a count the rest of the bytes cannot hold is refused
// before anything is sized by it.
constexpr std::size_t kBoneBytes = 4 + 4 + 6 * 4;
// 12 bytes for the name, bone and attachment indices, 16 for the colour and 20 for the placement:
// 48.
constexpr std::size_t kSlotBytes = 3 * 4 + 4 * 4 + 5 * 4;
// Name, duration and three counts (bone timelines, slot timelines, events): 20 bytes for an
// animation that holds nothing.
constexpr std::size_t kAnimationBytes = 4 + 4 + 3 * 4;
constexpr std::size_t kBoneTimelineBytes = 4 * 4;
constexpr std::size_t kSlotTimelineBytes = 3 * 4;
constexpr std::size_t kFloatKeyBytes = 3 * 4;
constexpr std::size_t kVec2KeyBytes = 4 * 4;
constexpr std::size_t kAttachmentKeyBytes = 2 * 4;
constexpr std::size_t kColorKeyBytes = 6 * 4;
constexpr std::size_t kEventBytes = 2 * 4;

// Stores the count, then for each key its time followed by whatever `each` puts; that is why the
// lambdas on both sides leave the time out.
template <class Key, class Each>
void WriteKeys(Writer& w, const std::vector<Key>& keys, Each each) {
  w.Count(keys.size());
  for (const Key& key : keys) {
    w.Put(key.Time);
    each(key);
  }
}

// keyBytes is the full stored key, time included. A refused count gives an empty list.
template <class Key, class Each>
std::vector<Key> ReadKeys(Reader& r, std::size_t keyBytes, Each each) {
  std::vector<Key> keys(r.Count(keyBytes));
  for (Key& key : keys) {
    key.Time = r.Float();
    each(key);
  }
  return keys;
}

}  // namespace

std::string SkeletonBinary::Write(const SkeletonData& data, std::string_view sourceName) {
  Writer w(data._names);
  w.Count(data._names.size());
  for (NameId id : data._names) w.Text(NameTable::Name(id));
  // A name equal to the source is stored as empty text. A skeleton called "a" because it was
  // loaded as "a" comes back as "b" when read for the source "b".
  w.Text(data._name == sourceName ? std::string_view() : std::string_view(data._name));
  w.Count(data._bones.size());
  for (const BoneData& bone : data._bones) {
    w.Name(bone.Name);
    w.Put(bone.Parent);
    const BonePose& b = bone.Setup;
    w.Put({b.X, b.Y, b.Rotation, b.ScaleX, b.ScaleY, bone.Length});
  }
  w.Count(data._slots.size());
  for (const SlotData& slot : data._slots) {
    w.Name(slot.Name);
    w.Put(slot.Bone);
    w.Name(slot.Attachment);
    w.Colour(slot.SetupColor);
    const SlotPlacement& p = slot.Placement;
    // Quad is left out, since Read makes it again from these five values.
    w.Put({p.X, p.Y, p.Rotation, p.Width, p.Height});
  }
  w.Count(data._animations.size());
  for (const Animation& anim : data._animations) {
    w.Name(anim.Name);
    w.Put(anim.Duration);
    w.Count(anim.Bones.size());
    for (const BoneTimeline& tl : anim.Bones) {
      w.Put(tl.Bone);
      WriteKeys(w, tl.Rotate, [&](const FloatKey& k) {
        w.Put(k.Value);
        w.Curve(k.Curve);
      });
      // Translate goes before Scale and neither is labelled, so Read has to walk them in this
      // order too.
      for (const auto* keys : {&tl.Translate, &tl.Scale})
        WriteKeys(w, *keys, [&](const Vec2Key& k) {
          w.Put(k.Value.x);
          w.Put(k.Value.y);
          w.Curve(k.Curve);
        });
    }
    w.Count(anim.Slots.size());
    for (const SlotTimeline& tl : anim.Slots) {
      w.Put(tl.Slot);
      WriteKeys(w, tl.Attachment, [&](const AttachmentKey& k) { w.Name(k.Attachment); });
      WriteKeys(w, tl.Colour, [&](const ColorKey& k) {
        w.Colour(k.Value);
        w.Curve(k.Curve);
      });
    }
    // Parsing has already sorted these by time; Read keeps the stored order and does not sort.
    WriteKeys(w, anim.Events, [&](const EventKey& k) { w.Name(k.Name); });
  }
  return w.IsWhole() ? std::move(w.Out()) : std::string();
}

std::shared_ptr<const SkeletonData> SkeletonBinary::Read(std::string_view bytes,
                                                         std::string_view sourceName) {
  Reader r(bytes);
  if (!r.Names()) return nullptr;
  auto data = std::make_shared<SkeletonData>();
  // Kept so that a skeleton read from bytes can itself be written again.
  data->_names = r.Ids();
  std::string_view name;
  if (!r.Text(name)) return nullptr;
  data->_name = name.empty() ? std::string(sourceName) : std::string(name);

  data->_bones.resize(r.Count(kBoneBytes));
  for (std::size_t i = 0; i < data->_bones.size(); ++i) {
    BoneData& bone = data->_bones[i];
    bone.Name = r.RequiredName();
    bone.NameText = NameTable::Name(bone.Name);
    bone.Parent = r.Parent(i);
    bone.Setup.X = r.Float();
    bone.Setup.Y = r.Float();
    bone.Setup.Rotation = r.Float();
    bone.Setup.ScaleX = r.Float();
    bone.Setup.ScaleY = r.Float();
    bone.Length = r.Float();
  }
  // A skeleton has bones; none means the bytes are not one.
  if (data->_bones.empty()) return nullptr;
  const std::size_t boneCount = data->_bones.size();
  data->_slots.resize(r.Count(kSlotBytes));
  for (SlotData& slot : data->_slots) {
    slot.Name = r.RequiredName();
    slot.NameText = NameTable::Name(slot.Name);
    slot.Bone = r.Index(boneCount);
    slot.Attachment = r.Name();
    slot.SetupColor = r.Colour();
    SlotPlacement& p = slot.Placement;
    p.X = r.Float();
    p.Y = r.Float();
    p.Rotation = r.Float();
    p.Width = r.Float();
    p.Height = r.Float();
    slot.Quad = Affine2::FromTRS({p.X, p.Y}, p.Rotation, {p.Width, p.Height});
  }
  const std::size_t slotCount = data->_slots.size();
  data->_animations.resize(r.Count(kAnimationBytes));
  for (std::size_t a = 0; a < data->_animations.size(); ++a) {
    Animation& anim = data->_animations[a];
    anim.Name = r.RequiredName();
    anim.NameText = NameTable::Name(anim.Name);
    anim.Duration = r.Float();
    anim.Bones.resize(r.Count(kBoneTimelineBytes));
    for (BoneTimeline& tl : anim.Bones) {
      tl.Bone = r.Index(boneCount);
      tl.Rotate = ReadKeys<FloatKey>(r, kFloatKeyBytes, [&](FloatKey& k) {
        k.Value = r.Float();
        k.Curve = r.Curve();
      });
      for (auto* keys : {&tl.Translate, &tl.Scale})
        *keys = ReadKeys<Vec2Key>(r, kVec2KeyBytes, [&](Vec2Key& k) {
          k.Value.x = r.Float();
          k.Value.y = r.Float();
          k.Curve = r.Curve();
        });
    }
    anim.Slots.resize(r.Count(kSlotTimelineBytes));
    for (SlotTimeline& tl : anim.Slots) {
      tl.Slot = r.Index(slotCount);
      tl.Attachment = ReadKeys<AttachmentKey>(r, kAttachmentKeyBytes,
                                              [&](AttachmentKey& k) { k.Attachment = r.Name(); });
      tl.Colour = ReadKeys<ColorKey>(r, kColorKeyBytes, [&](ColorKey& k) {
        k.Value = r.Colour();
        k.Curve = r.Curve();
      });
    }
    anim.Events = ReadKeys<EventKey>(r, kEventBytes, [&](EventKey& k) {
      k.Name = r.RequiredName();
      k.NameText = NameTable::Name(k.Name);
    });
    // One test covers this animation and all that was read before it, and comes ahead of its entry
    // in the index.
    if (!r.IsOk()) return nullptr;
    data->_maxEvents = std::max(data->_maxEvents, anim.Events.size());
    data->_animationIndex.emplace(anim.Name, static_cast<std::uint32_t>(a));
  }
  // Also catches a failure in the slots when there are no animations, since the loop above then
  // never tests for one.
  if (!r.IsDone()) return nullptr;
  SkeletonPose& setup = data->_setupPose;
  setup.Resize(boneCount, slotCount);
  for (std::size_t i = 0; i < boneCount; ++i) setup.Bones[i] = data->_bones[i].Setup;
  for (std::size_t i = 0; i < slotCount; ++i) setup.SlotColors[i] = data->_slots[i].SetupColor;
  return data;
}

}  // namespace eng
