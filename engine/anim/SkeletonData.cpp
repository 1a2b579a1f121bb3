/*
 * Builds a SkeletonData from a file, JSON text or a parsed document, and finds its bones, slots
 * and animations by name. LoadFile hands its text to Parse, and Parse and FromJson both end in
 * SkeletonDataParser::Build. The parser reads bones, then slots, then animations, because each
 * section refers by name to the ones before it. A fault travels as a JsonFault exception up to
 * Build, which turns it into error text and a null result, so a half-filled skeleton never reaches
 * the caller.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <sstream>
#include <unordered_set>

#include "engine/data/EnumNames.h"
#include "engine/data/JsonFault.h"
#include "engine/data/JsonFile.h"
#include "engine/data/JsonReader.h"

namespace eng {
namespace {

using Json = JsonReader::Json;

// Stream formatting drops trailing zeros: 0.5 reads "0.5" in a message, where std::to_string would
// give "0.500000".
std::string NumberText(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The value of one hex digit in either case, or -1 so that the caller can report the fault with
// its field: 'b' gives 1 + 10 = 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The error text in Curve lists these names by hand, so a new curve has to be added there too.
constexpr auto kCurveNames = MakeEnumNames<CurveType>({
    {CurveType::Linear, "linear"},
    {CurveType::Stepped, "stepped"},
    {CurveType::Smooth, "smooth"},
});

// A reader of an entry of a name-keyed object (an animation, a bone's timelines): the names are
// content, not fields, so they are not checked against a list.
JsonReader Entry(const JsonReader& parent, const std::string& pointer, const std::string& name,
                 const Json& value) {
  // The name passes through Token because it is free text joined into a slash-separated pointer;
  // the plain index in Item needs no such step.
  JsonReader r = parent.Nested(value, pointer + "/" + JsonReader::Token(name));
  r.AllowNotes();
  return r;
}

// The same for an element of an array: pointer "/bones" and index 3 give "/bones/3", the place a
// fault is reported at.
JsonReader Item(const JsonReader& parent, const std::string& pointer, std::size_t index,
                const Json& value) {
  JsonReader r = parent.Nested(value, pointer + "/" + std::to_string(index));
  r.AllowNotes();
  return r;
}

}  // namespace

// Reads the file through JsonReader, which stops at the first fault; every step below can so
// rely on what it read before. Fields whose name starts with '_' are comments.
class SkeletonDataParser {
 public:
  // Fills `out` in place and keeps only a reference, so the skeleton must outlive the parser. Use
  // one parser for each skeleton, as _seen grows with the names of that skeleton.
  explicit SkeletonDataParser(SkeletonData& out) : _out(out) {}

  // The skeleton of a parsed document, or null with `error` set; the names it interns make it
  // main-thread work.
  static std::shared_ptr<const SkeletonData> Build(const Json& root, std::string_view sourceName,
                                                   std::string& error);

  void Run(JsonReader r) {
    // With kNoName already in the set, Intern never adds it to the name list; SkeletonBinary
    // stores it as a marker instead of an index.
    _seen.insert(kNoName);
    r.AllowNotes();
    r.String("name", _out._name);
    const Json* bones = r.Array("bones");
    // Fail throws, so the dereference on the next line is never reached with a null pointer. Slots
    // and animations may be absent, bones may not.
    if (!bones) r.Fail("bones", "a skeleton needs a \"bones\" array");
    ReadBones(r, *bones, r.PointerOf("bones"));
    if (const Json* slots = r.Array("slots")) ReadSlots(r, *slots, r.PointerOf("slots"));
    if (const Json* animations = r.Object("animations"))
      ReadAnimations(r, *animations, r.PointerOf("animations"));
    // Comes last, after each field known here has been asked for; the readers of nested objects
    // below keep the same order.
    r.RefuseUnknownFields();
    SkeletonPose& setup = _out._setupPose;
    // The pose is a copy of the setup values just read. SkeletonBinary::Read builds it the same
    // way, so a change here belongs there too.
    setup.Resize(_out._bones.size(), _out._slots.size());
    for (std::size_t i = 0; i < _out._bones.size(); ++i) setup.Bones[i] = _out._bones[i].Setup;
    for (std::size_t i = 0; i < _out._slots.size(); ++i)
      setup.SlotColors[i] = _out._slots[i].SetupColor;
  }

 private:
  static std::string RequiredName(JsonReader& r, const char* key) {
    std::string name;
    if (r.Require(key)) r.ReadString(key, name);
    // A missing name and one given as "" both end in a fault, so callers can count on a non-empty
    // result.
    if (name.empty()) r.Fail(key, "empty name");
    return name;
  }
  // Records each id once, in the order first met: a bone and a slot both called "arm" share one
  // entry. Every name kept in the skeleton has to pass through here, or SkeletonBinary::Write
  // cannot find its index and returns an empty string.
  NameId Intern(std::string_view name) {
    const NameId id = NameTable::Intern(name);
    if (_seen.insert(id).second) _out._names.push_back(id);
    return id;
  }

  // A picture name or null; null (or absent) shows nothing.
  NameId OptionalAttachment(JsonReader& r, const char* key) {
    const Json* v = r.Field(key);
    if (!v || v->is_null()) return kNoName;
    std::string name;
    r.ReadString(key, name);
    // The name is not checked against any list of pictures.
    return Intern(name);
  }

  static Color ColourField(JsonReader& r, const char* key, Color fallback) {
    std::string text;
    if (!r.ReadString(key, text)) return fallback;
    const std::string bad = "bad colour text " + JsonReader::Quoted(text) + " (expected RRGGBBAA)";
    // The length is settled before the loop, which reads up to text[7].
    if (text.size() != 8) r.Fail(key, bad);
    float channel[4];
    for (int i = 0; i < 4; ++i) {
      const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
      if (hi < 0 || lo < 0) r.Fail(key, bad);
      // Two digits make one channel from 0 to 1. "FF8000FF" gives 255, 128, 0 and 255, so 1, about
      // 0.502, 0 and 1.
      channel[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
  }

  static CurveType Curve(JsonReader& r) {
    std::string name;
    // A key without a curve is linear; a name that is not in the table is a fault and does not
    // fall back.
    if (!r.ReadString("curve", name)) return CurveType::Linear;
    if (const auto curve = kCurveNames.Find(name)) return *curve;
    r.Fail("curve",
           "unknown curve " + JsonReader::Quoted(name) + " (expected linear, stepped or smooth)");
    return CurveType::Linear;
  }

  // --- bones and slots ---------------------------------------------------------------------

  std::int32_t IndexOfBone(std::string_view name) const {
    // Sees only the bones stored so far. While ReadBones runs, that limit is what forces a parent
    // to be listed before its children.
    for (std::size_t i = 0; i < _out._bones.size(); ++i)
      if (_out._bones[i].NameText == name) return static_cast<std::int32_t>(i);
    return kNoIndex;
  }

  void ReadBones(JsonReader& parent, const Json& bones, const std::string& pointer) {
    if (bones.empty()) parent.FailAt(pointer, "a skeleton needs at least one bone");
    for (std::size_t i = 0; i < bones.size(); ++i) {
      JsonReader b = Item(parent, pointer, i, bones[i]);
      BoneData bone;
      const std::string name = RequiredName(b, "name");
      // Runs before this bone is stored, so it cannot match itself.
      if (IndexOfBone(name) != kNoIndex) b.Fail("name", "duplicate bone name " + b.Quoted(name));
      bone.Name = Intern(name);
      bone.NameText = NameTable::Name(bone.Name);
      // An absent or null parent skips the lookup and leaves bone.Parent at its initial value.
      if (const Json* parentName = b.Field("parent"); parentName && !parentName->is_null()) {
        std::string parentBone;
        b.ReadString("parent", parentBone);
        bone.Parent = IndexOfBone(parentBone);
        if (bone.Parent == kNoIndex) {
          // Both outcomes are faults; this scan only picks the clearer message. The later entries
          // have not been checked yet, hence the type tests before the name is read. A bone that
          // names itself is not found from i + 1 on and is reported as an unknown parent.
          for (std::size_t j = i + 1; j < bones.size(); ++j) {
            const Json& later = bones[j];
            if (later.is_object() && later.contains("name") && later["name"].is_string() &&
                later["name"].get_ref<const std::string&>() == parentBone)
              b.Fail("parent", "bone listed before its parent " + b.Quoted(parentBone));
          }
          b.Fail("parent", "unknown parent bone " + b.Quoted(parentBone));
        }
      }
      // Fields left out of the file keep the values BoneData starts with.
      b.Float("x", bone.Setup.X);
      b.Float("y", bone.Setup.Y);
      b.Float("rotation", bone.Setup.Rotation);
      b.Float("scaleX", bone.Setup.ScaleX);
      b.Float("scaleY", bone.Setup.ScaleY);
      b.Float("length", bone.Length);
      b.RefuseUnknownFields();
      _out._bones.push_back(bone);
    }
  }

  // Needs the bones in place, as each slot stores the index of its bone. A slot's own index is its
  // position in the array, and timelines refer to it by that.
  void ReadSlots(JsonReader& parent, const Json& slots, const std::string& pointer) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      JsonReader j = Item(parent, pointer, i, slots[i]);
      SlotData slot;
      const std::string name = RequiredName(j, "name");
      // FindSlot walks the slots stored so far, so a repeated name is caught at its second
      // appearance.
      if (_out.FindSlot(name) != kNoIndex) j.Fail("name", "duplicate slot name " + j.Quoted(name));
      slot.Name = Intern(name);
      slot.NameText = NameTable::Name(slot.Name);
      const std::string bone = RequiredName(j, "bone");
      const std::int32_t boneIndex = IndexOfBone(bone);
      if (boneIndex == kNoIndex) j.Fail("bone", "unknown bone " + j.Quoted(bone));
      slot.Bone = static_cast<std::uint32_t>(boneIndex);
      slot.Attachment = OptionalAttachment(j, "attachment");
      slot.SetupColor = ColourField(j, "color", Color::White());
      if (const Json* placement = j.Object("placement")) {
        JsonReader pl = j.Nested(*placement, j.PointerOf("placement"));
        pl.AllowNotes();
        pl.Float("x", slot.Placement.X);
        pl.Float("y", slot.Placement.Y);
        pl.Float("rotation", slot.Placement.Rotation);
        pl.Float("width", slot.Placement.Width);
        pl.Float("height", slot.Placement.Height);
        pl.RefuseUnknownFields();
      }
      j.RefuseUnknownFields();
      const SlotPlacement& p = slot.Placement;
      // Made once here from the finished placement, with the picture's size as the scale: width 40
      // and height 20 turn a unit square into one of 40 by 20 before rotation and offset.
      slot.Quad = Affine2::FromTRS({p.X, p.Y}, p.Rotation, {p.Width, p.Height});
      _out._slots.push_back(slot);
    }
  }

  // --- animations ---------------------------------------------------------------------------

  static float KeyTime(JsonReader& k) {
    float time = 0.f;
    if (k.Require("time")) k.Float("time", time);
    // Zero is allowed, so a key may sit at the very start.
    if (time < 0.f) k.Fail("time", "negative time " + NumberText(time));
    return time;
  }

  // Reads the keys of the timeline `key` of `timeline` in order, refusing keys that go back in
  // time. `readValue` reads the fields of a key besides its time.
  template <typename Key, typename ReadValue>
  std::vector<Key> ReadKeys(JsonReader& timeline, const char* key, float& lastKeyTime,
                            ReadValue readValue) {
    std::vector<Key> out;
    const Json* keys = timeline.Array(key);
    if (!keys) return out;
    out.reserve(keys->size());
    const std::string pointer = timeline.PointerOf(key);
    for (std::size_t i = 0; i < keys->size(); ++i) {
      JsonReader k = Item(timeline, pointer, i, (*keys)[i]);
      Key next;
      next.Time = KeyTime(k);
      // Equal times pass, so times 0, 0.5, 0.5 are accepted and 0, 0.5, 0.4 is refused at the
      // third key.
      if (!out.empty() && next.Time < out.back().Time)
        k.Fail("time", "keys are not sorted by time (" + NumberText(next.Time) + " comes after " +
                           NumberText(out.back().Time) + ")");
      // Has to ask for every field of the key, since unknown ones are refused right after it.
      readValue(k, next);
      k.RefuseUnknownFields();
      // The caller passes one variable through all timelines of an animation, so it ends up as the
      // latest key time among them.
      lastKeyTime = std::max(lastKeyTime, next.Time);
      out.push_back(next);
    }
    return out;
  }

  void ReadAnimations(JsonReader& parent, const Json& animations, const std::string& pointer) {
    for (const auto& [name, value] : animations.items()) {
      JsonReader a = Entry(parent, pointer, name, value);
      if (name.empty()) a.FailHere("animation name is empty");
      Animation anim;
      anim.Name = Intern(name);
      anim.NameText = NameTable::Name(anim.Name);
      float lastKey = 0.f;
      if (const Json* bones = a.Object("bones"))
        ReadBoneTimelines(a, *bones, a.PointerOf("bones"), anim, lastKey);
      if (const Json* slots = a.Object("slots"))
        ReadSlotTimelines(a, *slots, a.PointerOf("slots"), anim, lastKey);
      if (const Json* events = a.Array("events"))
        ReadEvents(a, *events, a.PointerOf("events"), anim, lastKey);
      // Without a duration the animation ends at its last key or event. With the last one at 1.2,
      // a given 1.5 holds on for 0.3 more, while 1.0 is refused because it would cut the key off.
      anim.Duration = lastKey;
      if (a.Field("duration")) {
        a.Float("duration", anim.Duration);
        if (anim.Duration < 0.f)
          a.Fail("duration", "negative duration " + NumberText(anim.Duration));
        if (anim.Duration < lastKey)
          a.Fail("duration", "duration " + NumberText(anim.Duration) +
                                 " ends before the last key at " + NumberText(lastKey));
      }
      a.RefuseUnknownFields();
      _out._maxEvents = std::max(_out._maxEvents, anim.Events.size());
      // Taken before the push_back, so the current size is the index the animation is about to
      // get. The event count above is likewise read before anim is moved from.
      _out._animationIndex.emplace(anim.Name, static_cast<std::uint32_t>(_out._animations.size()));
      _out._animations.push_back(std::move(anim));
    }
  }

  void ReadBoneTimelines(JsonReader& parent, const Json& bones, const std::string& pointer,
                         Animation& anim, float& lastKey) {
    for (const auto& [name, value] : bones.items()) {
      JsonReader tl = Entry(parent, pointer, name, value);
      const std::int32_t bone = IndexOfBone(name);
      // Bones are matched by name once, here; the timeline keeps just the index.
      if (bone == kNoIndex) tl.FailHere("unknown bone " + tl.Quoted(name));
      BoneTimeline timeline;
      timeline.Bone = static_cast<std::uint32_t>(bone);
      timeline.Rotate =
          ReadKeys<FloatKey>(tl, "rotate", lastKey, [&](JsonReader& k, FloatKey& key) {
            // A rotate key without a value means 0.
            key.Value = 0.f;
            k.Float("value", key.Value);
            key.Curve = Curve(k);
          });
      for (const char* kind : {"translate", "scale"}) {
        // An axis left out takes the value that changes nothing: 1 for scale, 0 for translate. A
        // scale key with only x = 2 becomes (2, 1).
        const float fallback = kind[0] == 's' ? 1.f : 0.f;
        auto keys = ReadKeys<Vec2Key>(tl, kind, lastKey, [&](JsonReader& k, Vec2Key& key) {
          key.Value = {fallback, fallback};
          k.Float("x", key.Value.x);
          k.Float("y", key.Value.y);
          key.Curve = Curve(k);
        });
        (kind[0] == 's' ? timeline.Scale : timeline.Translate) = std::move(keys);
      }
      tl.RefuseUnknownFields();
      // A bone entry without keys is dropped, but only after its fields were checked, so a
      // misspelt timeline name is still reported.
      if (!timeline.Rotate.empty() || !timeline.Translate.empty() || !timeline.Scale.empty())
        anim.Bones.push_back(std::move(timeline));
    }
  }

  void ReadSlotTimelines(JsonReader& parent, const Json& slots, const std::string& pointer,
                         Animation& anim, float& lastKey) {
    for (const auto& [name, value] : slots.items()) {
      JsonReader tl = Entry(parent, pointer, name, value);
      const std::int32_t slot = _out.FindSlot(name);
      if (slot == kNoIndex) tl.FailHere("unknown slot " + tl.Quoted(name));
      SlotTimeline timeline;
      timeline.Slot = static_cast<std::uint32_t>(slot);
      timeline.Attachment = ReadKeys<AttachmentKey>(
          tl, "attachment", lastKey, [&](JsonReader& k, AttachmentKey& key) {
            // The field must be present even when it is null, because OptionalAttachment treats a
            // missing name and a null alike and a forgotten one would silently hide the slot.
            if (!k.Field("name")) k.FailHere("missing field \"name\" (null hides the slot)");
            key.Attachment = OptionalAttachment(k, "name");
          });
      timeline.Colour = ReadKeys<ColorKey>(tl, "color", lastKey, [&](JsonReader& k, ColorKey& key) {
        // Makes the colour compulsory here; without it ColourField would quietly give white.
        k.Require("color");
        key.Value = ColourField(k, "color", Color::White());
        key.Curve = Curve(k);
      });
      tl.RefuseUnknownFields();
      if (!timeline.Attachment.empty() || !timeline.Colour.empty())
        anim.Slots.push_back(std::move(timeline));
    }
  }

  void ReadEvents(JsonReader& parent, const Json& events, const std::string& pointer,
                  Animation& anim, float& lastKey) {
    for (std::size_t i = 0; i < events.size(); ++i) {
      JsonReader e = Item(parent, pointer, i, events[i]);
      EventKey key;
      key.Time = KeyTime(e);
      key.Name = Intern(RequiredName(e, "name"));
      key.NameText = NameTable::Name(key.Name);
      e.RefuseUnknownFields();
      // Events count towards the length too, so an event after the last pose key stretches an
      // animation that has no duration of its own.
      lastKey = std::max(lastKey, key.Time);
      // Added in file order; the stable sort below keeps events with equal times in that order.
      anim.Events.push_back(key);
    }
    // Events carry no meaning in their array order, so they need not be authored sorted.
    std::stable_sort(anim.Events.begin(), anim.Events.end(),
                     [](const EventKey& a, const EventKey& b) { return a.Time < b.Time; });
  }

  SkeletonData& _out;
  // The ids already recorded in _names, plus kNoName.
  std::unordered_set<NameId> _seen;
};

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view jsonText,
                                                        std::string_view sourceName,
                                                        std::string& error) {
  // Cleared first, so an old message does not survive a successful call.
  error.clear();
  Json root;
  if (!JsonFile::Parse(jsonText, sourceName, root, error)) return nullptr;
  return SkeletonDataParser::Build(root, sourceName, error);
}

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const Json& root,
                                                           std::string_view sourceName,
                                                           std::string& error) {
  error.clear();
  return SkeletonDataParser::Build(root, sourceName, error);
}

std::shared_ptr<const SkeletonData> SkeletonDataParser::Build(const Json& root,
                                                              std::string_view sourceName,
                                                              std::string& error) {
  auto data = std::make_shared<SkeletonData>();
  try {
    // The parser is a temporary that lives for this statement only; what it read stays in *data.
    SkeletonDataParser(*data).Run(JsonReader(root, sourceName));
  } catch (const JsonFault& fault) {
    error = fault.what();
    return nullptr;
  }
  // Done after the run so that a name in the file wins; an empty one counts as none.
  if (data->_name.empty()) data->_name = std::string(sourceName);
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::string& path,
                                                           std::string& error) {
  std::string text;
  if (!JsonFile::ReadText(path, text, error)) return nullptr;
  // The path doubles as the source name, so an unnamed skeleton from a file is called by its path.
  return Parse(text, path, error);
}

std::int32_t SkeletonData::FindBone(std::string_view name) const {
  const NameId id = NameTable::Find(name);
  // Text without an id cannot belong to a bone, so the walk is skipped; otherwise ids are compared
  // instead of strings.
  if (id == kNoName) return kNoIndex;
  for (std::size_t i = 0; i < _bones.size(); ++i)
    if (_bones[i].Name == id) return static_cast<std::int32_t>(i);
  return kNoIndex;
}

std::int32_t SkeletonData::FindSlot(std::string_view name) const {
  const NameId id = NameTable::Find(name);
  if (id == kNoName) return kNoIndex;
  for (std::size_t i = 0; i < _slots.size(); ++i)
    if (_slots[i].Name == id) return static_cast<std::int32_t>(i);
  return kNoIndex;
}

const Animation* SkeletonData::FindAnimation(NameId name) const {
  auto it = _animationIndex.find(name);
  // Points into the skeleton's own vector, so it is valid only while this SkeletonData lives. Null
  // when there is no such animation.
  return it == _animationIndex.end() ? nullptr : &_animations[it->second];
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
  const NameId id = NameTable::Find(name);
  return id == kNoName ? nullptr : FindAnimation(id);
}

}  // namespace eng
