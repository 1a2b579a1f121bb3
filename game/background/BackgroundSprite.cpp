#include "game/background/BackgroundSprite.h"

#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

namespace torvik {

namespace {

// One run of the texture coordinate from `from` to `to` cut where it crosses a whole number,
// so each piece samples inside one copy of the picture.
struct Span {
  float A0, A1;  // 0..1 along the rectangle
  float T0, T1;  // texture coordinate inside the copy, 0..1
};

int Split(float from, float to, Span* out, int capacity) {
  if (!(to > from)) {
    out[0] = {0, 1, 0, 1};
    return 1;
  }
  const float length = to - from;
  int count = 0;
  const float first = std::floor(from);
  for (float cell = first; cell < to && count < capacity; cell += 1) {
    const float t0 = std::max(from, cell), t1 = std::min(to, cell + 1);
    if (t1 - t0 <= length * 1e-5f) continue;  // a sliver left by rounding
    out[count++] = {(t0 - from) / length, (t1 - from) / length, t0 - cell, t1 - cell};
  }
  return count;
}

}  // namespace

void BackgroundSprite::SetSprite(std::string_view name) {
  _sprite = name.empty() ? eng::kNoName : eng::NameTable::Intern(name);
}

void BackgroundSprite::OnEnabled() {
  Renderable::OnEnabled();
  _textures = &eng::RenderSystem::Of(GetScene()).Attachments();
}

eng::TextureId BackgroundSprite::Texture() {
  if (_sprite == eng::kNoName) return eng::kNoTexture;
  if (!_textures) _textures = &eng::RenderSystem::Of(GetScene()).Attachments();
  return _textures->Resolve(_sprite, eng::NameTable::Name(_sprite));
}

BackgroundBounds BackgroundSprite::Bounds() const {
  const eng::Transform& tr = GetTransform();
  const eng::Vec3 p = tr.Position();
  if (_sprite == eng::kNoName) return BackgroundBounds::At({p.x, p.y});
  const eng::Affine2 m = tr.WorldMatrix();
  const float hx = Size.x * 0.5f, hy = Size.y * 0.5f;
  BackgroundBounds b = BackgroundBounds::At(m.Apply({-hx, -hy}));
  b.Encapsulate(m.Apply({hx, -hy}));
  b.Encapsulate(m.Apply({hx, hy}));
  b.Encapsulate(m.Apply({-hx, hy}));
  return b;
}

void BackgroundSprite::Submit(eng::DrawList& list) {
  _lastPieces = 0;
  if (Color.a <= 0) return;
  const eng::TextureId texture = Texture();
  if (texture == eng::kNoTexture) return;

  // How many copies of the picture the rectangle holds along each axis.
  float repeatX = 1, repeatY = 1;
  if (DrawMode == SpriteDrawMode::Tiled) {
    if (TileSize.x > 0) repeatX = Size.x / TileSize.x;
    if (TileSize.y > 0) repeatY = Size.y / TileSize.y;
  }
  const eng::Vec2 off = Material.TextureOffset, scale = Material.TextureScale;
  Span xs[kMaxPieces], ys[kMaxPieces];
  const int nx = Split(off.x, off.x + scale.x * repeatX, xs, kMaxPieces);
  const int ny = Split(off.y, off.y + scale.y * repeatY, ys, kMaxPieces);
  if (nx * ny > kMaxPieces) return;

  const eng::Transform& tr = GetTransform();
  const eng::Affine2 m = tr.WorldMatrix();
  eng::DrawParams p;
  p.Layer = eng::DrawLayer::World;
  p.Depth = tr.Position().z;
  p.Order = SortingOrder;
  for (int j = 0; j < ny; ++j) {
    // Texture rows run top to bottom while the coordinate runs bottom to top.
    const float y0 = (ys[j].A0 - 0.5f) * Size.y, y1 = (ys[j].A1 - 0.5f) * Size.y;
    const float v0 = 1 - ys[j].T0, v1 = 1 - ys[j].T1;
    for (int i = 0; i < nx; ++i) {
      const float x0 = (xs[i].A0 - 0.5f) * Size.x, x1 = (xs[i].A1 - 0.5f) * Size.x;
      const float u0 = xs[i].T0, u1 = xs[i].T1;
      const eng::Vec2 corners[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}),
                                    m.Apply({x0, y1})};
      const eng::Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
      list.AddQuad(p, texture, corners, uvs, Color);
      ++_lastPieces;
    }
  }
}

}  // namespace torvik
