/*
 * Keeps clips in a vector in the order they were added, with a map from name to index. An id is
 * that index, so Get and TryGet reach a clip without hashing its name.
 */
#include "engine/audio/ClipLibrary.h"

#include <stdexcept>

namespace eng {

ClipId ClipLibrary::Add(std::string name, std::vector<std::int16_t> pcm, bool isLoop) {
  if (_byName.find(name) != _byName.end()) {
    throw std::invalid_argument("audio clip '" + name + "' is defined twice");
  }
  const auto index = static_cast<std::uint32_t>(_clips.size());
  _byName.emplace(name, index);
  _clips.push_back(AudioClip{std::move(name), std::move(pcm), isLoop});
  return ClipId{index};
}

ClipId ClipLibrary::Find(std::string_view name) const {
  const auto it = _byName.find(name);
  return it == _byName.end() ? ClipId{} : ClipId{it->second};
}

// The pointer aims into the vector, so it must not be kept across a later Add, which may move the
// clips.
const AudioClip* ClipLibrary::TryGet(ClipId id) const {
  return id.IsValid() && id.Value < _clips.size() ? &_clips[id.Value] : nullptr;
}

const AudioClip& ClipLibrary::Get(ClipId id) const {
  const AudioClip* clip = TryGet(id);
  if (clip == nullptr) throw std::out_of_range("no audio clip with id " + std::to_string(id.Value));
  return *clip;
}

}  // namespace eng
