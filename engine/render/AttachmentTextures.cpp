#include "engine/render/AttachmentTextures.h"

#include <algorithm>

namespace eng {

void AttachmentTextures::SetProvider(Provider provider) {
  _provider = std::move(provider);
  Invalidate();
}

void AttachmentTextures::Invalidate() { std::fill(_byId.begin(), _byId.end(), kUnasked); }

TextureId AttachmentTextures::Resolve(std::uint32_t nameId, std::string_view name) {
  if (nameId == 0 || !_provider) return kNoTexture;
  if (nameId >= _byId.size()) _byId.resize(nameId + 1, kUnasked);  // first sight of a name only
  TextureId& slot = _byId[nameId];
  if (slot == kUnasked) {
    ++_calls;
    // A name the art does not know is remembered as none rather than asked every frame.
    slot = _provider(name);
  }
  return slot;
}

}  // namespace eng
