/*
 * Shows the skins in a paged grid, all playing the same clip, and lets the keyboard change the
 * clip, page, body and form. The constructor spawns every skin for both bodies once; after that,
 * changes only show, hide, move and redress those objects. The setters end in Show, directly or
 * through Fit, which brings the current page in line with the state and then rebuilds the panels
 * and texts. Draw picks up the real output size and bakes the art on its first call.
 * RunGalleryWindow drives it all: events, one tick, one draw.
 */
#include "game/gallery/Gallery.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/camera/PerspectiveCamera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "game/art/ArtTextures.h"
#include "game/gallery/GalleryPalette.h"

namespace torvik {

namespace {

constexpr float kCameraDistance = 10.0f;
constexpr float kHeaderUnits = 0.55f;  // the band the key help sits in
constexpr float kLabelUnits = 0.42f;   // under the feet
// Room for one figure: a fighter's lunge or stick, a kid's smaller frame.
constexpr float kFighterCellWidth = 2.1f, kFighterCellHeight = 2.7f;
constexpr float kKidCellWidth = 1.45f, kKidCellHeight = 1.8f;

constexpr const char* kHelp =
    "Left/Right animation   Up/Down page   Space pause   G ghosts   K kid   M ape";

float VisibleHeight() { return static_cast<float>(ArtTextures::kVisibleWorldHeight); }

}  // namespace

// Everything starts hidden, and Show switches on the current page. The size given to Fit is a
// starting value that Draw replaces when the output differs.
Gallery::Gallery(const GalleryAssets& assets) : _assets(assets) {
  for (GalleryBody body : {GalleryBody::Fighter, GalleryBody::Kid}) {
    auto& cells = _cells[static_cast<size_t>(body)];
    for (int n = 1; n <= GalleryAssets::kSkinCount; ++n) {
      Cell c;
      c.Object = _assets.SpawnFighter(_scene, body, FighterLook{n, false, 0}, {0, 0, 0});
      c.Animation = c.Object->GetComponent<eng::SkeletonAnimation>();
      c.Object->SetActive(false);
      cells.push_back(std::move(c));
    }
  }
  Fit(1280, 720);
}

Gallery::~Gallery() = default;

int Gallery::AnimationCount() const {
  return static_cast<int>(_assets.Skeleton(_body)->Animations().size());
}

std::string_view Gallery::CurrentAnimation() const {
  const auto& anims = _assets.Skeleton(_body)->Animations();
  return anims.empty() ? std::string_view{} : anims[static_cast<size_t>(_animation)].NameText;
}

// Rounds up, so a part-filled last page counts: 30 skins at 8 a page make (30 + 7) / 8 = 4 pages.
int Gallery::PageCount() const {
  const int size = std::max(PageSize(), 1);
  return (GalleryAssets::kSkinCount + size - 1) / size;
}

std::vector<eng::SkeletonAnimation*> Gallery::VisibleFighters() const {
  std::vector<eng::SkeletonAnimation*> out;
  for (const Cell& c : Cells()) {
    if (c.Object->IsActiveSelf()) out.push_back(c.Animation);
  }
  return out;
}

// Returns whether the key was used. Held arrow keys keep stepping, while the toggles act on the
// first press alone; their repeats are still reported as used.
bool Gallery::HandleEvent(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return false;
  switch (event.key.keysym.sym) {
    case SDLK_RIGHT:
      StepAnimation(1);
      return true;
    case SDLK_LEFT:
      StepAnimation(-1);
      return true;
    case SDLK_DOWN:
      StepPage(1);
      return true;
    case SDLK_UP:
      StepPage(-1);
      return true;
    case SDLK_SPACE:
      if (event.key.repeat) return true;
      SetPaused(!_isPaused);
      return true;
    case SDLK_g:
      if (!event.key.repeat) SetGhostTrail(!_isGhostTrailOn);
      return true;
    case SDLK_k:
      if (!event.key.repeat)
        SetBody(_body == GalleryBody::Kid ? GalleryBody::Fighter : GalleryBody::Kid);
      return true;
    case SDLK_m:
      if (!event.key.repeat) SetMonkey(!_isMonkey);
      return true;
    default:
      return false;
  }
}

void Gallery::StepAnimation(int delta) {
  const int count = AnimationCount();
  if (count == 0) return;
  // The remainder of a negative number is negative in C++, so count is added and the remainder
  // taken again: from clip 0 of 5, a step of -1 gives -1, then 4.
  _animation = ((_animation + delta) % count + count) % count;
  Show();
}

void Gallery::StepPage(int delta) {
  const int count = PageCount();
  _page = ((_page + delta) % count + count) % count;
  Show();
}

void Gallery::SetPaused(bool isPaused) {
  _isPaused = isPaused;
  // Pausing stops the scene's time, not the loop, so ticks and draws go on and the keys still
  // work.
  _scene.Time().SetTimeScale(isPaused ? 0.0f : 1.0f);
  Show();
}

void Gallery::SetGhostTrail(bool isOn) {
  _isGhostTrailOn = isOn;
  Show();
}

void Gallery::SetBody(GalleryBody body) {
  if (body == _body) return;
  // Stay on the same animation when the other body has it.
  const std::string name(CurrentAnimation());
  // Changed after the name is read, because CurrentAnimation looks in the current body's list.
  // Indices differ between the two skeletons, so the clip is found again by name, falling back to
  // the first one.
  _body = body;
  _animation = 0;
  const auto& anims = _assets.Skeleton(_body)->Animations();
  for (size_t i = 0; i < anims.size(); ++i) {
    if (anims[i].NameText == name) _animation = static_cast<int>(i);
  }
  // Show only handles the current body's cells, so the other body's must be hidden here or both
  // would be drawn.
  for (const Cell& c : _cells[static_cast<size_t>(body == GalleryBody::Kid ? GalleryBody::Fighter
                                                                           : GalleryBody::Kid)]) {
    c.Object->SetActive(false);
  }
  // The two bodies use different cell sizes, so the grid and page count have to be worked out
  // again; Fit then calls Show.
  Fit(_outputWidth, _outputHeight);
}

void Gallery::SetMonkey(bool isMonkey) {
  _isMonkey = isMonkey;
  Show();
}

// Chooses how many whole cells fit. With 10 units of visible width, fighters get 10 / 2.1 = 4
// columns and kids 10 / 1.45 = 6. The lower limit of one keeps later divisions valid in a tiny
// window.
void Gallery::Fit(int width, int height) {
  _outputWidth = std::max(width, 1);
  _outputHeight = std::max(height, 1);
  const float visibleWidth =
      VisibleHeight() * static_cast<float>(_outputWidth) / static_cast<float>(_outputHeight);
  const bool isKid = _body == GalleryBody::Kid;
  _columns =
      std::max(1, static_cast<int>(visibleWidth / (isKid ? kKidCellWidth : kFighterCellWidth)));
  _rows = std::max(1, static_cast<int>((VisibleHeight() - kHeaderUnits) /
                                       (isKid ? kKidCellHeight : kFighterCellHeight)));
  // Follows the new columns and rows, since a larger grid has fewer pages and the old page may no
  // longer exist.
  _page = std::min(_page, PageCount() - 1);
  Show();
}

// Stretches the cells to share out the space that whole cells leave over: 4 columns in 10 units
// are 2.5 wide each. The origin is the middle of the view, so the left edge is negative and rows
// run down from below the header band.
Gallery::Grid Gallery::PageGrid() const {
  const float visibleWidth =
      VisibleHeight() * static_cast<float>(_outputWidth) / static_cast<float>(_outputHeight);
  return {visibleWidth / static_cast<float>(_columns),
          (VisibleHeight() - kHeaderUnits) / static_cast<float>(_rows), -visibleWidth * 0.5f,
          VisibleHeight() * 0.5f - kHeaderUnits};
}

void Gallery::Show() {
  const auto& anims = _assets.Skeleton(_body)->Animations();
  const std::string_view name = CurrentAnimation();
  const auto [cellWidth, cellHeight, left, top] = PageGrid();
  const int first = _page * PageSize();
  std::vector<Cell>& cells = Cells();
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    Cell& c = cells[static_cast<size_t>(i)];
    // Position on the page, from 0: with 8 a page, index 10 on the second page has slot 2. Values
    // outside the page are hidden.
    const int slot = i - first;
    const bool isShown = slot >= 0 && slot < PageSize();
    c.Object->SetActive(isShown);
    if (!isShown) continue;
    const int skin = i + 1;
    const float x = left + (static_cast<float>(slot % _columns) + 0.5f) * cellWidth;
    // The row's lower edge plus the label band, which puts the feet just above the label.
    const float y = top - static_cast<float>(slot / _columns + 1) * cellHeight + kLabelUnits;
    c.Object->GetTransform().SetPosition({x, y, 0});
    // The three sticks go round the skins, so a page shows all of them.
    const FighterLook look =
        FighterDress::ForAnimation(FighterLook{skin, _isMonkey, 0}, name, (skin - 1) % 3 + 1);
    FighterDress::Apply(c.Animation->GetSkeleton(), look, _assets.Skins());
    // A figure already on this clip isn't restarted, so toggling ghosts, the ape or pause doesn't
    // throw it back to the first frame.
    if (!anims.empty() && c.Animation->GetState().CurrentName() != name) {
      c.Animation->GetState().SetAnimation(name, true);
    }
    c.Animation->GetGhostTrail().SetEnabled(_isGhostTrailOn);
    char label[64];
    if (_isMonkey) {
      std::snprintf(label, sizeof label, "%02d ape", skin);
    } else {
      std::snprintf(label, sizeof label, "%02d %s", skin, _assets.NameOf(skin).c_str());
    }
    c.Label = label;
  }
  char header[160];
  // The name is a string view, so its length is passed along instead of relying on a terminator.
  std::snprintf(header, sizeof header, "%.*s   %d/%d   %s%s   page %d/%d%s%s",
                static_cast<int>(name.size()), name.data(), _animation + 1, AnimationCount(),
                _body == GalleryBody::Kid ? "kid" : "fighter", _isMonkey ? ", ape" : "", _page + 1,
                PageCount(), _isPaused ? "   paused" : "", _isGhostTrailOn ? "   ghosts" : "");
  _header = header;
  BuildDecorations();
}

// Counts visible cells to recover their slots. This works because Show activates one unbroken run
// of cells in list order, so it must have run first.
void Gallery::BuildDecorations() {
  _under.Clear();
  _over.Clear();
  const auto [cellWidth, cellHeight, left, top] = PageGrid();
  eng::DrawParams world;
  eng::DrawParams front = world;
  front.Order = 1;
  const float gap = 0.01f;
  const float shadowWidth = _body == GalleryBody::Kid ? 0.6f : 0.9f;
  _under.AddFilledRect(world, {left, top}, {-left, VisibleHeight() * 0.5f}, GalleryPalette::Band);
  int slot = 0;
  for (const Cell& c : Cells()) {
    if (!c.Object->IsActiveSelf()) continue;
    const int column = slot % _columns, row = slot / _columns;
    const eng::Vec2 min{left + static_cast<float>(column) * cellWidth,
                        top - static_cast<float>(row + 1) * cellHeight};
    const eng::Vec2 max{min.x + cellWidth, min.y + cellHeight};
    _under.AddFilledRect(world, {min.x + gap, min.y + gap}, {max.x - gap, max.y - gap},
                         (column + row) % 2 ? GalleryPalette::PanelB : GalleryPalette::PanelA);
    const eng::Vec3 feet = c.Object->GetTransform().Position();
    // The constructor gets here through Show before Draw has fetched the shadow texture.
    if (_shadow != eng::kNoTexture) {
      _under.AddRect(front, _shadow, {feet.x - shadowWidth * 0.5f, feet.y - 0.06f},
                     {feet.x + shadowWidth * 0.5f, feet.y + 0.06f}, {0, 0, 0, 0.45f});
    }
    _over.AddText(front, c.Label, {feet.x, min.y + kLabelUnits * 0.5f},
                  _body == GalleryBody::Kid ? 0.16f : 0.2f, GalleryPalette::Label,
                  eng::FontFace::Body, eng::TextAlign::Center, true);
    ++slot;
  }
  eng::DrawParams screen;
  screen.Layer = eng::DrawLayer::Screen;
  _over.AddText(screen, _header, {30, 32}, 40, GalleryPalette::Accent, eng::FontFace::Body,
                eng::TextAlign::Left, true);
  _over.AddText(screen, kHelp, {30, 76}, 26, GalleryPalette::Note, eng::FontFace::Body,
                eng::TextAlign::Left);
}

void Gallery::Tick(float dt) { _scene.Tick(dt); }

void Gallery::Draw(eng::Renderer& renderer) {
  renderer.BeginFrame(GalleryPalette::Background);
  const eng::PixelSize out = renderer.Output();
  // Bakes both bodies, hidden figures included, so switching body or page later needs no new bake.
  if (!_textures) {
    std::vector<eng::GameObject*> figures;
    for (const auto& cells : _cells)
      for (const Cell& c : cells) figures.push_back(c.Object);
    _textures = _assets.BakeArt(renderer.Textures(), ArtTextures::PixelsPerUnitFor(out.Height),
                                _scene, figures);
    _shadow = renderer.Textures().SoftGlow();
    // Needed even when the output size is unchanged and Fit is skipped below; otherwise the
    // shadows would be missing until the next key press.
    BuildDecorations();
  }
  if (out.Width != _outputWidth || out.Height != _outputHeight) {
    _textures->FitOutputHeight(out.Height);
    Fit(out.Width, out.Height);
  }
  eng::PerspectiveCamera camera;
  camera.Position = {0, 0, -kCameraDistance};
  // Makes the visible world height exactly fill the view at the figures' depth, so the edges
  // PageGrid computes match the window's.
  camera.FieldOfView =
      2.0f * std::atan(VisibleHeight() * 0.5f / kCameraDistance) * 180.0f / 3.14159265f;
  renderer.Draw(_under, camera);
  renderer.Render(_scene, camera);
  renderer.Draw(_over, camera);
}

bool RunGalleryWindow(eng::Window& window, std::map<int, std::string> fighterNames,
                      std::string& error) {
  GalleryAssets assets;
  if (!assets.Load(error)) return false;
  assets.SetFighterNames(std::move(fighterNames));
  eng::Renderer renderer(window);
  Gallery gallery(assets);
  const float tick = gallery.GetScene().Time().FixedTick();
  for (bool isRunning = true; isRunning;) {
    SDL_Event event;
    // Empties the queue before each frame. Escape and F11 are taken here and never reach the
    // gallery; after a quit, the current frame is still finished before the loop ends.
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT)
        isRunning = false;
      else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)
        isRunning = false;
      else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
        window.ToggleFullscreen();
      else
        gallery.HandleEvent(event);
    }
    // One fixed step a presented frame; vsync paces the loop.
    gallery.Tick(tick);
    gallery.Draw(renderer);
    renderer.EndFrame();
  }
  return true;
}

}  // namespace torvik
