#pragma once
// One frame's worth of things to draw: textured quads, meshes, shapes and text, each with a blend
// mode, a layer and a depth. The renderer sorts it (far to near, stable for equal depth) and
// draws it in as few batches as the textures allow. Buffers are kept between frames.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Affine.h"
#include "engine/math/Vec.h"
#include "engine/render/TextureId.h"

namespace eng {

enum class BlendMode : std::int32_t { Normal = 0, Additive = 1 };

// World: positions in world units on the plane z = Depth, projected through the camera.
// Screen: positions in pixels of the 1920x1080 reference screen (y down), drawn after the world.
enum class DrawLayer : std::int32_t { World = 0, Screen = 1 };

enum class FontFace : std::int32_t { Title = 0, Body = 1 };
enum class TextAlign : std::int32_t { Left = 0, Center = 1, Right = 2 };

struct DrawVertex {
  Vec2 Position;
  Vec2 Uv;
  Color Tint;
};

// Where and how the next item goes.
struct DrawParams {
  DrawLayer Layer = DrawLayer::World;
  float Depth = 0;     // world z of the item; larger is farther and drawn earlier
  float SortBias = 0;  // added to Depth for ordering only (an effect just in front of its owner)
  std::int32_t Order = 0;  // screen layer: draw order; world layer: breaks ties of equal depth
  BlendMode Blend = BlendMode::Normal;
  // Above zero: the item is drawn, with the rest of its run of equal group in the sorted order,
  // into a clear layer of its own, which then goes over the frame at GroupAlpha. A see-through
  // figure of overlapping parts so shows each pixel once, not darker where parts overlap.
  std::int32_t Group = 0;
  float GroupAlpha = 1;
};

struct DrawCommand {
  DrawParams Params;
  TextureId Texture = kNoTexture;
  std::uint32_t FirstVertex = 0, VertexCount = 0;
  std::uint32_t FirstIndex = 0, IndexCount = 0;
  std::int32_t TextIndex = -1;  // >= 0: a text, laid out when drawn
  bool IsQuad = false;          // four corners in order around a convex quad
};

struct TextCommand {
  std::uint32_t First = 0, Length = 0;  // range in the list's character buffer
  Vec2 Anchor;                          // vertical centre of the line; left, centre or right edge
  float Size = 32;                      // line height: reference pixels, or world units
  FontFace Face = FontFace::Body;
  TextAlign Align = TextAlign::Center;
  Color Tint;
  bool HasOutline = false;
};

class DrawList {
 public:
  void Clear();
  void Reserve(std::size_t commands, std::size_t vertices);

  // Corners in order around the quad; uv per corner.
  void AddQuad(const DrawParams& params, TextureId texture, const Vec2 (&corners)[4],
               const Vec2 (&uvs)[4], Color tint);
  // The unit square centred on the origin mapped by `transform` (a skeleton picture), with the
  // texture upright: the square's top edge (y = +0.5) shows the image's first row.
  void AddQuad(const DrawParams& params, TextureId texture, const Affine2& transform, Color tint,
               UvRect uv = {});
  // Axis-aligned: in the world layer min is bottom-left; in the screen layer min is top-left.
  void AddRect(const DrawParams& params, TextureId texture, Vec2 min, Vec2 max, Color tint,
               UvRect uv = {});
  void AddMesh(const DrawParams& params, TextureId texture, std::span<const DrawVertex> vertices,
               std::span<const std::uint32_t> indices);

  // Untextured shapes for interface and debug drawing.
  void AddFilledRect(const DrawParams& params, Vec2 min, Vec2 max, Color tint);
  void AddLine(const DrawParams& params, Vec2 a, Vec2 b, float thickness, Color tint);
  void AddCircle(const DrawParams& params, Vec2 centre, float radius, Color tint,
                 int segments = 32);
  void AddRing(const DrawParams& params, Vec2 centre, float innerRadius, float outerRadius,
               Color tint, int segments = 32);

  void AddText(const DrawParams& params, std::string_view text, Vec2 anchor, float size, Color tint,
               FontFace face = FontFace::Body, TextAlign align = TextAlign::Center,
               bool hasOutline = false);

  std::span<const DrawCommand> Commands() const { return _commands; }
  std::span<const DrawVertex> Vertices() const { return _vertices; }
  std::span<const std::uint32_t> Indices() const { return _indices; }
  const TextCommand& Text(std::int32_t index) const {
    return _texts[static_cast<std::size_t>(index)];
  }
  std::string_view TextString(const TextCommand& t) const {
    return std::string_view(_chars.data() + t.First, t.Length);
  }
  bool IsEmpty() const { return _commands.empty(); }

 private:
  DrawCommand& Begin(const DrawParams& params, TextureId texture);

  std::vector<DrawCommand> _commands;
  std::vector<DrawVertex> _vertices;
  std::vector<std::uint32_t> _indices;  // relative to the command's first vertex
  std::vector<TextCommand> _texts;
  std::vector<char> _chars;
};

}  // namespace eng
