/*
 * Draws posed skeletons into PNG sheets for a person to look at. DrawPose asks PoseEval for the
 * bone transforms, then paints each slot's picture through a chain of transforms from picture
 * pixels to the sheet. The test writes three sheets to the working directory: strips of whole
 * animations, chosen moments, and close-ups. How the poses look is left to the viewer; the test
 * asserts that the animations of the first sheet exist and that its PNG is written.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/art/ArtSheet.h"
#include "game/art/FighterArt.h"
#include "game/art/FighterArtCache.h"
#include "game/art/PoseEval.h"

namespace torvik {
namespace {

using Json = nlohmann::json;

Json Load(const std::string& file) {
  // Exceptions are switched off for the parse, so text that is not JSON comes back as a discarded
  // value instead of throwing.
  std::ifstream in(std::string(TORVIK_DATA_DIR) + "/anim/" + file);
  return Json::parse(in, nullptr, false);
}

// Attachment per slot for a look: a numbered skin, the ape, with or without a stick.
std::map<std::string, std::string> Dress(int skin, bool monkey, const std::string& stick) {
  std::map<std::string, std::string> d;
  auto part = [&](const char* p) {
    return monkey ? std::string("Torvik_monkey_") + p : FighterArt::SkinPartName(skin, p);
  };
  d["dau"] = part("dau");
  d["than"] = part("than");
  d["tr"] = part("tr");
  d["tp"] = part("tp");
  d["ctr"] = part("ctr");
  // Both ctr slots show the same picture, so there is no separate ctr2 part to look up.
  d["ctr2"] = part("ctr");
  // An empty name hides a slot, because DrawPose skips it. The ape goes without the duoitoc
  // picture and gets the tail; a numbered skin has it the other way round.
  d["Torvik_11_duoitoc"] = monkey ? "" : FighterArt::SkinPartName(skin, "duoitoc");
  d["Torvik_30_tail"] = monkey ? "Torvik_30_tail" : "";
  // The slot keeps this name whichever stick it shows, so "weapon_02" is drawn in the weapon_01
  // slot too.
  d["weapon_01"] = stick;
  return d;
}

// Draws the skeleton posed at `time`, root at (ox, oy) pixels.
void DrawPose(cairo_t* cr, const Json& doc, FighterArtCache& cache, const std::string& anim,
              double time, const std::map<std::string, std::string>& dress, double ox, double oy,
              double ppu) {
  test::PoseEval eval(doc);
  auto bones = eval.Bones(anim, time);
  // Slots are painted in document order, so a later slot covers an earlier one.
  for (const auto& slot : doc["slots"]) {
    auto it = dress.find(slot["name"]);
    if (it == dress.end() || it->second.empty()) continue;
    const BakedImage* img = cache.Get(it->second);
    // A missing picture, or one at most a pixel wide, has nothing to show and is passed over.
    if (!img || img->Width <= 1) continue;
    const Json& p = slot["placement"];
    // World units become pixels here, with y negated because cairo's y grows downwards. At 70
    // pixels per unit, a point 1 unit above the root lands 70 pixels above oy.
    const test::Affine screen{ppu, 0, 0, -ppu, ox, oy};
    const test::Affine place = test::Affine::Local(p["x"], p["y"], p["rotation"], 1, 1);
    const double w = p["width"], h = p["height"];
    // Picture pixels to the placement box, y flipped, centred.
    const test::Affine pixels{w / img->Width, 0, 0, -h / img->Height, -w / 2, h / 2};
    // Read from right to left: picture pixel, placement box, bone, world, sheet. For a 100 x 50
    // picture in a 2 x 1 box, pixel (0, 0) becomes (-1, 0.5) in the box and (100, 50) becomes (1,
    // -0.5).
    const test::Affine m = screen * bones[slot["bone"].get<std::string>()] * place * pixels;
    // Saving and restoring around each slot keeps its transform from piling onto the next one.
    cairo_save(cr);
    cairo_matrix_t cm;
    // Cairo takes xx, yx, xy, yy, x0, y0, which matches the field order of Affine.
    cairo_matrix_init(&cm, m.A, m.B, m.C, m.D, m.Tx, m.Ty);
    cairo_transform(cr, &cm);
    cairo_surface_t* s = test::ToSurface(*img);
    cairo_set_source_surface(cr, s, 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source. Nearest
    // keeps the picture's pixels hard-edged instead of blending them.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    // Cairo holds its own reference while the surface is the source, so ours can be dropped now.
    cairo_surface_destroy(s);
    cairo_restore(cr);
  }
}

// One strip of the first sheet. An empty Stick leaves the weapon slot undrawn, and Skin has no
// effect when Monkey is set.
struct Row {
  std::string File;
  std::string Anim;
  int Skin;
  bool Monkey;
  std::string Stick;
};

// The strips must be drawn first: their loop fills docs, and the two later sheets take
// fighter.json from there without loading it.
TEST(PoseSheetTest, WritesPoseStrips) {
  const std::vector<Row> rows = {
      {"fighter.json", "idle", 1, false, ""},
      {"fighter.json", "walk_01", 2, false, ""},
      {"fighter.json", "hit_knock", 3, false, ""},
      {"fighter.json", "stand_up", 4, false, ""},
      {"fighter.json", "die", 5, false, ""},
      {"fighter.json", "guard", 6, false, ""},
      {"fighter.json", "dash_forward", 7, false, ""},
      {"fighter.json", "charge", 8, false, ""},
      {"fighter.json", "basic_attack_01", 9, false, ""},
      {"fighter.json", "basic_attack_04", 10, false, ""},
      {"fighter.json", "basic_attack_05", 11, false, ""},
      {"fighter.json", "basic_attack_06", 12, false, ""},
      {"fighter.json", "basic_attack_07", 13, false, ""},
      {"fighter.json", "basic_attack_11", 14, false, ""},
      {"fighter.json", "basic_attack_12", 15, false, ""},
      {"fighter.json", "combo_skill", 16, false, ""},
      {"fighter.json", "weapon_basic_attack_02", 21, false, "weapon_02"},
      {"fighter.json", "weapon_basic_attack_03", 22, false, "weapon_03"},
      {"fighter.json", "weapon_idle", 23, false, "weapon_01"},
      {"fighter.json", "monkey_basic_attack_01", 1, true, ""},
      {"fighter.json", "monkey_basic_attack_02", 1, true, ""},
      {"fighter.json", "monkey_basic_attack_03", 1, true, ""},
      {"fighter.json", "monkey_basic_attack_04", 1, true, ""},
      {"fighter.json", "freeze", 17, false, ""},
      {"fighter.json", "freeze_01", 18, false, ""},
      {"fighter.json", "freeze_02", 19, false, ""},
      {"fighter.json", "freeze_03", 20, false, ""},
      {"fighter.json", "ultimate_wave", 25, false, ""},
      {"fighter.json", "ultimate_fire", 26, false, ""},
      {"fighter.json", "walk_to_sit_01", 27, false, ""},
      {"fighter.json", "teleport", 28, false, ""},
      {"fighter.json", "candy_hit_transform", 29, false, ""},
      {"kid.json", "torvikkid_idle", 11, false, ""},
      {"kid.json", "torvik_kid_combo_skill", 11, false, ""},
      {"kid.json", "walk_01", 11, false, ""},
  };
  const double ppu = 70;
  const int frames = 6;
  const int cellW = 190, cellH = 175;
  // Animations sit two to a line, and the line count rounds up: 35 rows need 18 lines.
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cellW * frames * 2,
                                                      cellH * ((rows.size() + 1) / 2));
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.78, 0.84, 0.9);
  cairo_paint(cr);
  FighterArt art(SkinTable::Default());
  // The cache is given the same scale that DrawPose uses, which is why each sheet makes its own.
  FighterArtCache cache(art, ppu);
  std::map<std::string, Json> docs;
  for (size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    // Each file is parsed once. Adding entries to a map leaves references to earlier ones valid,
    // so doc stays good.
    if (!docs.count(row.File)) docs[row.File] = Load(row.File);
    const Json& doc = docs[row.File];
    // Stops before the duration of an absent animation is read through a const document, which
    // needs the key to exist.
    ASSERT_TRUE(doc["animations"].contains(row.Anim)) << row.Anim;
    const double d = doc["animations"][row.Anim]["duration"];
    // Even rows go in the left half and odd rows in the right. Row 5 starts at x = 1140, y = 350.
    const double x0 = (r % 2) * cellW * frames;
    const double y0 = (r / 2) * cellH;
    for (int f = 0; f < frames; ++f) {
      const double ox = x0 + f * cellW + cellW * 0.45;
      const double oy = y0 + cellH - 14;
      cairo_set_source_rgb(cr, 0.45, 0.5, 0.55);
      // A ground line at the height of the root, drawn first so that the figure stands over it.
      cairo_rectangle(cr, x0 + f * cellW + 2, oy, cellW - 4, 2);
      cairo_fill(cr);
      // Dividing by frames - 1 puts the first pose at 0 and the last exactly at the duration: a 1
      // second animation is shown at 0, 0.2, 0.4, 0.6, 0.8 and 1.
      DrawPose(cr, doc, cache, row.Anim, d * f / (frames - 1),
               Dress(row.Skin, row.Monkey, row.Stick), ox, oy, ppu);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.2);
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 12);
    cairo_move_to(cr, x0 + 4, y0 + 14);
    cairo_show_text(cr, row.Anim.c_str());
  }
  cairo_destroy(cr);
  const std::string path = std::filesystem::current_path().string() + "/pose_sheet.png";
  EXPECT_EQ(cairo_surface_write_to_png(sheet, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(sheet);

  // The moments that matter, side by side at the times they happen: the ape's blows from the
  // wind-up through the landing, the frozen poses, the teleport's vanish and return.
  struct Moments {
    const char* Anim;
    int Skin;
    bool Monkey;
    std::vector<double> Times;
  };
  const std::vector<Moments> moments = {
      {"monkey_basic_attack_01", 1, true, {0, 0.16, 0.23, 0.33, 0.48}},
      {"monkey_basic_attack_02", 1, true, {0, 0.12, 0.19, 0.29, 0.44}},
      {"monkey_basic_attack_03", 1, true, {0, 0.12, 0.18, 0.28, 0.44}},
      {"monkey_basic_attack_04", 1, true, {0, 0.1, 0.22, 0.32, 0.44}},
      {"freeze", 17, false, {0, 0.06, 0.3}},
      {"freeze_01", 18, false, {0, 0.06, 0.3}},
      {"freeze_02", 19, false, {0, 0.06, 0.3}},
      {"freeze_03", 20, false, {0, 0.06, 0.3}},
      {"teleport", 28, false, {0, 0.08, 0.14, 0.17, 0.2, 0.33, 0.36, 0.43}},
  };
  const double mppu = 80;
  const int mw = 200, mh = 200;
  // Eight columns fit the longest list of times, the teleport's; a longer one would run off the
  // right edge.
  cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mw * 8,
                                                      mh * static_cast<int>(moments.size()));
  cr = cairo_create(strip);
  cairo_set_source_rgb(cr, 0.78, 0.84, 0.9);
  cairo_paint(cr);
  FighterArtCache momentCache(art, mppu);
  for (size_t r = 0; r < moments.size(); ++r) {
    const Moments& m = moments[r];
    for (size_t f = 0; f < m.Times.size(); ++f) {
      // Row r ends at (r + 1) * mh, so the root of the first row is at y = 188.
      const double ox = static_cast<double>(f) * mw + mw * 0.45,
                   oy = static_cast<double>(r + 1) * mh - 12;
      cairo_set_source_rgb(cr, 0.45, 0.5, 0.55);
      cairo_rectangle(cr, static_cast<double>(f) * mw + 2, oy, mw - 4, 2);
      cairo_fill(cr);
      DrawPose(cr, docs["fighter.json"], momentCache, m.Anim, m.Times[f],
               Dress(m.Skin, m.Monkey, ""), ox, oy, mppu);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.2);
    cairo_move_to(cr, 4, static_cast<double>(r) * mh + 14);
    cairo_show_text(cr, m.Anim);
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(
      strip, (std::filesystem::current_path().string() + "/pose_moments.png").c_str());
  cairo_surface_destroy(strip);

  // Close-ups at the in-game scale to judge joints and layering.
  const double big = 130;
  FighterArtCache bigCache(art, big);
  struct Shot {
    const char* Anim;
    double Time;
    int Skin;
    const char* Stick;
  };
  const Shot shots[] = {{"idle", 0, 1, ""},
                        {"basic_attack_01", 0.15, 3, ""},
                        {"basic_attack_06", 0.22, 11, ""},
                        {"guard", 0, 24, ""},
                        {"weapon_basic_attack_02", 0.22, 27, "weapon_02"}};
  // The 5 here and in the loop below is the length of shots, so a new shot means changing both.
  cairo_surface_t* zoom = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 5 * 300, 300);
  cr = cairo_create(zoom);
  cairo_set_source_rgb(cr, 0.78, 0.84, 0.9);
  cairo_paint(cr);
  for (int i = 0; i < 5; ++i) {
    DrawPose(cr, docs["fighter.json"], bigCache, shots[i].Anim, shots[i].Time,
             Dress(shots[i].Skin, false, shots[i].Stick), i * 300 + 120, 290, big);
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(
      zoom, (std::filesystem::current_path().string() + "/pose_closeup.png").c_str());
  cairo_surface_destroy(zoom);
}

}  // namespace
}  // namespace torvik
