#pragma once
// Holds sound clips by name and hands out their ids; the raw PCM stays here
// (the mixer plays it in place), so clips can be inspected and written out headless.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipId.h"

namespace eng {

class ClipLibrary {
 public:
  // Adds a clip; a name already present throws std::invalid_argument.
  ClipId Add(std::string name, std::vector<std::int16_t> pcm, bool isLoop);

  ClipId Find(std::string_view name) const;  // invalid id when there is no such clip
  const AudioClip* TryGet(ClipId id) const;  // nullptr for an invalid or unknown id
  const AudioClip& Get(ClipId id) const;     // throws std::out_of_range for an unknown id
  std::size_t Count() const { return _clips.size(); }
  const std::vector<AudioClip>& Clips() const { return _clips; }

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::vector<AudioClip> _clips;
  std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> _byName;
};

}  // namespace eng
