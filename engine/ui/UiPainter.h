#pragma once
// Draws interface shapes into the screen layer of a draw list in reference pixels: rounded
// rectangles, circles, rings and sectors, capsule lines, polygons, pictures and text, with a clip
// rectangle and a tint stack that widgets push for their subtree. Edges get a one-pixel soft rim
// (alpha fading to 0) because the software renderer does not anti-alias geometry. Scratch buffers
// are kept, so a warm frame allocates nothing.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Affine.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiPaint.h"
#include "engine/ui/UiRect.h"

namespace eng {

class UiPainter {
 public:
  // Buffers sized for a busy interface up front, so a popup that draws more than the frames before
  // it does not allocate mid-fight.
  UiPainter();

  // Starts drawing into `list` with screen-layer order `order`; `feather` is the width of the
  // soft rim in reference pixels (about one output pixel).
  void Begin(DrawList& list, std::int32_t order, float feather);
  void End();
  bool IsDrawing() const { return _list != nullptr; }

  // The clip is the intersection of every pushed rectangle.
  void PushClip(const UiRect& rect);
  void PopClip();
  // Tint multiplies every colour drawn until popped (alpha included); saturation 0 draws grey.
  void PushTint(Color multiply, float saturation = 1);
  void PopTint();
  void SetBlend(BlendMode blend) { _params.Blend = blend; }
  Color Apply(Color c) const;
  float Feather() const { return _feather; }
  bool HasClip() const { return _hasClip; }
  const UiRect& Clip() const { return _clip; }

  void FillRect(const UiRect& rect, const UiPaint& paint);
  void FillRoundedRect(const UiRect& rect, float radius, const UiPaint& paint);
  // A frame of `thickness` inside the rectangle's edge.
  void StrokeRoundedRect(const UiRect& rect, float radius, float thickness, Color color);
  void FillCircle(Vec2 centre, float radius, const UiPaint& paint);
  void Ring(Vec2 centre, float innerRadius, float outerRadius, Color color);
  // A halo: `color` at `innerRadius` fading to nothing at `outerRadius`.
  void Glow(Vec2 centre, float innerRadius, float outerRadius, Color color);
  // Angles in radians, 0 pointing up, growing clockwise on screen. innerRadius 0 gives a pie.
  void Sector(Vec2 centre, float innerRadius, float outerRadius, float startAngle, float sweep,
              Color color);
  // A pie of a picture: the part of `rect` swept from the centre (radial fills of pictures).
  void SectorPicture(const UiRect& rect, float startAngle, float sweep, TextureId texture,
                     UvRect uv, Color tint);
  // A line with round ends.
  void Line(Vec2 a, Vec2 b, float thickness, Color color);
  void Polyline(std::span<const Vec2> points, float thickness, Color color, bool isClosed = false);
  // Convex, or star-shaped around the average of its points (a star, a flame).
  void FillPolygon(std::span<const Vec2> points, const UiPaint& paint);
  void Picture(const UiRect& rect, TextureId texture, UvRect uv, Color tint);
  // A picture on any parallelogram: `transform` maps the unit square centred on the origin onto
  // it, the square's +y side carrying the picture's top row (a y-up space flipped onto the
  // screen, as a skeleton's pictures are).
  void Quad(const Affine2& transform, TextureId texture, Color tint, UvRect uv = {});
  // `box` places the line: vertically centred, horizontally by `align`. Texts that the clip
  // would cut are left out (text is laid out by the renderer and cannot be cut).
  void Text(std::string_view text, const UiRect& box, float size, Color color, FontFace face,
            TextAlign align, bool hasOutline = false);

  // Outline of a rounded rectangle, clockwise from the top-left corner (for callers that build
  // their own shapes).
  static void RoundedRectPath(const UiRect& rect, float radius, std::vector<Vec2>& out);
  static int ArcSegments(float radius, float sweep);

 private:
  struct TintState {
    Color Multiply;
    float Saturation;
  };
  // Fills the outline in `_path` as a fan around `centre`, with the soft rim outside it.
  void FillPath(Vec2 centre, const UiPaint& paint, bool hasRim = true);
  void Emit(TextureId texture);
  void ClipTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
  std::uint32_t Vertex(Vec2 p, Color c, Vec2 uv = {0.5f, 0.5f});

  DrawList* _list = nullptr;
  DrawParams _params;
  float _feather = 1;
  UiRect _clip;
  bool _hasClip = false;
  std::vector<UiRect> _clipStack;
  std::vector<bool> _hadClipStack;
  std::vector<TintState> _tints;
  TintState _tint{Color::White(), 1};
  std::vector<Vec2> _path;
  std::vector<Vec2> _normals;
  std::vector<float> _miters;
  std::vector<DrawVertex> _vertices;
  std::vector<std::uint32_t> _indices;
  std::vector<DrawVertex> _clippedVertices;
  std::vector<std::uint32_t> _clippedIndices;
  std::vector<DrawVertex> _polyA, _polyB;
};

}  // namespace eng
