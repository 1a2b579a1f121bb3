#pragma once
// The gallery in a window: a page of skins in a grid, all playing the current animation, each
// labelled with its number and name, with keys to step through what the art holds:
//   Left / Right  previous / next animation      Up / Down  previous / next page of skins
//   Space         pause                          G          ghost trail on / off
//   K             kid body on / off              M          ape form on / off
// The window's runner feeds it events, ticks it and lets it draw; RunGalleryWindow is such a
// runner on its own.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "game/gallery/GalleryAssets.h"

union SDL_Event;

namespace eng {
class Renderer;
class SkeletonAnimation;
class Window;
}  // namespace eng

namespace torvik {

class ArtTextures;

class Gallery {
 public:
  // `assets` must outlive the gallery.
  explicit Gallery(const GalleryAssets& assets);
  ~Gallery();
  Gallery(const Gallery&) = delete;
  Gallery& operator=(const Gallery&) = delete;

  // True when the event was one of the gallery's keys.
  bool HandleEvent(const SDL_Event& event);
  // Advances the animations by `dt` real seconds (nothing moves while paused).
  void Tick(float dt);
  // Clears the renderer's frame and draws the page; the caller presents it (EndFrame). The
  // first draw (and a resize) fits the grid and the art's scale to the output.
  void Draw(eng::Renderer& renderer);

  void StepAnimation(int delta);
  void StepPage(int delta);
  void SetPaused(bool isPaused);
  void SetGhostTrail(bool isOn);
  void SetBody(GalleryBody body);
  void SetMonkey(bool isMonkey);

  std::string_view CurrentAnimation() const;
  int AnimationIndex() const { return _animation; }
  int AnimationCount() const;
  int Page() const { return _page; }
  int PageCount() const;
  int PageSize() const { return _columns * _rows; }
  bool IsPaused() const { return _isPaused; }
  bool IsGhostTrailOn() const { return _isGhostTrailOn; }
  GalleryBody Body() const { return _body; }
  bool IsMonkey() const { return _isMonkey; }
  eng::Scene& GetScene() { return _scene; }
  // The fighters on the current page, in grid order.
  std::vector<eng::SkeletonAnimation*> VisibleFighters() const;

 private:
  struct Cell {
    eng::GameObject* Object = nullptr;
    eng::SkeletonAnimation* Animation = nullptr;
    std::string Label;
  };
  // The page's grid in world units: cells below the header band, from the left edge.
  struct Grid {
    float CellWidth = 0, CellHeight = 0;
    float Left = 0, Top = 0;
  };
  Grid PageGrid() const;
  void Fit(int width, int height);
  void Show();
  void BuildDecorations();
  std::vector<Cell>& Cells() { return _cells[static_cast<size_t>(_body)]; }
  const std::vector<Cell>& Cells() const { return _cells[static_cast<size_t>(_body)]; }

  const GalleryAssets& _assets;
  eng::Scene _scene;
  std::array<std::vector<Cell>, 2> _cells;  // per body, one per skin
  std::unique_ptr<ArtTextures> _textures;
  eng::TextureId _shadow = eng::kNoTexture;
  GalleryBody _body = GalleryBody::Fighter;
  int _animation = 0;
  int _page = 0;
  int _columns = 1, _rows = 1;
  int _outputWidth = 0, _outputHeight = 0;
  bool _isPaused = false;
  bool _isGhostTrailOn = false;
  bool _isMonkey = false;
  std::string _header;
  eng::DrawList _under;
  eng::DrawList _over;
};

// Opens nothing: runs the gallery in `window` until the window is closed or Escape is pressed
// (F11 toggles fullscreen). False with the reason when the gallery's data does not load.
// `fighterNames` maps a skin number to the name its fighter goes by.
bool RunGalleryWindow(eng::Window& window, std::map<int, std::string> fighterNames,
                      std::string& error);

}  // namespace torvik
