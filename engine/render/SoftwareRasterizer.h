#pragma once
// Our own rasteriser for frames drawn into memory (headless, captures, and a fallback where no
// GPU renderer exists): convex textured polygons with nearest sampling, tint, straight-alpha
// "over" and additive blending into an ARGB8888 buffer. Items are collected, then drawn in
// horizontal bands, optionally on several threads; every pixel sees the same operations in the
// same order whatever the split, so the result does not depend on the thread count.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Vertex;

namespace eng {

struct TextureInfo;

// A 32-bit ARGB frame in memory; Pitch counts pixels per row.
struct FrameBuffer {
  std::uint32_t* Pixels = nullptr;
  int Width = 0, Height = 0, Pitch = 0;
};

class SoftwareRasterizer {
 public:
  // A convex polygon (a clipped quad may gain corners) with its attribute planes, ready to
  // scan: positions in output pixels, texture coordinates in texels.
  struct Primitive;
  // Returns the pixels it covered.
  using FillFunction = std::uint32_t (*)(const Primitive&, int rowBegin, int rowEnd,
                                         const FrameBuffer&);

  static constexpr int kMaxCorners = 8;
  struct Primitive {
    float X[kMaxCorners], Y[kMaxCorners];
    int Corners = 0;
    int RowBegin = 0, RowEnd = 0;  // rows whose centres it may cover, within the frame
    // value(x, y) = At0 + Dx * x + Dy * y at pixel centres.
    double U0 = 0, UDx = 0, UDy = 0, V0 = 0, VDx = 0, VDy = 0;
    double C0[4] = {}, CDx[4] = {}, CDy[4] = {};  // r, g, b, a 0..255 when the tint varies
    std::int32_t CStep[4] = {};                   // CDx in 16.16, the step from pixel to pixel
    std::int32_t UStep = 0, VStep = 0;            // per pixel along x, 16.16 texels
    std::int64_t URow0 = 0, URowStep = 0;         // 16.16 u at x = 0 of row 0, and per row
    std::int64_t VRow0 = 0, VRowStep = 0;
    std::uint32_t Solid = 0;                        // premultiplied colour of an untextured fill
    std::uint8_t Factor[4] = {255, 255, 255, 255};  // premultiplied tint: r*a, g*a, b*a, a
    alignas(32) std::uint16_t Factors[16] = {};     // the same as b, g, r, a for four pixels
    const std::uint32_t* Texels = nullptr;          // premultiplied ARGB
    int TexWidth = 0, TexHeight = 0;
    bool IsStraight = false;      // a picture at 1:1, rows along rows (mirrored or not)
    bool IsNearStraight = false;  // rows along rows, not mirrored, within an eighth of 1:1
    // The texture's runs (see TextureInfo), when it has them and is drawn with rows along rows,
    // not mirrored; the straight path draws by them.
    const std::uint32_t* Runs = nullptr;
    const std::uint32_t* RowRuns = nullptr;
    // Has runs, untinted, "over": where its opaque runs cover a whole frame row, nothing drawn
    // before it on that row shows.
    bool IsOccluder = false;
    FillFunction Fill = nullptr;
  };

  // r, g, b, a (0..255) = At0 + Dx * x + Dy * y.
  struct ColourPlane {
    double At0[4], Dx[4], Dy[4];
  };

  SoftwareRasterizer();
  ~SoftwareRasterizer();
  SoftwareRasterizer(const SoftwareRasterizer&) = delete;
  SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

  // Threads that draw a frame, the caller's included; 1 draws on the caller alone.
  void SetThreadCount(int count);
  int ThreadCount() const { return _threadCount; }

  // Starts collecting items for `target`.
  void Begin(const FrameBuffer& target);
  // Corners in order around a convex quad, in output pixels. A parallelogram whose texture
  // coordinates and tint follow its shape is one primitive; any other quad is split along the
  // 0-2 diagonal like two triangles.
  void AddQuad(const TextureInfo& texture, BlendMode blend, const SDL_Vertex* corners);
  void AddTriangle(const TextureInfo& texture, BlendMode blend, const SDL_Vertex& a,
                   const SDL_Vertex& b, const SDL_Vertex& c);
  // An indexed triangle list, drawn with the pixels of its triangles one by one but in fewer
  // items: a run of triangles fanned around one corner with one flat colour (the body of an
  // interface shape) becomes convex polygons, and two triangles that make a parallelogram on
  // which everything is affine (a strip of a soft rim along a straight edge) become one.
  void AddMesh(const TextureInfo& texture, BlendMode blend, const SDL_Vertex* vertices,
               std::span<const std::uint32_t> indices);
  // Draws everything collected since Begin, in order, and empties the list.
  void Finish();
  // The next Finish first fills `target` with `argb` (one 32-bit pixel), but only on rows that no
  // opaque picture of that draw covers edge to edge; FinishClear fills it whole if no draw came.
  void ClearOnNextDraw(const FrameBuffer& target, std::uint32_t argb);
  void FinishClear();

  std::size_t PrimitiveCount() const { return _primitives.size(); }
  // Pixels covered since the rasteriser was made, counted once per item that covers them: over a
  // frame, its overdraw times its area.
  std::uint64_t PixelsDrawn() const { return _pixelsDrawn; }
  // Of those, the pixels of pictures drawn at 1:1 (the straight-copy path).
  std::uint64_t PixelsStraight() const { return _pixelsStraight; }

 private:
  // `plane`, when given, is the colour wherever the corners' colours differ.
  void AddPolygon(const TextureInfo& texture, BlendMode blend, const SDL_Vertex* const* corners,
                  int count, const ColourPlane* plane = nullptr);
  void AddQuadOf(const TextureInfo& texture, BlendMode blend, const SDL_Vertex* const* corners);
  // Triangles from `first` on that fan around one corner as a convex polygon with one colour or
  // one colour plane, added as polygons; returns the triangles used, 0 when they are not such a
  // fan.
  std::size_t AddFan(const TextureInfo& texture, BlendMode blend, const SDL_Vertex* vertices,
                     std::span<const std::uint32_t> indices, std::size_t first);
  void DrawBands();
  void DrawShare();
  void DrawBand(int band);
  // Per row of the band, the index of the last item that hides everything before it there (-1:
  // none); returns the last such item.
  int FindOccluders(int rowBegin, int rowEnd, int* firstShown) const;
  void StopWorkers();
  void WorkerLoop(std::uint64_t seen);

  FrameBuffer _target;
  std::vector<Primitive> _primitives;
  FrameBuffer _clearTarget;
  std::uint32_t _clearPixel = 0;
  bool _isClearPending = false;
  bool _isClearing = false;  // this draw's bands fill their shown rows first

  int _threadCount = 1;
  std::vector<std::thread> _workers;
  // Bands are taken from _nextBand by whoever is awake: the caller never waits for a worker
  // that has not started, only for bands being drawn. A frame is two draws a few hundred
  // microseconds apart (the world, then the interface), so the workers spin that long before
  // sleeping on the condition variable, and are drawing at once when the next draw comes.
  std::mutex _mutex;
  std::condition_variable _wake, _done;
  std::atomic<std::uint64_t> _generation{0};
  std::atomic<bool> _isStopping{false};
  std::atomic<int> _nextBand{0};
  std::atomic<int> _bandsDone{0};
  std::atomic<int> _bandCount{0};  // read by a late worker while the next draw is set up
  // Per band, so bands on other threads never share: all pixels, and those drawn at 1:1.
  std::vector<std::uint64_t> _bandPixels, _bandStraight;
  std::uint64_t _pixelsDrawn = 0, _pixelsStraight = 0;
};

}  // namespace eng
