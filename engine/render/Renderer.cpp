/*
 * Turns draw lists into pixels, either through SDL's geometry calls or, when the window uses the
 * built-in raster, through a SoftwareRasterizer. A frame is BeginFrame, then Render or Draw calls,
 * then EndFrame. Draw sorts the commands, projects their vertices to output pixels and gathers
 * neighbours with equal texture and blend mode until Flush sends them; on the raster path each
 * item is drawn at once and Flush only counts. Runs of a nonzero group go through BeginGroup and
 * EndGroup, which draw into a layer and blend that over the frame. These steps share the vertex,
 * index and batch fields.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

SDL_Color ToSdl(Color c) {
  // Clamped first so the result fits a byte; the added half rounds to nearest, as the cast cuts
  // off: 0.5 becomes 128.
  auto b = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Cuts a scaled screen-aligned quad (corners top-left first, clockwise) that reaches past the
// frame down to the frame, its texture coordinates with it. SDL's software renderer scales such
// a quad whole into a scratch surface as large as the quad before clipping it (megabytes made,
// filled and freed on every draw of a zoomed fighter or a big effect). A picture drawn texel for
// texel is left whole: SDL clips that blit itself, and a cut one would no longer be 1:1.
void ClipToFrame(SDL_Vertex* q, float maxX, float maxY, int textureWidth, int textureHeight) {
  const SDL_FPoint &tl = q[0].position, &tr = q[1].position, &br = q[2].position,
                   &bl = q[3].position;
  const bool isAligned = tl.y == tr.y && bl.y == br.y && tl.x == bl.x && tr.x == br.x;
  const bool isTextureAligned =
      q[0].tex_coord.x == q[3].tex_coord.x && q[1].tex_coord.x == q[2].tex_coord.x &&
      q[0].tex_coord.y == q[1].tex_coord.y && q[3].tex_coord.y == q[2].tex_coord.y;
  // Written as negated comparisons so that an empty, reversed or NaN extent leaves here; u and v
  // below divide by these extents.
  if (!isAligned || !isTextureAligned || !(tr.x > tl.x) || !(bl.y > tl.y)) return;
  // Copied out because tl, tr, br and bl are references into q, which is overwritten further down.
  const float x0 = tl.x, x1 = tr.x, y0 = tl.y, y1 = bl.y;
  const float texelsX = std::abs(q[1].tex_coord.x - q[0].tex_coord.x) * float(textureWidth);
  const float texelsY = std::abs(q[3].tex_coord.y - q[0].tex_coord.y) * float(textureHeight);
  if (std::abs(texelsX - (x1 - x0)) < 0.5f && std::abs(texelsY - (y1 - y0)) < 0.5f) return;
  const float cx0 = std::max(x0, 0.f), cx1 = std::min(x1, maxX);
  const float cy0 = std::max(y0, 0.f), cy1 = std::min(y1, maxY);
  if (cx0 == x0 && cx1 == x1 && cy0 == y0 && cy1 == y1) return;
  const float u0 = q[0].tex_coord.x, u1 = q[1].tex_coord.x;
  const float v0 = q[0].tex_coord.y, v1 = q[3].tex_coord.y;
  // Texture coordinates move in proportion to the cut: a quad from x -100 to 300 with u from 0 to
  // 1, cut at 0, starts at u 0.25. Mirrored pictures work too, since u1 may be less than u0.
  auto u = [&](float x) { return u0 + (u1 - u0) * (x - x0) / (x1 - x0); };
  auto v = [&](float y) { return v0 + (v1 - v0) * (y - y0) / (y1 - y0); };
  const float nu0 = u(cx0), nu1 = u(cx1), nv0 = v(cy0), nv1 = v(cy1);
  q[0].position = {cx0, cy0};
  q[1].position = {cx1, cy0};
  q[2].position = {cx1, cy1};
  q[3].position = {cx0, cy1};
  q[0].tex_coord = {nu0, nv0};
  q[1].tex_coord = {nu1, nv0};
  q[2].tex_coord = {nu1, nv1};
  q[3].tex_coord = {nu0, nv1};
}

}  // namespace

Renderer::Renderer(Window& window)
    : _window(window), _textures(window.Native(), window.IsBuiltinRaster()), _texts(_textures) {
  // Whether _raster exists decides the path the later methods take. In the thread count, the lower
  // bound of 1 covers hardware_concurrency returning 0 when it does not know.
  if (window.IsBuiltinRaster()) {
    _raster = std::make_unique<SoftwareRasterizer>();
    // Two threads pay even on a two-core phone; TORVIK_RASTER_THREADS overrides.
    int threads = static_cast<int>(std::min(2u, std::max(1u, std::thread::hardware_concurrency())));
    if (const char* n = std::getenv("TORVIK_RASTER_THREADS")) threads = std::atoi(n);
    _raster->SetThreadCount(threads);
  }
  _vertices.reserve(4096);
  _indices.reserve(6144);
  _order.reserve(1024);
  _sceneList.Reserve(1024, 4096);
  UpdateOutput();
}

// The layer texture belongs to the window's SDL renderer, so this object must be destroyed before
// the window.
Renderer::~Renderer() {
  if (_layerTexture) SDL_DestroyTexture(_layerTexture);
}

void Renderer::UpdateOutput() {
  _output = _window.OutputSize();
  // An empty output counts as one pixel, which keeps the scale above zero and the layer at a valid
  // size.
  if (_output.Width <= 0 || _output.Height <= 0) _output = {1, 1};
  float w = static_cast<float>(_output.Width), h = static_cast<float>(_output.Height);
  // The smaller ratio fits the whole reference screen and the offset centres it: with a 1920x1080
  // reference, an output of 2400x1080 gives scale 1 and a 240 pixel margin left and right.
  _screenScale = std::min(w / kReferenceWidth, h / kReferenceHeight);
  _screenOffset = {(w - kReferenceWidth * _screenScale) * 0.5f,
                   (h - kReferenceHeight * _screenScale) * 0.5f};
}

void Renderer::BeginFrame(Color clear) {
  UpdateOutput();
  // Reset once a frame, so the figures add up over several Draw calls.
  _stats = {};
  if (_raster) {
    // Filled by the first draw, and only where no opaque picture covers whole rows (the sky).
    _window.BeginFrame();
    _raster->ClearOnNextDraw(_window.Frame(), Window::FramePixel(clear));
  } else {
    _window.Clear(clear);
  }
}

void Renderer::EndFrame() {
  // Carries out the clear that was put off if no draw did, so it has to come before Present.
  if (_raster) _raster->FinishClear();
  _texts.EndFrame();
  _window.Present();
}

void Renderer::Render(Scene& scene, const PerspectiveCamera& camera) {
  _sceneList.Clear();
  if (RenderSystem* system = scene.GetSystem<RenderSystem>()) system->Collect(_sceneList);
  Draw(_sceneList, camera);
}

// Draws the vertices from firstVertex to the end as one item, then drops them, so they do not pile
// up as on the SDL path. A null `mesh` means four quad corners, and `indices` is then not read.
// The item is counted even when rasterising is switched off, so the batch figures stay the same.
void Renderer::Rasterise(const TextureInfo& texture, std::size_t firstVertex,
                         const DrawCommand* mesh, std::span<const std::uint32_t> indices) {
  ++_batchItems;
  if (_isRasterEnabled) {
    const SDL_Vertex* v = _vertices.data() + firstVertex;
    if (!mesh) {
      _raster->AddQuad(texture, _batchBlend, v);
    } else {
      _raster->AddMesh(texture, _batchBlend, v,
                       indices.subspan(mesh->FirstIndex, mesh->IndexCount));
    }
  }
  _vertices.resize(firstVertex);
}

// Call it before changing the batch's texture, blend mode or render target: on the SDL path the
// waiting vertices are drawn with whatever those are now.
void Renderer::Flush() {
  if (_raster) {
    if (_batchItems > 0) ++_stats.Batches;
    _batchItems = 0;
    return;
  }
  if (_indices.empty()) return;
  if (_isRasterEnabled) {
    SDL_SetTextureBlendMode(_batchTexture, _batchBlend == BlendMode::Additive
                                               ? SDL_BLENDMODE_ADD
                                               : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_window.Native(), _batchTexture, _vertices.data(),
                       static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
  }
  ++_stats.Batches;
  _vertices.clear();
  _indices.clear();
}

void Renderer::BeginGroup(float alpha) {
  // Items still waiting belong to the frame, so they must be drawn before the target becomes the
  // layer.
  Flush();
  _groupAlpha = alpha;
  // Starts inside out, so the first item's bounds replace all four sides.
  _groupMinX = _groupMinY = INFINITY;
  _groupMaxX = _groupMaxY = -INFINITY;
  const int w = _output.Width, h = _output.Height;
  if (_layerWidth != w || _layerHeight != h) {
    // Made again only when the output changes size.
    _layerWidth = w;
    _layerHeight = h;
    if (_raster) {
      _layer.Pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
      _layer.Width = w;
      _layer.Height = h;
      _layer.IsLive = true;
    } else {
      if (_layerTexture) SDL_DestroyTexture(_layerTexture);
      _layerTexture = SDL_CreateTexture(_window.Native(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, w, h);
      if (_layerTexture) {
        // A new target texture has undefined contents, and later groups clear only the dirty
        // rectangle, so all of it is cleared once here. If creation failed, the target stays the
        // frame and the group's items go straight there.
        SDL_SetRenderTarget(_window.Native(), _layerTexture);
        SDL_SetRenderDrawBlendMode(_window.Native(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_window.Native(), 0, 0, 0, 0);
        SDL_RenderClear(_window.Native());
        SDL_SetRenderTarget(_window.Native(), nullptr);
      }
    }
    _dirtyX0 = _dirtyY0 = _dirtyX1 = _dirtyY1 = 0;
  }
  if (_raster) {
    // The raster must be done with the frame before it is pointed at the layer.
    _raster->Finish();
    // What the last group left is cleared; the rest of the layer is clear already.
    for (int y = _dirtyY0; y < _dirtyY1; ++y)
      std::fill_n(_layer.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                      _dirtyX0,
                  _dirtyX1 - _dirtyX0, 0u);
    _raster->Begin({_layer.Pixels.data(), w, h, w});
  } else if (_layerTexture && _isRasterEnabled) {
    SDL_SetRenderTarget(_window.Native(), _layerTexture);
    // Without blending the zeros are written as they are, alpha included; blending a fully
    // transparent colour would change nothing.
    SDL_SetRenderDrawBlendMode(_window.Native(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_window.Native(), 0, 0, 0, 0);
    const SDL_Rect dirty{_dirtyX0, _dirtyY0, _dirtyX1 - _dirtyX0, _dirtyY1 - _dirtyY0};
    if (dirty.w > 0 && dirty.h > 0) SDL_RenderFillRect(_window.Native(), &dirty);
  }
  _dirtyX0 = _dirtyY0 = _dirtyX1 = _dirtyY1 = 0;
}

void Renderer::EndGroup() {
  Flush();
  // Widened by a pixel on each side, then held to the layer: bounds of 10.4 to 20.2 become 9 to
  // 22.
  const int x0 = std::clamp(static_cast<int>(std::floor(_groupMinX)) - 1, 0, _layerWidth);
  const int y0 = std::clamp(static_cast<int>(std::floor(_groupMinY)) - 1, 0, _layerHeight);
  const int x1 = std::clamp(static_cast<int>(std::ceil(_groupMaxX)) + 1, 0, _layerWidth);
  const int y1 = std::clamp(static_cast<int>(std::ceil(_groupMaxY)) + 1, 0, _layerHeight);
  const bool isCovered = x1 > x0 && y1 > y0;
  if (isCovered) _dirtyX0 = x0, _dirtyY0 = y0, _dirtyX1 = x1, _dirtyY1 = y1;
  _group = 0;
  if (_raster) {
    _raster->Finish();
    // The frame becomes the target again even when there is nothing to copy, because the commands
    // that follow draw there.
    _raster->Begin(_window.Frame());
    if (!isCovered) return;
    const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
    const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
    const float w = static_cast<float>(_layerWidth), h = static_cast<float>(_layerHeight);
    // White leaves the layer's colours alone, so only the group's alpha takes effect.
    const SDL_Color tint = ToSdl({1, 1, 1, _groupAlpha});
    _vertices.push_back({{fx0, fy0}, tint, {fx0 / w, fy0 / h}});
    _vertices.push_back({{fx1, fy0}, tint, {fx1 / w, fy0 / h}});
    _vertices.push_back({{fx1, fy1}, tint, {fx1 / w, fy1 / h}});
    _vertices.push_back({{fx0, fy1}, tint, {fx0 / w, fy1 / h}});
    _batchInfo = &_layer;
    _batchTexture = nullptr;
    _batchBlend = BlendMode::Normal;
    Rasterise(_layer, _vertices.size() - 4, nullptr, {});
    Flush();
    // Forgets the layer, so the next command sees a different texture and sets up a new batch.
    _batchInfo = nullptr;
    return;
  }
  // The same condition under which BeginGroup changed the SDL target.
  if (!_layerTexture || !_isRasterEnabled) return;
  SDL_SetRenderTarget(_window.Native(), nullptr);
  if (!isCovered) return;
  const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
  SDL_SetTextureBlendMode(_layerTexture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(_layerTexture, ToSdl({1, 1, 1, _groupAlpha}).a);
  SDL_RenderCopy(_window.Native(), _layerTexture, &rect, &rect);
  ++_stats.Batches;
  _batchInfo = nullptr;
}

void Renderer::Draw(const DrawList& list, const PerspectiveCamera& camera) {
  std::span<const DrawCommand> commands = list.Commands();
  std::span<const DrawVertex> vertices = list.Vertices();
  std::span<const std::uint32_t> indices = list.Indices();
  _stats.Commands += static_cast<std::uint32_t>(commands.size());

  // Indices are sorted in place of the commands, since the list is read-only here and _order keeps
  // its memory between calls.
  _order.resize(commands.size());
  for (std::uint32_t i = 0; i < _order.size(); ++i) _order[i] = i;
  // Index as the last key keeps equal items in submission order without a stable sort's buffer.
  std::sort(_order.begin(), _order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const DrawParams& pa = commands[a].Params;
    const DrawParams& pb = commands[b].Params;
    if (pa.Layer != pb.Layer) return pa.Layer < pb.Layer;
    if (pa.Layer == DrawLayer::World) {
      float da = pa.Depth + pa.SortBias, db = pb.Depth + pb.SortBias;
      // The larger sum is drawn first: depth 10 with a bias of -0.5 sorts as 9.5, so it comes
      // after, and over, an item at plain depth 10.
      if (da != db) return da > db;
    }
    if (pa.Order != pb.Order) return pa.Order < pb.Order;
    return a < b;
  });

  // A copy, so that fitting the viewport to the output leaves the caller's camera as it was.
  PerspectiveCamera view = camera;
  view.SetViewport(_output.Width, _output.Height);
  const float cx = static_cast<float>(_output.Width) * 0.5f;
  const float cy = static_cast<float>(_output.Height) * 0.5f;
  const float maxX = static_cast<float>(_output.Width), maxY = static_cast<float>(_output.Height);

  _vertices.clear();
  _indices.clear();
  _batchTexture = nullptr;
  _batchInfo = nullptr;
  _batchItems = 0;
  if (_raster) _raster->Begin(_window.Frame());
  for (std::uint32_t ci : _order) {
    const DrawCommand& c = commands[ci];
    // There is one layer, so the old group closes before the next opens. A run takes its alpha
    // from its first command, and a group split by another item in the sorted order is blended as
    // separate runs.
    if (c.Params.Group != _group) {
      if (_group != 0) EndGroup();
      if (c.Params.Group != 0) BeginGroup(c.Params.GroupAlpha);
      _group = c.Params.Group;
    }
    const bool isWorld = c.Params.Layer == DrawLayer::World;
    float ppu = 0;
    if (isWorld) {
      // Size and position both scale by this, so a depth without a positive scale cannot be placed
      // and is skipped.
      ppu = view.PixelsPerUnitAt(c.Params.Depth);
      if (ppu <= 0) {
        ++_stats.Culled;
        continue;
      }
    }

    if (c.TextIndex >= 0) {
      const TextCommand& t = list.Text(c.TextIndex);
      Vec2 anchor;
      float pixels;
      if (isWorld) {
        // The camera's position maps to the centre of the output, and y flips because world y
        // grows upward: at 100 pixels per unit, a point 1 unit above the camera lands 100 pixels
        // above the centre.
        anchor = {cx + (t.Anchor.x - view.Position.x) * ppu,
                  cy - (t.Anchor.y - view.Position.y) * ppu};
        pixels = t.Size * ppu;
      } else {
        anchor = ReferenceToPixels(t.Anchor);
        pixels = t.Size * _screenScale;
      }
      const TextCache::Line line = _texts.Lay(list.TextString(t), t.Face,
                                              static_cast<int>(std::lround(pixels)), t.HasOutline);
      const TextureInfo* info = _textures.Get(line.Texture);
      if (!info) continue;
      float w = static_cast<float>(line.Width), h = static_cast<float>(line.Height);
      float x0 = anchor.x -
                 (t.Align == TextAlign::Left ? 0 : (t.Align == TextAlign::Center ? w * 0.5f : w));
      float y0 = std::round(anchor.y - h * 0.5f);
      // Rounded after alignment, so the line starts on a whole pixel: centred on 100 with a width
      // of 31 it begins at 84.5, which becomes 85.
      x0 = std::round(x0);
      if (x0 > maxX || y0 > maxY || x0 + w < 0 || y0 + h < 0) {
        ++_stats.Culled;
        continue;
      }
      // Flush reads the batch fields, so it runs before they are replaced.
      if (info != _batchInfo || c.Params.Blend != _batchBlend) {
        Flush();
        _batchTexture = info->Native;
        _batchInfo = info;
        _batchBlend = c.Params.Blend;
      }
      SDL_Color col = ToSdl(t.Tint);
      for (const TextCache::GlyphQuad& q : line.Quads) {
        const float gx = x0 + q.X, gy = y0 + q.Y;
        int base = static_cast<int>(_vertices.size());
        _vertices.push_back({{gx, gy}, col, {q.U0, q.V0}});
        _vertices.push_back({{gx + q.W, gy}, col, {q.U1, q.V0}});
        _vertices.push_back({{gx + q.W, gy + q.H}, col, {q.U1, q.V1}});
        _vertices.push_back({{gx, gy + q.H}, col, {q.U0, q.V1}});
        if (_raster) {
          Rasterise(*info, static_cast<std::size_t>(base), nullptr, indices);
          continue;
        }
        // SDL needs indices into the whole shared buffer: a glyph with base 8 adds 8, 9, 10, 8,
        // 10, 11.
        for (int k : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + k);
      }
      continue;
    }

    // Looked up each time: a text rasterised earlier in this loop may have grown the store.
    const TextureInfo* info =
        _textures.Get(c.Texture == kNoTexture ? _textures.WhitePixel() : c.Texture);
    if (!info) continue;  // destroyed or never made: draw nothing rather than a white box
    if (info != _batchInfo || c.Params.Blend != _batchBlend) {
      Flush();
      _batchTexture = info->Native;
      _batchInfo = info;
      _batchBlend = c.Params.Blend;
    }
    const std::size_t base = _vertices.size();
    // The item's bounds in output pixels; the upper ones are hiX and hiY because maxX and maxY are
    // the frame's size.
    float minX = INFINITY, minY = INFINITY, hiX = -INFINITY, hiY = -INFINITY;
    for (std::uint32_t v = 0; v < c.VertexCount; ++v) {
      const DrawVertex& dv = vertices[c.FirstVertex + v];
      SDL_FPoint p;
      if (isWorld) {
        p = {cx + (dv.Position.x - view.Position.x) * ppu,
             cy - (dv.Position.y - view.Position.y) * ppu};
      } else {
        p = {_screenOffset.x + dv.Position.x * _screenScale,
             _screenOffset.y + dv.Position.y * _screenScale};
      }
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      hiX = std::max(hiX, p.x);
      hiY = std::max(hiY, p.y);
      _vertices.push_back({p, ToSdl(dv.Tint), {dv.Uv.x, dv.Uv.y}});
    }
    if (minX > maxX || minY > maxY || hiX < 0 || hiY < 0) {
      // Takes the vertices back before any index refers to them, so the waiting batch is
      // unchanged.
      _vertices.resize(base);
      ++_stats.Culled;
      continue;
    }
    // Comes after the cull test, so items outside the frame do not widen the area EndGroup copies.
    if (_group != 0) {
      _groupMinX = std::min(_groupMinX, minX);
      _groupMinY = std::min(_groupMinY, minY);
      _groupMaxX = std::max(_groupMaxX, hiX);
      _groupMaxY = std::max(_groupMaxY, hiY);
    }
    const int offset = static_cast<int>(base);
    if (c.IsQuad) {
      // SDL's software path draws an axis-aligned quad as a blit and gets mirrored ones wrong
      // unless the corners start top-left and go clockwise; so every quad is put that way.
      SDL_Vertex q[4] = {_vertices[base], _vertices[base + 1], _vertices[base + 2],
                         _vertices[base + 3]};
      // The top-left corner is taken as the one with the smallest x + y.
      int tl = 0;
      for (int k = 1; k < 4; ++k)
        if (q[k].position.x + q[k].position.y < q[tl].position.x + q[tl].position.y) tl = k;
      // A step of 3 modulo 4 walks backwards; the direction chosen is the one whose next corner
      // lies further right. Corners (0,10), (10,10), (10,0), (0,0) start at index 3 with step 3
      // and come out as (0,0), (10,0), (10,10), (0,10).
      int step = q[(tl + 1) % 4].position.x >= q[(tl + 3) % 4].position.x ? 1 : 3;
      for (int k = 0; k < 4; ++k)
        _vertices[base + static_cast<std::size_t>(k)] = q[(tl + step * k) % 4];
      if (_raster) {
        Rasterise(*info, base, nullptr, indices);
        continue;
      }
      // Must follow the reordering above, as it expects the top-left corner first.
      ClipToFrame(&_vertices[base], maxX, maxY, info->Width, info->Height);
      for (int k : {0, 1, 2, 0, 2, 3}) _indices.push_back(offset + k);
      continue;
    }
    if (_raster) {
      // The mesh's indices stay relative here, because Rasterise hands over a pointer to the
      // item's own first vertex.
      Rasterise(*info, base, &c, indices);
      continue;
    }
    for (std::uint32_t k = 0; k < c.IndexCount; ++k)
      _indices.push_back(offset + static_cast<int>(indices[c.FirstIndex + k]));
  }
  // No later command closes a group that runs to the end of the list, so it is closed here, before
  // the last batch is flushed.
  if (_group != 0) EndGroup();
  Flush();
  if (_raster) _raster->Finish();
}

}  // namespace eng
