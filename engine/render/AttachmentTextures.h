#pragma once
// Maps skeleton attachment names to textures through a callback the game supplies (its baked
// art), asking once per name and remembering the answer by the name's interned id, so drawing a
// skeleton each frame does no string work.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/TextureId.h"

namespace eng {

class AttachmentTextures {
 public:
  using Provider = std::function<TextureId(std::string_view attachmentName)>;

  void SetProvider(Provider provider);
  // Forgets every answer (after the game bakes or replaces art).
  void Invalidate();
  // nameId: the attachment's interned id (0 = none); name: its text for the provider.
  TextureId Resolve(std::uint32_t nameId, std::string_view name);
  std::uint64_t ProviderCalls() const { return _calls; }

 private:
  static constexpr TextureId kUnasked = 0xFFFFFFFFu;
  Provider _provider;
  std::vector<TextureId> _byId;
  std::uint64_t _calls = 0;
};

}  // namespace eng
