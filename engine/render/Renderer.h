#pragma once
// Draws draw lists through the window's SDL renderer, or our own rasteriser when the window has
// a frame in memory: sorts items far to near (screen layer last), projects world items through
// the camera, maps screen items from the 1920x1080 reference screen onto the window, lays out
// text, and sends runs of items that share a texture and blend mode as one geometry call. All
// buffers are reused, so a warm frame allocates nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/camera/PerspectiveCamera.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureStore.h"
#include "engine/render/Window.h"

struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class Scene;
class SoftwareRasterizer;

class Renderer {
 public:
  static constexpr float kReferenceWidth = 1920;
  static constexpr float kReferenceHeight = 1080;

  struct FrameStats {
    std::uint32_t Commands = 0;  // items submitted
    std::uint32_t Culled = 0;    // items entirely off screen or behind the camera
    std::uint32_t Batches = 0;   // geometry calls sent to SDL
  };

  explicit Renderer(Window& window);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Window& GetWindow() const { return _window; }
  TextureStore& Textures() { return _textures; }
  TextCache& Texts() { return _texts; }

  // Clears the frame and picks up the current output size (the window may have been resized).
  void BeginFrame(Color clear);
  void Draw(const DrawList& list, const PerspectiveCamera& camera);
  // Draws every active renderer of the scene (see RenderSystem).
  void Render(Scene& scene, const PerspectiveCamera& camera);
  void EndFrame();  // presents

  PixelSize Output() const { return _output; }
  // The reference screen is scaled uniformly to fit the output and centred.
  float ScreenScale() const { return _screenScale; }
  Vec2 ScreenOffset() const { return _screenOffset; }
  Vec2 ReferenceToPixels(Vec2 p) const { return _screenOffset + p * _screenScale; }
  Vec2 PixelsToReference(Vec2 p) const { return (p - _screenOffset) / _screenScale; }
  const FrameStats& Stats() const { return _stats; }
  // Off: everything up to the final geometry calls, to measure the renderer's own cost apart
  // from the backend's rasterising.
  void SetRasterEnabled(bool isEnabled) { _isRasterEnabled = isEnabled; }
  // Our own rasteriser when the window uses it (thread count and such), else null.
  SoftwareRasterizer* Rasterizer() const { return _raster.get(); }

 private:
  void UpdateOutput();
  void Emit(SDL_Texture* texture, BlendMode blend, std::size_t firstVertex);
  void Flush();
  void Rasterise(const TextureInfo& texture, std::size_t firstVertex, const DrawCommand* mesh,
                 std::span<const std::uint32_t> indices);
  // A run of grouped items: drawn into the layer, then the layer over the frame.
  void BeginGroup(float alpha);
  void EndGroup();

  Window& _window;
  TextureStore _textures;
  TextCache _texts;
  PixelSize _output;
  float _screenScale = 1;
  Vec2 _screenOffset;
  FrameStats _stats;

  std::vector<std::uint32_t> _order;
  std::vector<SDL_Vertex> _vertices;  // the batch being built, in output pixels
  std::vector<int> _indices;
  SDL_Texture* _batchTexture = nullptr;
  const TextureInfo* _batchInfo =
      nullptr;  // what the run shares (our own rasteriser has no SDL texture)
  BlendMode _batchBlend = BlendMode::Normal;
  bool _isRasterEnabled = true;
  std::unique_ptr<SoftwareRasterizer> _raster;
  std::uint32_t _batchItems = 0;  // items of the current run on our own rasteriser
  DrawList _sceneList;
  // The layer of a group: on our own rasteriser its pixels (premultiplied, the output's size);
  // on SDL's a target texture. Only the part the group covered is cleared and laid over.
  TextureInfo _layer;
  SDL_Texture* _layerTexture = nullptr;
  int _layerWidth = 0, _layerHeight = 0;
  std::int32_t _group = 0;
  float _groupAlpha = 1;
  float _groupMinX = 0, _groupMinY = 0, _groupMaxX = 0, _groupMaxY = 0;
  int _dirtyX0 = 0, _dirtyY0 = 0, _dirtyX1 = 0, _dirtyY1 = 0;  // of the layer, still to clear
};

}  // namespace eng
