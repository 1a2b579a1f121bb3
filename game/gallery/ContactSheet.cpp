/*
 * Lays out a fixed-width sheet of labelled figures, poses each one in its cell and renders the
 * result to a PNG without a visible window. The constructor does the work that needs no renderer:
 * Layout fills the cell list and the sheet height, then PoseFighters spawns one scene object per
 * cell and places it. Draw bakes the art on its first call, rebuilds the panels and texts, and
 * draws them behind and in front of the scene. The cell, figure and figure-x lists share one
 * index, so they must keep the same order and length. Layout works in sheet pixels with y down,
 * and World turns those into scene units with y up.
 */
#include "game/gallery/ContactSheet.h"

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

constexpr int kTitleHeight = 100;
constexpr int kSectionHeight = 60;
constexpr int kSkinColumns = 16;
constexpr int kSkinCellHeight = 285;  // room over a tall body's hair
constexpr int kAnimColumns = 10;
constexpr int kFighterCellHeight = 310;  // a tall body with its fists up
constexpr int kKidCellHeight = 200;
constexpr int kLabelBand = 52;  // under the feet: the label and its note
constexpr int kFooter = 24;

// The skins the animation sections wear: one with a hair tail for the fighter, so the lock's
// swing shows, and another with one for the kid.
constexpr int kFighterAnimationSkin = 11;
constexpr int kKidAnimationSkin = 3;

// Sheet pixels to world units, with y negated because the sheet counts down and the world counts
// up: at 96 px per unit, (96, 192) becomes (1, -2).
eng::Vec2 World(float px, float py) {
  return {px / ContactSheet::kPixelsPerUnit, -py / ContactSheet::kPixelsPerUnit};
}
float Units(float px) { return px / ContactSheet::kPixelsPerUnit; }

// Gives the shown time, the clip length and the name of an event at that moment, if there is one.
// Times are floats, so they match within 0.0001 s; when several events share the moment, the last
// in the list is named.
std::string MomentNote(const eng::Animation& anim, float time) {
  char buf[64];
  const char* what = "";
  for (const eng::EventKey& e : anim.Events) {
    if (std::abs(e.Time - time) < 1e-4f) what = e.NameText.data();
  }
  std::snprintf(buf, sizeof buf, "%.2f / %.2f s%s%s", time, anim.Duration, *what ? "  " : "", what);
  return buf;
}

}  // namespace

// The order matters: PoseFighters reads the cell rectangles that Layout assigns. Baking waits for
// Draw, because it needs the renderer's textures.
ContactSheet::ContactSheet(const GalleryAssets& assets) : _assets(assets) {
  Layout();
  PoseFighters();
}

// Defined here, where ArtTextures is a complete type; the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
ContactSheet::~ContactSheet() = default;

void ContactSheet::AddSection(const std::string& title, int& y) {
  _sections.push_back({title, y});
  y += kSectionHeight;
}

// Fills the grid row by row and moves y past it. Whatever the integer division of the sheet width
// leaves over is split between the two sides; 16 and 10 columns divide 2400 exactly, giving cells
// of 150 and 240 px and no margin.
void ContactSheet::AddCells(std::vector<SheetCell> cells, int columns, int cellHeight, int& y) {
  const int width = kWidth / columns;
  const int left = (kWidth - width * columns) / 2;
  for (size_t i = 0; i < cells.size(); ++i) {
    SheetCell& c = cells[i];
    c.X = left + static_cast<int>(i % columns) * width;
    c.Y = y + static_cast<int>(i / columns) * cellHeight;
    c.Width = width;
    c.Height = cellHeight;
    _cells.push_back(std::move(c));
  }
  // Rounds up so a part-filled last row still gets its full height: 31 cells in 16 columns make
  // (31 + 15) / 16 = 2 rows. cells.size() is still valid here, as only the elements were moved
  // from, not the vector.
  y += static_cast<int>((cells.size() + columns - 1) / columns) * cellHeight;
}

// Walks y down the sheet from the title band, each section starting where the last one ended. Both
// skeletons are dereferenced at once, so the assets must be loaded before a sheet is built.
void ContactSheet::Layout() {
  int y = kTitleHeight;
  const eng::SkeletonData& fighter = *_assets.Skeleton(GalleryBody::Fighter);
  const eng::SkeletonData& kid = *_assets.Skeleton(GalleryBody::Kid);

  std::vector<SheetCell> skins;
  const eng::Animation* idle = fighter.FindAnimation("idle");
  for (int n = 1; n <= GalleryAssets::kSkinCount; ++n) {
    SheetCell c;
    c.Look.Skin = n;
    // Without an idle clip the name stays empty, which PoseFighters takes as a request for the
    // setup pose.
    c.Animation = idle ? "idle" : "";
    c.Time = idle ? GalleryAssets::PoseTime(*idle) : 0.0f;
    char label[8];
    std::snprintf(label, sizeof label, "%02d", n);
    c.Label = label;
    c.Note = _assets.NameOf(n);
    skins.push_back(std::move(c));
  }
  // Copied from the first skin's cell to inherit its idle clip and time, before the list is moved
  // away below.
  SheetCell ape = skins.front();
  ape.Look = FighterLook{1, true, 0};
  ape.Label = "ape";
  ape.Note = "Torvik_monkey";
  skins.push_back(std::move(ape));
  AddSection("Skins 01-30 and the ape, idle", y);
  AddCells(std::move(skins), kSkinColumns, kSkinCellHeight, y);

  // One cell per clip in the skeleton's own order. The stick counter lives inside the call, so the
  // fighter and kid sections each start again from the first stick.
  auto animationCells = [&](const eng::SkeletonData& data, GalleryBody body, int skin) {
    std::vector<SheetCell> cells;
    int stick = 0;
    for (const eng::Animation& anim : data.Animations()) {
      SheetCell c;
      c.Body = body;
      c.Animation = std::string(anim.NameText);
      FighterLook look{skin, c.Animation.starts_with("monkey_"), 0};
      // Cycle the three sticks so each one is seen in hand.
      if (FighterDress::NeedsStick(c.Animation)) stick = stick % 3 + 1;
      // ForAnimation drops the stick for clips that need none, so the counter can keep its value
      // between stick clips: it runs 1, 2, 3, 1 over those alone.
      c.Look = FighterDress::ForAnimation(look, c.Animation, stick);
      c.Time = GalleryAssets::PoseTime(anim);
      c.Label = c.Animation;
      c.Note = MomentNote(anim, c.Time);
      cells.push_back(std::move(c));
    }
    return cells;
  };
  char title[160];
  std::snprintf(title, sizeof title,
                "Fighter animations (%zu): skin %02d, the ape for monkey_*, sticks for weapon_*",
                fighter.Animations().size(), kFighterAnimationSkin);
  AddSection(title, y);
  AddCells(animationCells(fighter, GalleryBody::Fighter, kFighterAnimationSkin), kAnimColumns,
           kFighterCellHeight, y);
  std::snprintf(title, sizeof title, "Kid animations (%zu): skin %02d", kid.Animations().size(),
                kKidAnimationSkin);
  AddSection(title, y);
  AddCells(animationCells(kid, GalleryBody::Kid, kKidAnimationSkin), kAnimColumns, kKidCellHeight,
           y);
  _height = y + kFooter;
}

// Spawns every figure at the origin, poses it, measures it and then moves it to its cell. Each
// pass adds one entry to _figures and one to _figureX, which keeps them in step with _cells.
void ContactSheet::PoseFighters() {
  _figureX.reserve(_cells.size());
  for (SheetCell& c : _cells) {
    eng::GameObject* object = _assets.SpawnFighter(_scene, c.Body, c.Look, {0, 0, 0});
    _figures.push_back(object);
    auto* anim = object->GetComponent<eng::SkeletonAnimation>();
    eng::Skeleton& skeleton = anim->GetSkeleton();
    // No blending between clips: the loop below may set the clip again at another time, and the
    // measured pose must be that clip alone, not a mix with the pose before it.
    anim->GetState().DefaultMix = 0.0f;
    float lo = 0, hi = 0, top = 0;
    // Bounds of the drawn parts, found by putting the corners of a unit square centred on zero
    // through each part's transform. The lower edge isn't tracked; height is counted from the root
    // at y = 0.
    auto measure = [&] {
      lo = INFINITY;
      hi = -INFINITY;
      top = -INFINITY;
      for (const eng::DrawItem& item : skeleton.DrawList()) {
        for (eng::Vec2 corner : {eng::Vec2{-0.5f, -0.5f}, eng::Vec2{0.5f, -0.5f},
                                 eng::Vec2{0.5f, 0.5f}, eng::Vec2{-0.5f, 0.5f}}) {
          const eng::Vec2 p = item.Transform.Apply(corner);
          lo = std::min(lo, p.x);
          hi = std::max(hi, p.x);
          top = std::max(top, p.y);
        }
      }
      // With nothing drawn, the bounds are still infinite and crossed; zeros keep infinity out of
      // the areas and the position below.
      if (lo > hi) lo = hi = top = 0;
    };
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    measure();
    // The setup pose is the yardstick for this figure's own skin and body, so a short kid isn't
    // judged against a tall fighter.
    const float standingTop = top;
    const float standingArea = (hi - lo) * top;
    auto pose = [&](float time) {
      if (!c.Animation.empty() && anim->GetState().SetAnimation(c.Animation, false)) {
        anim->Advance(time);
      } else {
        skeleton.SetToSetupPose();
        skeleton.UpdateWorldTransform();
      }
      measure();
    };
    pose(c.Time);
    // A vanishing move (teleport) has shrunk the body to a dot at its telling moment; show it
    // earlier, while there is still a body to read. A fall or a sit covers about as much as
    // a standing body, only turned, so the covered area tells them apart from a vanish.
    const eng::Animation* clip =
        c.Animation.empty() ? nullptr : skeleton.Data().FindAnimation(c.Animation);
    constexpr float kVanished = 0.35f;
    constexpr float kStretched = 1.3f;
    // Each pass tests the current pose before trying an earlier time, so a readable first pose is
    // left alone. For a standing area of 2.0 the pose must cover at least 0.7; if it doesn't, a
    // 0.6 s clip moves to 0.21 s, then 0.15 s and so on. The pose at 0.05 is kept without a
    // further test. Time and note change together, so the caption matches the picture.
    for (float fraction : {0.35f, 0.25f, 0.15f, 0.05f}) {
      const bool isReadable =
          (hi - lo) * top >= standingArea * kVanished && top <= standingTop * kStretched;
      if (isReadable || !clip) break;
      c.Time = clip->Duration * fraction;
      c.Note = MomentNote(*clip, c.Time);
      pose(c.Time);
    }
    // Centre the figure on what it covers, so a lunge or a stick does not push it out of
    // its cell; the feet stay on the cell's ground line.
    const float centre = (lo + hi) * 0.5f;
    const eng::Vec2 ground =
        World(c.X + c.Width * 0.5f, static_cast<float>(c.Y + c.Height - kLabelBand));
    // Shifts the root by the offset of the pose's middle. A pose reaching from -0.4 to 0.8 has its
    // centre at 0.2, so the root goes 0.2 left of the cell's middle.
    object->GetTransform().SetPosition({ground.x - centre, ground.y, 0});
    _figureX.push_back(ground.x - centre);
  }
}

void ContactSheet::BuildDecorations(eng::TextureId shadow, eng::TextCache& texts) {
  // The widest label fixes the size; a long name shrinks to its cell instead of running into
  // the next one.
  auto fit = [&](const std::string& label, float pixels, int room, bool hasOutline) {
    const int px = static_cast<int>(pixels);
    const eng::TextCache::Entry e = texts.Get(label, eng::FontFace::Body, px, hasOutline);
    // Text that fits, or that measures as empty, keeps its size, which also avoids dividing by
    // zero. Otherwise it scales down: a 19 px label 171 px wide in 138 px of room gets floor(15.3)
    // = 15 px.
    if (e.Width <= room || e.Width <= 0) return Units(pixels);
    return Units(std::floor(pixels * static_cast<float>(room) / static_cast<float>(e.Width)));
  };
  _under.Clear();
  _over.Clear();
  eng::DrawParams p;
  p.Layer = eng::DrawLayer::World;
  // Rectangles take their lower-left and upper-right corners in world space, so the larger pixel y
  // comes first.
  _under.AddFilledRect(p, World(0, kTitleHeight), World(kWidth, 0), GalleryPalette::Band);
  eng::DrawParams text = p;
  text.Order = 1;
  _over.AddText(text, "TORVIK FIGHTERS  GALLERY", World(28, kTitleHeight * 0.5f), Units(64),
                GalleryPalette::Accent, eng::FontFace::Title, eng::TextAlign::Left, true);
  char counts[96];
  std::snprintf(counts, sizeof counts, "%zu figures at %.0f px per unit", _cells.size(),
                kPixelsPerUnit);
  _over.AddText(text, counts, World(kWidth - 28, kTitleHeight * 0.5f), Units(26),
                GalleryPalette::Note, eng::FontFace::Body, eng::TextAlign::Right);
  for (const Section& s : _sections) {
    _under.AddFilledRect(p, World(0, static_cast<float>(s.Y + kSectionHeight)),
                         World(kWidth, static_cast<float>(s.Y)), GalleryPalette::Band);
    _over.AddText(text, s.Title, World(28, s.Y + kSectionHeight * 0.5f), Units(30),
                  GalleryPalette::Label, eng::FontFace::Body, eng::TextAlign::Left);
  }
  for (size_t i = 0; i < _cells.size(); ++i) {
    const SheetCell& c = _cells[i];
    // Checkerboard from column plus row. The section's offset in Y doesn't matter: rows of one
    // section are exactly one Height apart, so the quotient still grows by one per row.
    const bool isOdd = ((c.X / std::max(c.Width, 1)) + (c.Y / std::max(c.Height, 1))) % 2 != 0;
    // A hairline gap between panels keeps the cells apart without a drawn grid.
    _under.AddFilledRect(p, World(c.X + 1.0f, c.Y + c.Height - 1.0f),
                         World(c.X + c.Width - 1.0f, c.Y + 1.0f),
                         isOdd ? GalleryPalette::PanelB : GalleryPalette::PanelA);
    // Must stay the same ground line PoseFighters uses, or the shadows part from the feet.
    const float groundY = static_cast<float>(c.Y + c.Height - kLabelBand);
    const float shadowWidth = c.Body == GalleryBody::Kid ? 0.6f : 0.9f;
    // Under the hips, wherever centring the pose put them.
    const eng::Vec2 centre{_figureX[i], World(0, groundY).y};
    eng::DrawParams sp = p;
    sp.Order = 1;
    _under.AddRect(sp, shadow, {centre.x - shadowWidth * 0.5f, centre.y - 0.07f},
                   {centre.x + shadowWidth * 0.5f, centre.y + 0.07f}, {0, 0, 0, 0.45f});
    _over.AddText(text, c.Label, World(c.X + c.Width * 0.5f, groundY + 18),
                  fit(c.Label, 19, c.Width - 12, true), GalleryPalette::Label, eng::FontFace::Body,
                  eng::TextAlign::Center, true);
    if (!c.Note.empty()) {
      _over.AddText(text, c.Note, World(c.X + c.Width * 0.5f, groundY + 39),
                    fit(c.Note, 14, c.Width - 12, false), GalleryPalette::Note, eng::FontFace::Body,
                    eng::TextAlign::Center);
    }
  }
}

void ContactSheet::Draw(eng::Renderer& renderer) {
  // Baked once, for the figures as already posed and dressed; later calls reuse the textures.
  if (!_textures) {
    _textures = _assets.BakeArt(renderer.Textures(), kPixelsPerUnit, _scene, _figures);
  }
  BuildDecorations(renderer.Textures().SoftGlow(), renderer.Texts());
  eng::PerspectiveCamera camera;
  camera.SetViewport(kWidth, _height);
  const float halfHeight = Units(_height * 0.5f);
  camera.Position = {Units(kWidth * 0.5f), -halfHeight, -10.0f};
  // The angle at which the sheet's full height exactly fills the view from 10 units away, which
  // keeps the 96 px scale. A sheet 1920 px tall has a half height of 10 units, so the angle is 2 *
  // atan(1) = 90 degrees.
  camera.FieldOfView = 2.0f * std::atan(halfHeight / 10.0f) * 180.0f / 3.14159265f;
  renderer.BeginFrame(GalleryPalette::Background);
  renderer.Draw(_under, camera);
  renderer.Render(_scene, camera);
  renderer.Draw(_over, camera);
}

bool RenderContactSheet(const std::string& pngPath, std::map<int, std::string> fighterNames,
                        std::string& error) {
  GalleryAssets assets;
  if (!assets.Load(error)) return false;
  // Has to come before the sheet is built, since its constructor copies the names into the notes.
  // The sheet in turn comes before the window, whose height it decides.
  assets.SetFighterNames(std::move(fighterNames));
  ContactSheet sheet(assets);
  auto window = eng::Window::OpenHeadless(sheet.Width(), sheet.Height(), &error);
  if (!window) return false;
  eng::Renderer renderer(*window);
  sheet.Draw(renderer);
  return window->SavePng(pngPath, &error);
}

}  // namespace torvik
