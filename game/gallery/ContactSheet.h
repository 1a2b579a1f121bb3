#pragma once
// One tall picture of every skin and every animation: first all skins (01..30 and the ape) in
// idle, then each animation of the fighter and kid skeletons posed at its telling moment, every
// figure labelled. Drawn through the game's own renderer, so it shows what a fight would show.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "game/gallery/GalleryAssets.h"

namespace eng {
class Renderer;
class TextCache;
}  // namespace eng

namespace torvik {

class ArtTextures;

struct SheetCell {
  GalleryBody Body = GalleryBody::Fighter;
  FighterLook Look;
  std::string Animation;
  float Time = 0;     // seconds into the animation shown
  std::string Label;  // under the figure
  std::string Note;   // smaller, under the label (the moment shown)
  // Pixels of the sheet, y down.
  int X = 0, Y = 0, Width = 0, Height = 0;
};

class ContactSheet {
 public:
  static constexpr int kWidth = 2400;
  // Every figure at one scale: a fighter (1.9 units) stands about 180 px tall.
  static constexpr float kPixelsPerUnit = 96.0f;

  explicit ContactSheet(const GalleryAssets& assets);
  ~ContactSheet();
  ContactSheet(const ContactSheet&) = delete;
  ContactSheet& operator=(const ContactSheet&) = delete;

  int Width() const { return kWidth; }
  int Height() const { return _height; }
  const std::vector<SheetCell>& Cells() const { return _cells; }

  // Clears the renderer's frame and draws the whole sheet into it; the caller presents or
  // captures it. The renderer's output must be Width() x Height().
  void Draw(eng::Renderer& renderer);

 private:
  struct Section {
    std::string Title;
    int Y = 0;
  };
  void Layout();
  void AddSection(const std::string& title, int& y);
  void AddCells(std::vector<SheetCell> cells, int columns, int cellHeight, int& y);
  void PoseFighters();
  void BuildDecorations(eng::TextureId shadow, eng::TextCache& texts);

  const GalleryAssets& _assets;
  std::vector<SheetCell> _cells;
  std::vector<Section> _sections;
  std::vector<float> _figureX;             // world x of each cell's figure root (its hips)
  std::vector<eng::GameObject*> _figures;  // one per cell
  int _height = 0;
  eng::Scene _scene;
  std::unique_ptr<ArtTextures> _textures;
  eng::DrawList _under;
  eng::DrawList _over;
};

// Renders the sheet headless and writes it as a PNG. False with the reason when the data, the
// renderer or the file fails.
// `fighterNames` maps a skin number to the name its fighter goes by.
bool RenderContactSheet(const std::string& pngPath, std::map<int, std::string> fighterNames,
                        std::string& error);

}  // namespace torvik
