#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {
namespace {

using Json = nlohmann::json;

struct LoadError {
  std::string Path;
  std::string What;
};

std::string Quoted(std::string_view s) {
  std::string out = "\"";
  out += s;
  out += '"';
  return out;
}

std::string NumberText(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Walks the JSON tree keeping the path to the value being read, so every fault names its place.
class SkeletonDataParser {
 public:
  explicit SkeletonDataParser(SkeletonData& out) : _out(out) {}

  void Run(const Json& root) {
    ExpectObject(root);
    CheckKeys(root, {"name", "bones", "slots", "animations"});
    _out._name = root.contains("name") ? std::string(String(root, "name")) : std::string();
    {
      Scope s(*this, "bones");
      if (!root.contains("bones")) Fail("a skeleton needs a \"bones\" array");
      ReadBones(root["bones"]);
    }
    if (root.contains("slots")) {
      Scope s(*this, "slots");
      ReadSlots(root["slots"]);
    }
    if (root.contains("animations")) {
      Scope s(*this, "animations");
      ReadAnimations(root["animations"]);
    }
    SkeletonPose& setup = _out._setupPose;
    setup.Resize(_out._bones.size(), _out._slots.size());
    for (std::size_t i = 0; i < _out._bones.size(); ++i) setup.Bones[i] = _out._bones[i].Setup;
    for (std::size_t i = 0; i < _out._slots.size(); ++i)
      setup.SlotColors[i] = _out._slots[i].SetupColor;
  }

 private:
  // Pushes one step of the JSON path for the life of the scope.
  class Scope {
   public:
    Scope(SkeletonDataParser& p, std::string_view key) : _p(p) { _p._path.emplace_back(key); }
    Scope(SkeletonDataParser& p, std::size_t index) : _p(p) {
      _p._path.emplace_back(std::to_string(index));
    }
    ~Scope() { _p._path.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    SkeletonDataParser& _p;
  };

  std::string PathText() const {
    if (_path.empty()) return "/";
    std::string out;
    for (const std::string& part : _path) {
      out += '/';
      for (char c : part) {  // JSON pointer escapes, so a name holding '/' stays unambiguous
        if (c == '~')
          out += "~0";
        else if (c == '/')
          out += "~1";
        else
          out += c;
      }
    }
    return out;
  }

  [[noreturn]] void Fail(std::string what) const { throw LoadError{PathText(), std::move(what)}; }

  void ExpectObject(const Json& j) const {
    if (!j.is_object()) Fail("expected an object");
  }
  void ExpectArray(const Json& j) const {
    if (!j.is_array()) Fail("expected an array");
  }

  // Unknown fields are refused so a misspelt field name does not silently do nothing; fields
  // whose name starts with '_' are comments.
  void CheckKeys(const Json& obj, std::initializer_list<std::string_view> allowed) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      const std::string& key = it.key();
      if (!key.empty() && key[0] == '_') continue;
      if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
      Scope s(*this, key);
      Fail("unknown field " + Quoted(key));
    }
  }

  float Number(const Json& obj, const char* key, float fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    Scope s(*this, key);
    if (!it->is_number()) Fail("expected a number");
    return it->get<float>();
  }
  float RequiredNumber(const Json& obj, const char* key) {
    if (!obj.contains(key)) Fail("missing " + Quoted(key));
    return Number(obj, key, 0.f);
  }
  std::string_view String(const Json& obj, const char* key) {
    Scope s(*this, key);
    const Json& v = obj[key];
    if (!v.is_string()) Fail("expected a string");
    return v.get_ref<const std::string&>();
  }
  std::string_view RequiredName(const Json& obj, const char* key) {
    if (!obj.contains(key)) Fail("missing " + Quoted(key));
    std::string_view name = String(obj, key);
    if (name.empty()) {
      Scope s(*this, key);
      Fail("empty name");
    }
    return name;
  }
  // A picture name or null; null (or absent) shows nothing.
  NameId OptionalAttachment(const Json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return kNoName;
    return NameTable::Intern(String(obj, key));
  }

  Color ColourField(const Json& obj, const char* key, Color fallback) {
    if (!obj.contains(key)) return fallback;
    std::string_view text = String(obj, key);
    Scope s(*this, key);
    if (text.size() != 8) Fail("bad colour text " + Quoted(text) + " (expected RRGGBBAA)");
    float channel[4];
    for (int i = 0; i < 4; ++i) {
      const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
      if (hi < 0 || lo < 0) Fail("bad colour text " + Quoted(text) + " (expected RRGGBBAA)");
      channel[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
  }

  CurveType Curve(const Json& obj) {
    if (!obj.contains("curve")) return CurveType::Linear;
    std::string_view name = String(obj, "curve");
    if (name == "linear") return CurveType::Linear;
    if (name == "stepped") return CurveType::Stepped;
    if (name == "smooth") return CurveType::Smooth;
    Scope s(*this, "curve");
    Fail("unknown curve " + Quoted(name) + " (expected linear, stepped or smooth)");
  }

  // --- bones and slots ---------------------------------------------------------------------

  std::int32_t IndexOfBone(std::string_view name) const {
    for (std::size_t i = 0; i < _out._bones.size(); ++i)
      if (_out._bones[i].NameText == name) return static_cast<std::int32_t>(i);
    return kNoIndex;
  }

  void ReadBones(const Json& bones) {
    ExpectArray(bones);
    if (bones.empty()) Fail("a skeleton needs at least one bone");
    for (std::size_t i = 0; i < bones.size(); ++i) {
      Scope s(*this, i);
      const Json& b = bones[i];
      ExpectObject(b);
      CheckKeys(b, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
      BoneData bone;
      std::string_view name = RequiredName(b, "name");
      if (IndexOfBone(name) != kNoIndex) {
        Scope n(*this, "name");
        Fail("duplicate bone name " + Quoted(name));
      }
      bone.Name = NameTable::Intern(name);
      bone.NameText = NameTable::Name(bone.Name);
      if (b.contains("parent") && !b["parent"].is_null()) {
        std::string_view parent = String(b, "parent");
        bone.Parent = IndexOfBone(parent);
        if (bone.Parent == kNoIndex) {
          Scope p(*this, "parent");
          for (std::size_t j = i + 1; j < bones.size(); ++j) {
            const Json& later = bones[j];
            if (later.is_object() && later.contains("name") && later["name"].is_string() &&
                later["name"].get_ref<const std::string&>() == parent)
              Fail("bone listed before its parent " + Quoted(parent));
          }
          Fail("unknown parent bone " + Quoted(parent));
        }
      }
      bone.Setup.X = Number(b, "x", 0.f);
      bone.Setup.Y = Number(b, "y", 0.f);
      bone.Setup.Rotation = Number(b, "rotation", 0.f);
      bone.Setup.ScaleX = Number(b, "scaleX", 1.f);
      bone.Setup.ScaleY = Number(b, "scaleY", 1.f);
      bone.Length = Number(b, "length", 0.f);
      _out._bones.push_back(bone);
    }
  }

  void ReadSlots(const Json& slots) {
    ExpectArray(slots);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      Scope s(*this, i);
      const Json& j = slots[i];
      ExpectObject(j);
      CheckKeys(j, {"name", "bone", "attachment", "color", "placement"});
      SlotData slot;
      std::string_view name = RequiredName(j, "name");
      if (_out.FindSlot(name) != kNoIndex) {
        Scope n(*this, "name");
        Fail("duplicate slot name " + Quoted(name));
      }
      slot.Name = NameTable::Intern(name);
      slot.NameText = NameTable::Name(slot.Name);
      std::string_view bone = RequiredName(j, "bone");
      const std::int32_t boneIndex = IndexOfBone(bone);
      if (boneIndex == kNoIndex) {
        Scope b(*this, "bone");
        Fail("unknown bone " + Quoted(bone));
      }
      slot.Bone = static_cast<std::uint32_t>(boneIndex);
      slot.Attachment = OptionalAttachment(j, "attachment");
      slot.SetupColor = ColourField(j, "color", Color::White());
      if (j.contains("placement")) {
        Scope p(*this, "placement");
        const Json& pl = j["placement"];
        ExpectObject(pl);
        CheckKeys(pl, {"x", "y", "rotation", "width", "height"});
        slot.Placement.X = Number(pl, "x", 0.f);
        slot.Placement.Y = Number(pl, "y", 0.f);
        slot.Placement.Rotation = Number(pl, "rotation", 0.f);
        slot.Placement.Width = Number(pl, "width", 1.f);
        slot.Placement.Height = Number(pl, "height", 1.f);
      }
      const SlotPlacement& p = slot.Placement;
      slot.Quad = Affine2::FromTRS({p.X, p.Y}, p.Rotation, {p.Width, p.Height});
      _out._slots.push_back(slot);
    }
  }

  // --- animations ---------------------------------------------------------------------------

  // Reads a timeline's keys in order, refusing keys that go back in time.
  template <typename Key, typename ReadValue>
  std::vector<Key> ReadKeys(const Json& keys, std::initializer_list<std::string_view> fields,
                            float& lastKeyTime, ReadValue readValue) {
    ExpectArray(keys);
    std::vector<Key> out;
    out.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      Scope s(*this, i);
      const Json& k = keys[i];
      ExpectObject(k);
      CheckKeys(k, fields);
      Key key;
      key.Time = RequiredNumber(k, "time");
      {
        Scope t(*this, "time");
        if (key.Time < 0.f) Fail("negative time " + NumberText(key.Time));
        if (!out.empty() && key.Time < out.back().Time)
          Fail("keys are not sorted by time (" + NumberText(key.Time) + " comes after " +
               NumberText(out.back().Time) + ")");
      }
      readValue(k, key);
      lastKeyTime = std::max(lastKeyTime, key.Time);
      out.push_back(key);
    }
    return out;
  }

  void ReadAnimations(const Json& animations) {
    ExpectObject(animations);
    for (auto it = animations.begin(); it != animations.end(); ++it) {
      Scope s(*this, it.key());
      if (it.key().empty()) Fail("animation name is empty");
      const Json& a = it.value();
      ExpectObject(a);
      CheckKeys(a, {"duration", "bones", "slots", "events"});
      Animation anim;
      anim.Name = NameTable::Intern(it.key());
      anim.NameText = NameTable::Name(anim.Name);
      float lastKey = 0.f;
      if (a.contains("bones")) {
        Scope b(*this, "bones");
        ReadBoneTimelines(a["bones"], anim, lastKey);
      }
      if (a.contains("slots")) {
        Scope b(*this, "slots");
        ReadSlotTimelines(a["slots"], anim, lastKey);
      }
      if (a.contains("events")) {
        Scope e(*this, "events");
        ReadEvents(a["events"], anim, lastKey);
      }
      anim.Duration = lastKey;
      if (a.contains("duration")) {
        anim.Duration = Number(a, "duration", 0.f);
        Scope d(*this, "duration");
        if (anim.Duration < 0.f) Fail("negative duration " + NumberText(anim.Duration));
        if (anim.Duration < lastKey)
          Fail("duration " + NumberText(anim.Duration) + " ends before the last key at " +
               NumberText(lastKey));
      }
      _out._maxEvents = std::max(_out._maxEvents, anim.Events.size());
      _out._animationIndex.emplace(anim.Name, static_cast<std::uint32_t>(_out._animations.size()));
      _out._animations.push_back(std::move(anim));
    }
  }

  void ReadBoneTimelines(const Json& bones, Animation& anim, float& lastKey) {
    ExpectObject(bones);
    for (auto it = bones.begin(); it != bones.end(); ++it) {
      Scope s(*this, it.key());
      const std::int32_t bone = IndexOfBone(it.key());
      if (bone == kNoIndex) Fail("unknown bone " + Quoted(it.key()));
      const Json& tl = it.value();
      ExpectObject(tl);
      CheckKeys(tl, {"rotate", "translate", "scale"});
      BoneTimeline timeline;
      timeline.Bone = static_cast<std::uint32_t>(bone);
      if (tl.contains("rotate")) {
        Scope r(*this, "rotate");
        timeline.Rotate = ReadKeys<FloatKey>(tl["rotate"], {"time", "value", "curve"}, lastKey,
                                             [&](const Json& k, FloatKey& key) {
                                               key.Value = Number(k, "value", 0.f);
                                               key.Curve = Curve(k);
                                             });
      }
      for (const char* name : {"translate", "scale"}) {
        if (!tl.contains(name)) continue;
        Scope r(*this, name);
        const float fallback = name[0] == 's' ? 1.f : 0.f;
        auto keys = ReadKeys<Vec2Key>(
            tl[name], {"time", "x", "y", "curve"}, lastKey, [&](const Json& k, Vec2Key& key) {
              key.Value = {Number(k, "x", fallback), Number(k, "y", fallback)};
              key.Curve = Curve(k);
            });
        (name[0] == 's' ? timeline.Scale : timeline.Translate) = std::move(keys);
      }
      if (!timeline.Rotate.empty() || !timeline.Translate.empty() || !timeline.Scale.empty())
        anim.Bones.push_back(std::move(timeline));
    }
  }

  void ReadSlotTimelines(const Json& slots, Animation& anim, float& lastKey) {
    ExpectObject(slots);
    for (auto it = slots.begin(); it != slots.end(); ++it) {
      Scope s(*this, it.key());
      const std::int32_t slot = _out.FindSlot(it.key());
      if (slot == kNoIndex) Fail("unknown slot " + Quoted(it.key()));
      const Json& tl = it.value();
      ExpectObject(tl);
      CheckKeys(tl, {"attachment", "color"});
      SlotTimeline timeline;
      timeline.Slot = static_cast<std::uint32_t>(slot);
      if (tl.contains("attachment")) {
        Scope a(*this, "attachment");
        timeline.Attachment = ReadKeys<AttachmentKey>(
            tl["attachment"], {"time", "name"}, lastKey, [&](const Json& k, AttachmentKey& key) {
              if (!k.contains("name")) Fail("missing \"name\" (null hides the slot)");
              key.Attachment = OptionalAttachment(k, "name");
            });
      }
      if (tl.contains("color")) {
        Scope c(*this, "color");
        timeline.Colour = ReadKeys<ColorKey>(tl["color"], {"time", "color", "curve"}, lastKey,
                                             [&](const Json& k, ColorKey& key) {
                                               if (!k.contains("color")) Fail("missing \"color\"");
                                               key.Value = ColourField(k, "color", Color::White());
                                               key.Curve = Curve(k);
                                             });
      }
      if (!timeline.Attachment.empty() || !timeline.Colour.empty())
        anim.Slots.push_back(std::move(timeline));
    }
  }

  void ReadEvents(const Json& events, Animation& anim, float& lastKey) {
    ExpectArray(events);
    for (std::size_t i = 0; i < events.size(); ++i) {
      Scope s(*this, i);
      const Json& e = events[i];
      ExpectObject(e);
      CheckKeys(e, {"time", "name"});
      EventKey key;
      key.Time = RequiredNumber(e, "time");
      if (key.Time < 0.f) {
        Scope t(*this, "time");
        Fail("negative time " + NumberText(key.Time));
      }
      key.Name = NameTable::Intern(RequiredName(e, "name"));
      key.NameText = NameTable::Name(key.Name);
      lastKey = std::max(lastKey, key.Time);
      anim.Events.push_back(key);
    }
    // Events carry no meaning in their array order, so they need not be authored sorted.
    std::stable_sort(anim.Events.begin(), anim.Events.end(),
                     [](const EventKey& a, const EventKey& b) { return a.Time < b.Time; });
  }

  SkeletonData& _out;
  std::vector<std::string> _path;
};

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view jsonText,
                                                        std::string_view sourceName,
                                                        std::string& error) {
  error.clear();
  Json root;
  try {
    root = Json::parse(jsonText.begin(), jsonText.end());
  } catch (const Json::parse_error& e) {
    error = std::string(sourceName) + ": invalid JSON: " + e.what();
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  try {
    SkeletonDataParser(*data).Run(root);
  } catch (const LoadError& e) {
    error = std::string(sourceName) + ": " + e.Path + ": " + e.What;
    return nullptr;
  } catch (const Json::exception& e) {  // a number out of range for float and the like
    error = std::string(sourceName) + ": " + e.what();
    return nullptr;
  }
  if (data->_name.empty()) data->_name = std::string(sourceName);
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::string& path,
                                                           std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the file";
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

std::int32_t SkeletonData::FindBone(std::string_view name) const {
  const NameId id = NameTable::Find(name);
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
  return it == _animationIndex.end() ? nullptr : &_animations[it->second];
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
  const NameId id = NameTable::Find(name);
  return id == kNoName ? nullptr : FindAnimation(id);
}

}  // namespace eng
