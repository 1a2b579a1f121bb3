/*
 * Turns shape requests into triangle meshes and hands them to a draw list on the screen layer.
 * Each shape writes vertices and indices into shared scratch buffers, directly or as an outline in
 * _path that FillPath fans out, then calls Emit, which cuts the triangles to the clip, passes them
 * on and empties the buffers. Because a shape is emitted before its method returns, shapes and
 * texts reach the list in the order they were asked for. Colours go through the tint stack as
 * vertices are made, while the clip acts only in Emit, so a clip must stay pushed until then.
 * Drawing works only between Begin and End; outside them requests are dropped.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace eng {

UiPainter::UiPainter() {
  _path.reserve(512);
  _normals.reserve(512);
  _miters.reserve(512);
  _vertices.reserve(4096);
  _indices.reserve(8192);
  _clippedVertices.reserve(4096);
  _clippedIndices.reserve(8192);
  _polyA.reserve(64);
  _polyB.reserve(64);
}

namespace {

constexpr float kTwoPi = 2 * kPi;

// Angle 0 gives (0, -1), which is up with y pointing down, and kPi / 2 gives (1, 0), to the right,
// so growing angles run clockwise on screen.
Vec2 Direction(float angle) { return {std::sin(angle), -std::cos(angle)}; }

// SDL refuses a whole geometry call over one uv a hair outside 0..1, which cutting can produce.
Vec2 ClampUv(Vec2 uv) { return {Clamp01(uv.x), Clamp01(uv.y)}; }

// The tint is blended along with the position, so a gradient or a fading rim that the clip cuts
// through keeps its colour at the cut.
DrawVertex LerpVertex(const DrawVertex& a, const DrawVertex& b, float t) {
  return {Lerp(a.Position, b.Position, t), ClampUv(Lerp(a.Uv, b.Uv, t)), Lerp(a.Tint, b.Tint, t)};
}

// Keeps r, g and b, so that halfway across a rim the colour is the same at half alpha; fading to
// transparent black would darken the edge.
Color Transparent(Color c) { return {c.r, c.g, c.b, 0}; }

// Outward unit normals of a closed outline; repeated points borrow their neighbours' edges so
// that a pill-shaped rounded rectangle (whose corner arcs meet) gets sound normals too.
void OutlineNormals(std::span<const Vec2> path, std::vector<Vec2>& normals,
                    std::vector<float>& miters) {
  const std::size_t n = path.size();
  normals.resize(n);
  miters.resize(n);
  float area = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2& p = path[i];
    const Vec2& q = path[(i + 1) % n];
    area += p.x * q.y - q.x * p.y;
  }
  // The sign of the shoelace sum tells the winding, so outlines may run either way and still get
  // outward normals. With y down, the clockwise square (0,0), (1,0), (1,1), (0,1) sums to 2, and
  // its top edge gets the normal (0, -1).
  const float side = area >= 0 ? 1.f : -1.f;
  auto edgeNormal = [&](Vec2 from, Vec2 to) {
    Vec2 d = (to - from).Normalized();
    return Vec2{d.y, -d.x} * side;
  };
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t prev = (i + n - 1) % n, next = (i + 1) % n;
    // Steps back over points closer than 0.0001 to this one, since they give an edge without a
    // usable direction. The count k ends the search when all the points coincide.
    for (std::size_t k = 0; k < n && (path[prev] - path[i]).LengthSquared() < 1e-8f; ++k)
      prev = (prev + n - 1) % n;
    for (std::size_t k = 0; k < n && (path[next] - path[i]).LengthSquared() < 1e-8f; ++k)
      next = (next + 1) % n;
    Vec2 a = edgeNormal(path[prev], path[i]), b = edgeNormal(path[i], path[next]);
    Vec2 m = (a + b).Normalized();
    // The two normals cancel where the outline doubles back on itself; the next edge's normal then
    // stands in for the missing average.
    if (m == Vec2{}) m = b;
    normals[i] = m;
    // A sharp corner needs a longer offset to keep the rim's width; capped so spikes stay short.
    miters[i] = 1.f / std::max(0.4f, Vec2::Dot(m, b));
  }
}

}  // namespace

// Resets clip, tint and draw parameters, so nothing left pushed in an earlier frame leaks into
// this one. The blend mode goes back to its default as well, so SetBlend has to come after this
// call. _clip keeps its old value, which no drawing method reads while _hasClip is false.
void UiPainter::Begin(DrawList& list, std::int32_t order, float feather) {
  _list = &list;
  _params = DrawParams{};
  _params.Layer = DrawLayer::Screen;
  _params.Order = order;
  _feather = std::max(0.f, feather);
  _hasClip = false;
  _clipStack.clear();
  _hadClipStack.clear();
  _tints.clear();
  _tint = {Color::White(), 1};
}

// A null list is what makes later drawing calls do nothing.
void UiPainter::End() { _list = nullptr; }

// Saves the flag beside the rectangle, because the outermost push has no earlier clip to return
// to. The two stacks must grow and shrink together.
void UiPainter::PushClip(const UiRect& rect) {
  _clipStack.push_back(_clip);
  _hadClipStack.push_back(_hasClip);
  _clip = _hasClip ? UiRect::Intersect(_clip, rect) : rect;
  _hasClip = true;
}

void UiPainter::PopClip() {
  // A pop without a matching push is ignored and leaves the current clip as it is.
  if (_clipStack.empty()) return;
  _clip = _clipStack.back();
  _hasClip = _hadClipStack.back();
  _clipStack.pop_back();
  _hadClipStack.pop_back();
}

// Nested tints multiply: two pushes with saturation 0.5 draw at 0.25. The clamp means that a
// subtree can lose saturation but never win back what its parent took away.
void UiPainter::PushTint(Color multiply, float saturation) {
  _tints.push_back(_tint);
  _tint.Multiply = _tint.Multiply * multiply;
  _tint.Saturation *= Clamp01(saturation);
}

void UiPainter::PopTint() {
  if (_tints.empty()) return;
  _tint = _tints.back();
  _tints.pop_back();
}

// Greys the colour first and multiplies afterwards, so a coloured tint still shows on a fully
// desaturated widget. At saturation 0 pure red becomes 0.299 in all three channels before the
// multiply; alpha is changed only by the multiply.
Color UiPainter::Apply(Color c) const {
  if (_tint.Saturation < 1) {
    float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    c = {Lerp(luma, c.r, _tint.Saturation), Lerp(luma, c.g, _tint.Saturation),
         Lerp(luma, c.b, _tint.Saturation), c.a};
  }
  return c * _tint.Multiply;
}

// The returned index counts from the start of the current shape's buffer, because Emit empties the
// buffer after each shape.
std::uint32_t UiPainter::Vertex(Vec2 p, Color c, Vec2 uv) {
  _vertices.push_back({p, uv, c});
  return static_cast<std::uint32_t>(_vertices.size() - 1);
}

int UiPainter::ArcSegments(float radius, float sweep) {
  // Steps grow with the square root of the radius, which holds the gap between chord and true arc
  // near 0.1 pixel. A full circle of radius 100 gives 6.283 * 10 * 1.1, rounded up to 70. The cap
  // of 128 is reached at a radius of about 343 for a full turn, and larger circles get coarser.
  float n = std::ceil(std::abs(sweep) * std::sqrt(std::max(radius, 1.f)) * 1.1f);
  return static_cast<int>(std::clamp(n, 3.f, 128.f));
}

void UiPainter::RoundedRectPath(const UiRect& rect, float radius, std::vector<Vec2>& out) {
  out.clear();
  // A radius over half the shorter side would make the corner arcs cross, so a 100x20 rectangle
  // asked for radius 50 gets 10 and becomes a pill.
  float r = std::clamp(radius, 0.f, std::min(rect.W, rect.H) * 0.5f);
  if (r < 0.5f) {
    out.push_back(rect.Min());
    out.push_back({rect.X + rect.W, rect.Y});
    out.push_back(rect.Max());
    out.push_back({rect.X, rect.Y + rect.H});
    return;
  }
  const int segments = std::max(2, ArcSegments(r, kPi / 2));
  const Vec2 centres[4] = {{rect.X + r, rect.Y + r},
                           {rect.X + rect.W - r, rect.Y + r},
                           {rect.X + rect.W - r, rect.Y + rect.H - r},
                           {rect.X + r, rect.Y + rect.H - r}};
  for (int corner = 0; corner < 4; ++corner) {
    // The first corner is the top-left one, and its arc runs from pointing left (-kPi / 2) to
    // pointing up; each later corner starts a quarter turn further on. Both ends of an arc are
    // written, so neighbouring arcs that meet leave repeated points, which OutlineNormals copes
    // with.
    float start = -kPi / 2 + static_cast<float>(corner) * kPi / 2;
    for (int k = 0; k <= segments; ++k)
      out.push_back(
          centres[corner] +
          Direction(start + kPi / 2 * static_cast<float>(k) / static_cast<float>(segments)) * r);
  }
}

// Uses up _path: callers fill it first and find it empty afterwards, even when nothing is drawn.
// The fan is right only if every outline point can be seen from `centre`. The paint is sampled
// just at the centre and the outline points, and the triangles blend between them.
void UiPainter::FillPath(Vec2 centre, const UiPaint& paint, bool hasRim) {
  if (!_list || _path.size() < 3) {
    _path.clear();
    return;
  }
  const std::uint32_t c = Vertex(centre, Apply(paint.At(centre)));
  const auto n = static_cast<std::uint32_t>(_path.size());
  const std::uint32_t first = static_cast<std::uint32_t>(_vertices.size());
  for (const Vec2& p : _path) Vertex(p, Apply(paint.At(p)));
  for (std::uint32_t i = 0; i < n; ++i) {
    _indices.push_back(c);
    _indices.push_back(first + i);
    _indices.push_back(first + (i + 1) % n);
  }
  if (hasRim && _feather > 0) {
    OutlineNormals(_path, _normals, _miters);
    const std::uint32_t rim = static_cast<std::uint32_t>(_vertices.size());
    for (std::uint32_t i = 0; i < n; ++i) {
      Vec2 p = _path[i] + _normals[i] * (_feather * _miters[i]);
      // Each rim point takes the already tinted colour of its outline point, so a gradient carries
      // on into the fade and the tint isn't applied twice.
      Vertex(p, Transparent(_vertices[first + i].Tint));
    }
    for (std::uint32_t i = 0; i < n; ++i) {
      std::uint32_t j = (i + 1) % n;
      for (std::uint32_t k : {first + i, first + j, rim + j, first + i, rim + j, rim + i})
        _indices.push_back(k);
    }
  }
  _path.clear();
  Emit(kNoTexture);
}

void UiPainter::FillRect(const UiRect& rect, const UiPaint& paint) {
  if (rect.IsEmpty()) return;
  RoundedRectPath(rect, 0, _path);
  FillPath(rect.Center(), paint, false);  // edges of a rectangle fall on pixel rows already
}

void UiPainter::FillRoundedRect(const UiRect& rect, float radius, const UiPaint& paint) {
  if (rect.IsEmpty()) return;
  RoundedRectPath(rect, radius, _path);
  // Below 0.5 RoundedRectPath returns plain square corners, so the rim is left off just as in
  // FillRect.
  FillPath(rect.Center(), paint, radius >= 0.5f);
}

void UiPainter::StrokeRoundedRect(const UiRect& rect, float radius, float thickness, Color color) {
  if (!_list || rect.IsEmpty() || thickness <= 0) return;
  // Keeps the inner outline from passing through itself: on a 100x20 rectangle a thickness of 30
  // becomes 10, and the frame closes up into a filled shape.
  thickness = std::min(thickness, std::min(rect.W, rect.H) * 0.5f);
  // Both outlines with the same number of points so they can be stitched into a strip.
  float r = std::clamp(radius, 0.f, std::min(rect.W, rect.H) * 0.5f);
  const int segments = r < 0.5f ? 1 : std::max(2, ArcSegments(r, kPi / 2));
  auto outline = [&](const UiRect& box, float rr, std::vector<Vec2>& out) {
    out.clear();
    const Vec2 centres[4] = {{box.X + rr, box.Y + rr},
                             {box.X + box.W - rr, box.Y + rr},
                             {box.X + box.W - rr, box.Y + box.H - rr},
                             {box.X + rr, box.Y + box.H - rr}};
    for (int corner = 0; corner < 4; ++corner) {
      float start = -kPi / 2 + static_cast<float>(corner) * kPi / 2;
      for (int k = 0; k <= segments; ++k) {
        float a = start + kPi / 2 * static_cast<float>(k) / static_cast<float>(segments);
        // Square corners keep the corner itself for every point of the "arc".
        Vec2 corner_point = rr > 0 ? centres[corner] + Direction(a) * rr
                                   : Vec2{corner == 0 || corner == 3 ? box.X : box.X + box.W,
                                          corner < 2 ? box.Y : box.Y + box.H};
        out.push_back(corner_point);
      }
    }
  };
  // The outer outline borrows _path as its buffer, and the inner one overwrites it below. The
  // outer vertices and the normals must therefore be made before the second call to `outline`.
  std::vector<Vec2>& outer = _path;
  outline(rect, r, outer);
  const auto n = static_cast<std::uint32_t>(outer.size());
  OutlineNormals(outer, _normals, _miters);
  Color col = Apply(color);
  const std::uint32_t o = static_cast<std::uint32_t>(_vertices.size());
  for (std::uint32_t i = 0; i < n; ++i) Vertex(outer[i], col);
  const std::uint32_t ro = static_cast<std::uint32_t>(_vertices.size());
  for (std::uint32_t i = 0; i < n; ++i)
    Vertex(outer[i] + _normals[i] * (_feather * _miters[i]), Transparent(col));
  // Taking the thickness off the radius keeps both arcs around the same centre: radius 12 with
  // thickness 4 gives 8 inside. Once the thickness reaches the radius, the inner corners turn
  // square.
  outline(rect.Inset(thickness), std::max(0.f, r - thickness), outer);
  const std::uint32_t in = static_cast<std::uint32_t>(_vertices.size());
  for (std::uint32_t i = 0; i < n; ++i) Vertex(outer[i], col);
  const std::uint32_t ri = static_cast<std::uint32_t>(_vertices.size());
  // Reuses the outer outline's normals, since point i of both outlines belongs to the same corner
  // and step. Subtracting them moves the inner rim towards the middle of the rectangle.
  for (std::uint32_t i = 0; i < n; ++i)
    Vertex(outer[i] - _normals[i] * (_feather * _miters[i]), Transparent(col));
  // Joins two rings of n vertices, given by their first indices, with two triangles per step; the
  // modulo closes the ring.
  auto strip = [&](std::uint32_t a, std::uint32_t b) {
    for (std::uint32_t i = 0; i < n; ++i) {
      std::uint32_t j = (i + 1) % n;
      for (std::uint32_t k : {a + i, a + j, b + j, a + i, b + j, b + i}) _indices.push_back(k);
    }
  };
  strip(in, o);
  if (_feather > 0) {
    strip(o, ro);
    strip(ri, in);
  }
  _path.clear();
  Emit(kNoTexture);
}

void UiPainter::FillCircle(Vec2 centre, float radius, const UiPaint& paint) {
  if (radius <= 0) return;
  // The point at the full turn is not written, because FillPath joins the last point back to the
  // first.
  int segments = ArcSegments(radius, kTwoPi);
  _path.clear();
  for (int k = 0; k < segments; ++k)
    _path.push_back(
        centre + Direction(kTwoPi * static_cast<float>(k) / static_cast<float>(segments)) * radius);
  FillPath(centre, paint);
}

void UiPainter::Ring(Vec2 centre, float innerRadius, float outerRadius, Color color) {
  Sector(centre, innerRadius, outerRadius, 0, kTwoPi, color);
}

void UiPainter::Sector(Vec2 centre, float innerRadius, float outerRadius, float startAngle,
                       float sweep, Color color) {
  // A ring with no width or no sweep adds nothing to the buffers. A negative inner radius passes
  // this test and is then raised to 0, which draws a pie.
  if (!_list || outerRadius <= innerRadius || sweep == 0) return;
  innerRadius = std::max(0.f, innerRadius);
  sweep = std::clamp(sweep, -kTwoPi, kTwoPi);
  const int segments = ArcSegments(outerRadius, sweep);
  const Color col = Apply(color), clear = Transparent(col);
  const bool isPie = innerRadius <= 0;
  // The inner rim needs room for its full width before the centre; with a hole no larger than the
  // feather it is left out.
  const bool hasInnerRim = !isPie && _feather > 0 && innerRadius > _feather;
  const std::uint32_t centreIndex = isPie ? Vertex(centre, col) : 0;
  const std::uint32_t first = static_cast<std::uint32_t>(_vertices.size());
  // Per step: inner (or nothing for a pie), outer, outer rim, inner rim.
  const std::uint32_t stride = 4;
  // Writes segments + 1 steps, so a full turn ends on a copy of its first step and closes without
  // wrapping. A partial sweep gets its rim along the arcs only, not along its two straight ends.
  for (int k = 0; k <= segments; ++k) {
    Vec2 d = Direction(startAngle + sweep * static_cast<float>(k) / static_cast<float>(segments));
    Vertex(centre + d * innerRadius, col);
    Vertex(centre + d * outerRadius, col);
    Vertex(centre + d * (outerRadius + _feather), clear);
    Vertex(centre + d * std::max(0.f, innerRadius - _feather), clear);
  }
  for (int k = 0; k < segments; ++k) {
    std::uint32_t a = first + static_cast<std::uint32_t>(k) * stride, b = a + stride;
    if (isPie) {
      for (std::uint32_t i : {centreIndex, a + 1, b + 1}) _indices.push_back(i);
    } else {
      for (std::uint32_t i : {a, a + 1, b + 1, a, b + 1, b}) _indices.push_back(i);
    }
    if (_feather > 0)
      for (std::uint32_t i : {a + 1, a + 2, b + 2, a + 1, b + 2, b + 1}) _indices.push_back(i);
    if (hasInnerRim)
      for (std::uint32_t i : {a + 3, a, b, a + 3, b, b + 3}) _indices.push_back(i);
  }
  Emit(kNoTexture);
}

// Nothing is drawn inside innerRadius, so a caller wanting a solid middle has to fill it
// separately. The outer edge already fades to zero alpha and needs no feather.
void UiPainter::Glow(Vec2 centre, float innerRadius, float outerRadius, Color color) {
  if (!_list || outerRadius <= innerRadius) return;
  const int segments = ArcSegments(outerRadius, kTwoPi);
  const Color col = Apply(color), clear = Transparent(col);
  const std::uint32_t first = static_cast<std::uint32_t>(_vertices.size());
  for (int k = 0; k < segments; ++k) {
    Vec2 d = Direction(kTwoPi * static_cast<float>(k) / static_cast<float>(segments));
    Vertex(centre + d * innerRadius, col);
    Vertex(centre + d * outerRadius, clear);
  }
  auto n = static_cast<std::uint32_t>(segments);
  for (std::uint32_t k = 0; k < n; ++k) {
    // Unlike Sector, the last step wraps round to the first one's vertices, because a glow is a
    // full circle.
    std::uint32_t a = first + 2 * k, b = first + 2 * ((k + 1) % n);
    for (std::uint32_t i : {a, a + 1, b + 1, a, b + 1, b}) _indices.push_back(i);
  }
  Emit(kNoTexture);
}

void UiPainter::SectorPicture(const UiRect& rect, float startAngle, float sweep, TextureId texture,
                              UvRect uv, Color tint) {
  if (!_list || rect.IsEmpty() || sweep == 0) return;
  sweep = std::clamp(sweep, -kTwoPi, kTwoPi);
  // The fan built below reaches past the rectangle, and this clip, intersected with the one
  // already in force, trims it to shape.
  PushClip(rect);
  const Vec2 centre = rect.Center();
  // Half the diagonal would just touch the corners. The extra 0.01 makes up for chords running
  // inside the circle: with steps of at most kPi / 16 a chord's middle lies at 0.51 * cos(kPi /
  // 32), about 0.5075 of the diagonal, so the corners stay covered.
  const float reach = std::sqrt(rect.W * rect.W + rect.H * rect.H) * 0.51f;
  const Color col = Apply(tint);
  // Maps a position to the picture in proportion to the rectangle; fan points outside the
  // rectangle get values beyond the uv range in the same proportion.
  auto uvAt = [&](Vec2 p) {
    return Vec2{Lerp(uv.U0, uv.U1, (p.x - rect.X) / rect.W),
                Lerp(uv.V0, uv.V1, (p.y - rect.Y) / rect.H)};
  };
  const std::uint32_t c = Vertex(centre, col, uvAt(centre));
  // A few points per quarter are enough: the clip cuts the fan along the rectangle's edges.
  const int segments = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / (kPi / 16))));
  for (int k = 0; k <= segments; ++k) {
    Vec2 p = centre +
             Direction(startAngle + sweep * static_cast<float>(k) / static_cast<float>(segments)) *
                 reach;
    Vertex(p, col, uvAt(p));
  }
  for (int k = 0; k < segments; ++k) {
    _indices.push_back(c);
    _indices.push_back(c + 1 + static_cast<std::uint32_t>(k));
    _indices.push_back(c + 2 + static_cast<std::uint32_t>(k));
  }
  Emit(texture);
  // Has to follow Emit, because the clip is applied there and not when the vertices are made.
  PopClip();
}

void UiPainter::Line(Vec2 a, Vec2 b, float thickness, Color color) {
  if (thickness <= 0) return;
  Vec2 d = (b - a).Normalized();
  // Two equal points give no direction, so the line shrinks to a dot as wide as the line.
  if (d == Vec2{}) {
    FillCircle(a, thickness * 0.5f, UiPaint::Solid(color));
    return;
  }
  const float r = thickness * 0.5f;
  // The inverse of Direction: Direction(heading) gives d back. For a line going right, d is (1, 0)
  // and heading is kPi / 2.
  const float heading = std::atan2(d.x, -d.y);
  const int segments = std::max(2, ArcSegments(r, kPi));
  _path.clear();
  // One closed outline made of two half circles: round b from the line's left side over its tip to
  // the right side, then round a from right to left. The straight sides come from joining the ends
  // of the two arcs.
  for (int k = 0; k <= segments; ++k)
    _path.push_back(b + Direction(heading - kPi / 2 +
                                  kPi * static_cast<float>(k) / static_cast<float>(segments)) *
                            r);
  for (int k = 0; k <= segments; ++k)
    _path.push_back(a + Direction(heading + kPi / 2 +
                                  kPi * static_cast<float>(k) / static_cast<float>(segments)) *
                            r);
  FillPath((a + b) * 0.5f, UiPaint::Solid(color));
}

void UiPainter::Polyline(std::span<const Vec2> points, float thickness, Color color,
                         bool isClosed) {
  // Each piece is a separate capsule, and the round ends fill the joints, so no mitre has to be
  // worked out. Fewer than two points draw nothing.
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    Line(points[i], points[i + 1], thickness, color);
  // With only two points the closing piece would repeat the line just drawn.
  if (isClosed && points.size() > 2) Line(points.back(), points.front(), thickness, color);
}

void UiPainter::FillPolygon(std::span<const Vec2> points, const UiPaint& paint) {
  if (points.size() < 3) return;
  _path.assign(points.begin(), points.end());
  // The plain average of the points serves as the fan's centre, so crowding points on one side
  // pulls it that way; it must still see the whole outline.
  Vec2 centre;
  for (const Vec2& p : points) centre += p;
  FillPath(centre / static_cast<float>(points.size()), paint);
}

void UiPainter::Picture(const UiRect& rect, TextureId texture, UvRect uv, Color tint) {
  if (!_list || rect.IsEmpty()) return;
  const Color col = Apply(tint);
  std::uint32_t a = Vertex(rect.Min(), col, {uv.U0, uv.V0});
  Vertex({rect.X + rect.W, rect.Y}, col, {uv.U1, uv.V0});
  Vertex(rect.Max(), col, {uv.U1, uv.V1});
  Vertex({rect.X, rect.Y + rect.H}, col, {uv.U0, uv.V1});
  for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(a + k);
  Emit(texture);
}

void UiPainter::Quad(const Affine2& transform, TextureId texture, Color tint, UvRect uv) {
  if (!_list) return;
  const Color col = Apply(tint);
  // Tested after the tint, so a picture inside a fully faded subtree costs nothing, and before the
  // first vertex, so that nothing is left over in the buffers.
  if (col.a <= 0) return;
  std::uint32_t a = Vertex(transform.Apply({-0.5f, -0.5f}), col, {uv.U0, uv.V1});
  Vertex(transform.Apply({0.5f, -0.5f}), col, {uv.U1, uv.V1});
  Vertex(transform.Apply({0.5f, 0.5f}), col, {uv.U1, uv.V0});
  Vertex(transform.Apply({-0.5f, 0.5f}), col, {uv.U0, uv.V0});
  for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(a + k);
  Emit(texture);
}

void UiPainter::Text(std::string_view text, const UiRect& box, float size, Color color,
                     FontFace face, TextAlign align, bool hasOutline) {
  if (!_list || text.empty() || size <= 0) return;
  Vec2 anchor{align == TextAlign::Left
                  ? box.X
                  : (align == TextAlign::Center ? box.X + box.W * 0.5f : box.X + box.W),
              box.Y + box.H * 0.5f};
  // Vertically the whole line height counts, but horizontally only the anchor is compared, as the
  // text's width isn't known here. With size 30 centred at y 100 the text spans 85 to 115: a clip
  // ending at 114 still keeps it thanks to the slack, one ending at 113.5 drops it.
  if (_hasClip) {
    const float slack = 1;
    if (anchor.y - size * 0.5f < _clip.Y - slack ||
        anchor.y + size * 0.5f > _clip.Y + _clip.H + slack || anchor.x < _clip.X - slack ||
        anchor.x > _clip.X + _clip.W + slack)
      return;
  }
  Color col = Apply(color);
  if (col.a <= 0) return;
  _list->AddText(_params, text, anchor, size, col, face, align, hasOutline);
}

// Ends every shape: both buffers are empty afterwards whichever path is taken, which lets the next
// shape count its indices from zero.
void UiPainter::Emit(TextureId texture) {
  if (_indices.empty() || !_list) {
    _vertices.clear();
    _indices.clear();
    return;
  }
  if (!_hasClip) {
    _list->AddMesh(_params, texture, _vertices, _indices);
  } else {
    _clippedVertices.clear();
    _clippedIndices.clear();
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3)
      ClipTriangle(_vertices[_indices[i]], _vertices[_indices[i + 1]], _vertices[_indices[i + 2]]);
    if (!_clippedIndices.empty())
      _list->AddMesh(_params, texture, _clippedVertices, _clippedIndices);
  }
  _vertices.clear();
  _indices.clear();
}

void UiPainter::ClipTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  const float x0 = _clip.X, y0 = _clip.Y, x1 = _clip.X + _clip.W, y1 = _clip.Y + _clip.H;
  float minX = std::min({a.Position.x, b.Position.x, c.Position.x});
  float maxX = std::max({a.Position.x, b.Position.x, c.Position.x});
  float minY = std::min({a.Position.y, b.Position.y, c.Position.y});
  float maxY = std::max({a.Position.y, b.Position.y, c.Position.y});
  // A triangle that merely touches an edge of the clip counts as outside, as it would cover no
  // area within it.
  if (minX >= x1 || maxX <= x0 || minY >= y1 || maxY <= y0) return;
  auto base = static_cast<std::uint32_t>(_clippedVertices.size());
  // Triangles wholly inside skip the cutting. Every triangle writes its own vertices here, so
  // corners shared in the source mesh are repeated once a clip is set.
  if (minX >= x0 && maxX <= x1 && minY >= y0 && maxY <= y1) {
    _clippedVertices.push_back(a);
    _clippedVertices.push_back(b);
    _clippedVertices.push_back(c);
    for (std::uint32_t k : {0u, 1u, 2u}) _clippedIndices.push_back(base + k);
    return;
  }
  _polyA.clear();
  _polyA.push_back(a);
  _polyA.push_back(b);
  _polyA.push_back(c);
  // One half-plane at a time: distance > 0 is inside.
  auto clipBy = [&](auto distance) {
    _polyB.clear();
    for (std::size_t i = 0; i < _polyA.size(); ++i) {
      const DrawVertex& p = _polyA[i];
      const DrawVertex& q = _polyA[(i + 1) % _polyA.size()];
      // A cut is made only when one distance is negative and the other is not, so dp - dq can't be
      // zero. With distances 10 and -30, t is 10 / 40 = 0.25, a quarter of the way from p to q.
      float dp = distance(p.Position), dq = distance(q.Position);
      if (dp >= 0) _polyB.push_back(p);
      if ((dp >= 0) != (dq >= 0)) _polyB.push_back(LerpVertex(p, q, dp / (dp - dq)));
    }
    // Each pass reads _polyA and writes _polyB, then swaps them, so the next edge cuts what the
    // last one left. A triangle gains at most one point per edge and ends with no more than seven.
    std::swap(_polyA, _polyB);
  };
  clipBy([&](Vec2 p) { return p.x - x0; });
  clipBy([&](Vec2 p) { return x1 - p.x; });
  clipBy([&](Vec2 p) { return p.y - y0; });
  clipBy([&](Vec2 p) { return y1 - p.y; });
  if (_polyA.size() < 3) return;
  for (const DrawVertex& v : _polyA)
    _clippedVertices.push_back({v.Position, ClampUv(v.Uv), v.Tint});
  // The cut shape stays convex, so a fan from its first point covers it: five points give three
  // triangles.
  for (std::uint32_t k = 1; k + 1 < _polyA.size(); ++k) {
    _clippedIndices.push_back(base);
    _clippedIndices.push_back(base + k);
    _clippedIndices.push_back(base + k + 1);
  }
}

}  // namespace eng
