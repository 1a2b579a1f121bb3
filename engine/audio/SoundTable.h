#pragma once
// Named sound slots read from a JSON table: each slot is one sound or a list of sounds, a sound
// being a clip name and a volume. Names are resolved to clip ids once, when the table loads.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/ClipId.h"

namespace eng {

class ClipLibrary;

struct SoundRef {
  ClipId Clip;
  float Volume = 1.0f;  // 0..1, multiplied into the effect or music volume
};

class SoundTable {
 public:
  // {"Slot": {"Clip": "name", "Volume": 0.8}, "List": [{"Clip": ...}, ...]}. On a fault returns
  // false and says where: "<source>: /List/1/Clip: unknown clip 'x'". Volume defaults to 1.
  static bool Parse(const std::string& text, const std::string& sourceName,
                    const ClipLibrary& clips, SoundTable& out, std::string& error);
  static bool Load(const std::string& path, const ClipLibrary& clips, SoundTable& out,
                   std::string& error);

  // The sounds of a slot (one for a single sound), empty when the table has no such slot.
  // Look slots up once at start-up and keep the result; this builds a key string.
  const std::vector<SoundRef>& Slot(std::string_view name) const;
  bool HasSlot(std::string_view name) const {
    return _slots.find(std::string(name)) != _slots.end();
  }
  std::size_t SlotCount() const { return _slots.size(); }

 private:
  std::unordered_map<std::string, std::vector<SoundRef>> _slots;
};

}  // namespace eng
