/*
 * Appends drawing requests to flat buffers shared by the whole list, one command for each item.
 * Begin opens a command at the current ends of the vertex and index buffers, the Add method pushes
 * its geometry and then writes the counts into that same command. Rects, filled rects and lines
 * all end in the AddQuad that takes a corner array, while text stores only characters and a
 * TextCommand. Indices count from the command's own first vertex, so whoever draws them must add
 * the offset.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace eng {

// All five go together: commands hold offsets into the other buffers and would point at the wrong
// data if one were kept.
void DrawList::Clear() {
  _commands.clear();
  _vertices.clear();
  _indices.clear();
  _texts.clear();
  _chars.clear();
}

void DrawList::Reserve(std::size_t commands, std::size_t vertices) {
  _commands.reserve(commands);
  _vertices.reserve(vertices);
  // Six indices for every four vertices, the ratio of quads: 4096 vertices reserve 6144 indices.
  _indices.reserve(vertices * 3 / 2);
  // A busy fight shows a few dozen damage numbers at once, each a text of a few bytes: room for
  // far more than that, so a burst of hits does not grow the lists mid-fight.
  _texts.reserve(std::max<std::size_t>(_texts.capacity(), commands / 4));
  _chars.reserve(std::max<std::size_t>(_chars.capacity(), commands * 4));
}

// Call it before pushing any geometry, since the offsets are the buffer sizes at this moment. The
// returned reference points into _commands and is good only until the next command is added.
DrawCommand& DrawList::Begin(const DrawParams& params, TextureId texture) {
  DrawCommand& c = _commands.emplace_back();
  c.Params = params;
  c.Texture = texture;
  c.FirstVertex = static_cast<std::uint32_t>(_vertices.size());
  c.FirstIndex = static_cast<std::uint32_t>(_indices.size());
  return c;
}

void DrawList::AddQuad(const DrawParams& params, TextureId texture, const Vec2 (&corners)[4],
                       const Vec2 (&uvs)[4], Color tint) {
  DrawCommand& c = Begin(params, texture);
  for (int i = 0; i < 4; ++i) _vertices.push_back({corners[i], uvs[i], tint});
  // Two triangles sharing the diagonal from corner 0 to corner 2, which fill the quad only if it
  // is convex.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(i);
  c.VertexCount = 4;
  c.IndexCount = 6;
  c.IsQuad = true;
}

void DrawList::AddQuad(const DrawParams& params, TextureId texture, const Affine2& transform,
                       Color tint, UvRect uv) {
  const Vec2 corners[4] = {transform.Apply({-0.5f, -0.5f}), transform.Apply({0.5f, -0.5f}),
                           transform.Apply({0.5f, 0.5f}), transform.Apply({-0.5f, 0.5f})};
  // The corners run bottom-left, bottom-right, top-right, top-left before the transform, so the
  // first two take V1, the image's last row.
  const Vec2 uvs[4] = {{uv.U0, uv.V1}, {uv.U1, uv.V1}, {uv.U1, uv.V0}, {uv.U0, uv.V0}};
  AddQuad(params, texture, corners, uvs, tint);
}

void DrawList::AddRect(const DrawParams& params, TextureId texture, Vec2 min, Vec2 max, Color tint,
                       UvRect uv) {
  const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  // World y grows upward, screen y downward: in both, the image's first row sits on top.
  if (params.Layer == DrawLayer::World) {
    const Vec2 uvs[4] = {{uv.U0, uv.V1}, {uv.U1, uv.V1}, {uv.U1, uv.V0}, {uv.U0, uv.V0}};
    AddQuad(params, texture, corners, uvs, tint);
  } else {
    // Here corner 0 is the top-left one, so it takes V0 where the world layer gives it V1.
    const Vec2 uvs[4] = {{uv.U0, uv.V0}, {uv.U1, uv.V0}, {uv.U1, uv.V1}, {uv.U0, uv.V1}};
    AddQuad(params, texture, corners, uvs, tint);
  }
}

void DrawList::AddMesh(const DrawParams& params, TextureId texture,
                       std::span<const DrawVertex> vertices,
                       std::span<const std::uint32_t> indices) {
  // Returning before Begin leaves no empty command behind.
  if (vertices.empty() || indices.size() < 3) return;
  DrawCommand& c = Begin(params, texture);
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
  for (std::uint32_t i : indices)
    _indices.push_back(i < vertices.size() ? i : 0);  // a bad index degenerates, never reads past
  c.VertexCount = static_cast<std::uint32_t>(vertices.size());
  // Only whole triangles count: 8 indices give 6, and the resize drops the other 2 so the next
  // command starts right after.
  c.IndexCount = static_cast<std::uint32_t>(indices.size() / 3 * 3);
  _indices.resize(c.FirstIndex + c.IndexCount);
}

void DrawList::AddFilledRect(const DrawParams& params, Vec2 min, Vec2 max, Color tint) {
  AddRect(params, kNoTexture, min, max, tint);
}

void DrawList::AddLine(const DrawParams& params, Vec2 a, Vec2 b, float thickness, Color tint) {
  Vec2 d = (b - a).Normalized();
  if (d == Vec2{}) return;
  Vec2 n{-d.y * thickness * 0.5f, d.x * thickness * 0.5f};
  const Vec2 corners[4] = {a - n, b - n, b + n, a + n};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  AddQuad(params, kNoTexture, corners, uvs, tint);
}

void DrawList::AddCircle(const DrawParams& params, Vec2 centre, float radius, Color tint,
                         int segments) {
  if (segments < 3 || radius <= 0) return;
  DrawCommand& c = Begin(params, kNoTexture);
  _vertices.push_back({centre, {0.5f, 0.5f}, tint});
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    _vertices.push_back({centre + Vec2{std::cos(a), std::sin(a)} * radius, {0.5f, 0.5f}, tint});
  }
  auto n = static_cast<std::uint32_t>(segments);
  for (std::uint32_t i = 0; i < n; ++i) {
    _indices.push_back(0);
    _indices.push_back(1 + i);
    // The remainder closes the fan: with 32 segments the last triangle is 0, 32, 1.
    _indices.push_back(1 + (i + 1) % n);
  }
  c.VertexCount = n + 1;
  c.IndexCount = n * 3;
}

void DrawList::AddRing(const DrawParams& params, Vec2 centre, float innerRadius, float outerRadius,
                       Color tint, int segments) {
  if (segments < 3 || outerRadius <= innerRadius || innerRadius < 0) return;
  DrawCommand& c = Begin(params, kNoTexture);
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    Vec2 dir{std::cos(a), std::sin(a)};
    // Inner points get even indices and outer points odd ones, which the index loop below relies
    // on.
    _vertices.push_back({centre + dir * innerRadius, {0.5f, 0.5f}, tint});
    _vertices.push_back({centre + dir * outerRadius, {0.5f, 0.5f}, tint});
  }
  auto n = static_cast<std::uint32_t>(segments);
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint32_t j = (i + 1) % n;
    // Two triangles join segment i to the next, j. With 32 segments the last pair is 62, 63, 1 and
    // 62, 1, 0.
    for (std::uint32_t k : {2 * i, 2 * i + 1, 2 * j + 1, 2 * i, 2 * j + 1, 2 * j})
      _indices.push_back(k);
  }
  c.VertexCount = n * 2;
  c.IndexCount = n * 6;
}

void DrawList::AddText(const DrawParams& params, std::string_view text, Vec2 anchor, float size,
                       Color tint, FontFace face, TextAlign align, bool hasOutline) {
  if (text.empty() || size <= 0) return;
  DrawCommand& c = Begin(params, kNoTexture);
  c.TextIndex = static_cast<std::int32_t>(_texts.size());
  TextCommand& t = _texts.emplace_back();
  t.First = static_cast<std::uint32_t>(_chars.size());
  t.Length = static_cast<std::uint32_t>(text.size());
  t.Anchor = anchor;
  t.Size = size;
  t.Face = face;
  t.Align = align;
  t.Tint = tint;
  t.HasOutline = hasOutline;
  // The characters are copied, so the caller's text need only last for this call.
  _chars.insert(_chars.end(), text.begin(), text.end());
}

}  // namespace eng
