/*
 * Runs PlaceWindow over a table of remembered window rectangles and display layouts, comparing
 * each result with the expected rectangle. The rows share no state, so their order is free.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/WindowPlacement.h"

namespace {

using eng::PlaceWindow;
using eng::ScreenRect;

struct PlacementCase {
  const char* Name;
  ScreenRect Wanted;
  std::vector<ScreenRect> Displays;
  ScreenRect Expected;
};

TEST(WindowPlacement, ARememberedWindowOpensWhereThePlayerCanReachIt) {
  const ScreenRect laptop{0, 0, 1366, 768};
  const ScreenRect rightMonitor{1366, 0, 1920, 1080};
  // Rectangles are x, y, width, height. A window that overlaps a display moves just far enough to
  // fit: from x 100 or 900, width 1280 on 1366 ends at 1366 - 1280 = 86. One that overlaps none is
  // centred: (1366 - 1280) / 2 = 43. The straddling window covers 166 of the laptop's width and
  // 1114 of the monitor's, so the monitor wins.
  const std::vector<PlacementCase> cases = {
      {"inside its display: kept", {50, 40, 1280, 720}, {laptop}, {50, 40, 1280, 720}},
      {"on the second monitor: kept there",
       {1500, 200, 1280, 720},
       {laptop, rightMonitor},
       {1500, 200, 1280, 720}},
      {"second monitor unplugged: centred on the one left",
       {1500, 200, 1280, 720},
       {laptop},
       {43, 24, 1280, 720}},
      {"title bar above the top: moved down only",
       {100, -300, 1280, 720},
       {laptop},
       {86, 0, 1280, 720}},
      {"half off the right edge: moved in only",
       {900, 20, 1280, 720},
       {laptop},
       {86, 20, 1280, 720}},
      {"larger than the display: shrunk to it", {0, 0, 1920, 1080}, {laptop}, {0, 0, 1366, 768}},
      {"straddling two displays: onto the one it covers most",
       {1200, 100, 1280, 720},
       {laptop, rightMonitor},
       {1366, 100, 1280, 720}},
      {"display to the left at negative x",
       {-2000, 100, 800, 600},
       {laptop, {-1920, 0, 1920, 1080}},
       {-1920, 100, 800, 600}},
      {"no display known: kept as wanted", {5000, 5000, 800, 600}, {}, {5000, 5000, 800, 600}},
      {"an empty display is passed over",
       {5000, 5000, 800, 600},
       {{0, 0, 0, 0}, laptop},
       {283, 84, 800, 600}},
  };
  for (const PlacementCase& c : cases) {
    const ScreenRect got = PlaceWindow(c.Wanted, c.Displays);
    // EXPECT, not ASSERT, lets the remaining fields and rows run after a mismatch; the name tells
    // which row failed.
    EXPECT_EQ(got.X, c.Expected.X) << c.Name;
    EXPECT_EQ(got.Y, c.Expected.Y) << c.Name;
    EXPECT_EQ(got.W, c.Expected.W) << c.Name;
    EXPECT_EQ(got.H, c.Expected.H) << c.Name;
  }
}

}  // namespace
