#pragma once
// The sprite renderer of a background item: a named picture drawn over `Size` at the object's
// world z, either stretched once or repeated at its natural size (tiled), with a texture offset
// and scale that wrap around, so scenery can scroll its picture without moving the object.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/anim/NameTable.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextureId.h"
#include "game/background/BackgroundBounds.h"
#include "game/core/BackgroundInfor.h"

namespace eng {
class AttachmentTextures;
}

namespace torvik {

// Where the picture sits inside the rectangle: 1 unit of offset shifts it by one picture width.
struct BackgroundMaterial {
  eng::Vec2 TextureOffset;
  eng::Vec2 TextureScale{1, 1};
};

class BackgroundSprite : public eng::Renderable {
 public:
  // More pieces than this (a tiny tile over a huge rectangle) are not drawn.
  static constexpr int kMaxPieces = 64;

  eng::Vec2 Size{1, 1};  // world units before the object's scale
  eng::Color Color = eng::Color::White();
  std::int32_t SortingOrder = 0;  // breaks ties between items at the same depth
  std::string SortingLayerName;
  SpriteDrawMode DrawMode = SpriteDrawMode::Simple;
  // World size of one copy of the picture when tiled; the picture's authored width in pixels,
  // which the scrolling rates are measured against (0 when there is no picture).
  eng::Vec2 TileSize{1, 1};
  int TexturePixelWidth = 0;
  BackgroundMaterial Material;

  // An empty name clears the picture. The name is interned, so drawing does no string work.
  void SetSprite(std::string_view name);
  bool HasSprite() const { return _sprite != eng::kNoName; }
  std::string_view SpriteName() const { return eng::NameTable::Name(_sprite); }
  // The texture the scene's art gives the picture; kNoTexture until the art can answer.
  eng::TextureId Texture();
  // The world box of the rectangle (its scale and rotation included); a point at the object's
  // position when there is no picture.
  BackgroundBounds Bounds() const;
  // Pieces the last Submit drew (one per wrap of the texture across the rectangle).
  int LastPieceCount() const { return _lastPieces; }

  void Submit(eng::DrawList& list) override;

 protected:
  void OnEnabled() override;

 private:
  eng::NameId _sprite = eng::kNoName;
  eng::AttachmentTextures* _textures = nullptr;
  int _lastPieces = 0;
};

}  // namespace torvik
