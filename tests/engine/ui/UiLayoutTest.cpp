/*
 * Builds small widget trees, runs the canvas layout and compares the resulting rectangles in
 * reference pixels, with y growing downwards. Anchors pick a point or span of the parent, the
 * pivot says which point of the widget sits there, and scale and grid placement build on that.
 * Rectangles are read after Layout, so a test that adds or hides a widget lays out again before
 * checking.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayout.h"
#include "engine/ui/UiCanvas.h"

using namespace eng;

namespace {

// A failure is reported at these lines rather than at the caller, so tables rely on SCOPED_TRACE
// to name the row.
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.X, x, 1e-3f);
  EXPECT_NEAR(r.Y, y, 1e-3f);
  EXPECT_NEAR(r.W, w, 1e-3f);
  EXPECT_NEAR(r.H, h, 1e-3f);
}

}  // namespace

TEST(UiLayout, AnchorsPivotAndStretchInsideAParent) {
  struct Case {
    const char* Name;
    Vec2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
    UiRect Expected;  // parent is (100, 50) 400 x 200
  };
  // With stretched anchors SizeDelta is added to the anchored span: 400 - 30 = 370 wide and 200 -
  // 20 = 180 high. The centre pivot sits at 300 + 5 = 305, so the left edge is 305 - 185 = 120.
  // With both anchors on one point the span is zero and SizeDelta is the size itself.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140, 40, 20}},
      {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {110, 55, 40, 20}},
      {"bottom-right pinned", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {40, 20}, {450, 225, 40, 20}},
      {"full stretch less margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {5, 0},
       {-30, -20},
       {120, 60, 370, 180}},
      {"top band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60}, {100, 50, 400, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    UiCanvas canvas;
    Widget& parent = canvas.Root().Add<Widget>();
    parent.Place({0, 0}, {100, 50}, {400, 200});
    Widget& w = parent.Add<Widget>();
    w.AnchorMin = c.AnchorMin;
    w.AnchorMax = c.AnchorMax;
    w.Pivot = c.Pivot;
    w.Position = c.Position;
    w.SizeDelta = c.SizeDelta;
    canvas.Layout();
    ExpectRect(w.Rect(), c.Expected.X, c.Expected.Y, c.Expected.W, c.Expected.H);
  }
}

TEST(UiLayout, ScaleActsAboutThePivotAndCarriesToChildren) {
  UiCanvas canvas;
  Widget& box = canvas.Root().Add<Widget>();
  box.Place({0, 0}, {100, 100}, {200, 100});
  box.Pivot = {0.5f, 0.5f};  // pivot at (200, 150)
  // Position places the pivot, so moving the pivot to the centre needs a new position to keep the
  // unscaled box at 100..300 by 100..200. Halved about (200, 150), it becomes 100 x 50 starting at
  // (150, 125).
  box.Position = {200, 150};
  box.Scale = 0.5f;
  Widget& child = box.Add<Widget>();
  child.Place({0, 0}, {0, 0}, {20, 20});
  canvas.Layout();
  ExpectRect(box.Rect(), 150, 125, 100, 50);
  ExpectRect(child.Rect(), 150, 125, 10, 10);
  EXPECT_FLOAT_EQ(child.WorldScale(), 0.5f);
}

TEST(UiLayout, RootCoversTheWholeWindowWhateverItsShape) {
  struct Case {
    int W, H;
    UiRect Visible;
  };
  // The 1920 x 1080 reference is fitted whole into the window by the smaller of the two ratios,
  // and the spare room is split evenly. For 1024 x 768 the ratio is 1024 / 1920 = 0.533, so the
  // height shows 768 / 0.533 = 1440 units, 180 extra at each end.
  const Case cases[] = {
      {1280, 720, {0, 0, 1920, 1080}},
      {2400, 1080, {-240, 0, 2400, 1080}},  // a wide phone: extra room on both sides
      {1024, 768, {0, -180, 1920, 1440}},   // a tablet: extra room above and below
  };
  for (const Case& c : cases) {
    UiCanvas canvas;
    canvas.SetViewSize(c.W, c.H);
    canvas.Layout();
    ExpectRect(canvas.Root().Rect(), c.Visible.X, c.Visible.Y, c.Visible.W, c.Visible.H);
    // A widget pinned to the top-right corner stays in the window's corner.
    Widget& pin = canvas.Root().Add<Widget>();
    pin.Place({1, 0}, {0, 0}, {10, 10});
    // The pin was added after the first layout, so its rectangle is not valid until this second
    // one.
    canvas.Layout();
    // Max is the bottom-right corner; taking off the height of 10 gives the top-right one.
    Vec2 corner = canvas.ReferenceToView(pin.Rect().Max() - Vec2{0, 10});
    EXPECT_NEAR(corner.x, static_cast<float>(c.W), 1e-2f);
    EXPECT_NEAR(corner.y, 0, 1e-2f);
  }
}

TEST(UiLayout, GridPlacesActiveChildrenByConstraintAndAxis) {
  struct Case {
    const char* Name;
    GridLayout::Constraint Fit;
    int Count;
    GridLayout::Axis Axis;
    Vec2 FourthCell;  // top-left of the 4th active child relative to the grid
    // Three columns by two rows in each row of the table: 20 + 3 * 100 + 2 * 10 + 20 = 360 wide, 8
    // + 2 * 50 + 6 + 8 = 122 high.
    Vec2 Preferred;
  };
  // 5 active children, 100 x 50 cells, spacing 10 x 6, padding 20 left / 8 top / 20 right / 8
  // bottom.
  const Case cases[] = {
      {"three columns",
       GridLayout::Constraint::FixedColumnCount,
       3,
       GridLayout::Axis::Horizontal,
       {20, 64},
       {360, 122}},
      {"two rows",
       GridLayout::Constraint::FixedRowCount,
       2,
       GridLayout::Axis::Horizontal,
       {20, 64},
       {360, 122}},
      {"two rows, columns first",
       GridLayout::Constraint::FixedRowCount,
       2,
       GridLayout::Axis::Vertical,
       {130, 64},
       {360, 122}},
      {"columns first",
       GridLayout::Constraint::FixedColumnCount,
       3,
       GridLayout::Axis::Vertical,
       {130, 64},
       {360, 122}},
      {"flexible in 400",
       GridLayout::Constraint::Flexible,
       1,
       GridLayout::Axis::Horizontal,
       {20, 64},
       {360, 122}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    UiCanvas canvas;
    GridLayout& grid = canvas.Root().Add<GridLayout>();
    grid.Place({0, 0}, {0, 0}, {400, 300});
    grid.CellSize = {100, 50};
    grid.Spacing = {10, 6};
    grid.PaddingLeft = grid.PaddingRight = 20;
    grid.PaddingTop = grid.PaddingBottom = 8;
    grid.Fit = c.Fit;
    grid.ConstraintCount = c.Count;
    grid.StartAxis = c.Axis;
    Widget* fourth = nullptr;
    for (int i = 0; i < 6; ++i) {
      Widget& cell = grid.Add<Widget>();
      if (i == 1) cell.SetActive(false);  // skipped, leaves no hole
      // Child 1 is inactive, so the active ones are 0, 2, 3, 4 and 5, and index 4 is the fourth.
      // Filling rows first puts it at column 0, row 1; filling columns first, at column 1, row 1.
      if (i == 4) fourth = &cell;
    }
    canvas.Layout();
    EXPECT_NEAR(fourth->Rect().X, c.FourthCell.x, 1e-3f);
    EXPECT_NEAR(fourth->Rect().Y, c.FourthCell.y, 1e-3f);
    EXPECT_NEAR(fourth->Rect().W, 100, 1e-3f);
    Vec2 preferred = grid.PreferredSize();
    if (c.Fit == GridLayout::Constraint::Flexible) {
      // Three cells need 320 of the 360 inside the padding, while four would need 430.
      EXPECT_NEAR(preferred.y, 122, 1e-3f);  // 3 columns fit in 400 - 40: 2 rows
    } else {
      EXPECT_NEAR(preferred.x, c.Preferred.x, 1e-3f);
      EXPECT_NEAR(preferred.y, c.Preferred.y, 1e-3f);
    }
  }
}

TEST(UiLayout, FitContentGridGrowsWithItsChildren) {
  UiCanvas canvas;
  GridLayout& grid = canvas.Root().Add<GridLayout>();
  // Zero size on purpose: the rectangle checked below can then come only from the fitted content.
  grid.Place({0, 0}, {0, 0}, {0, 0});
  grid.Fit = GridLayout::Constraint::FixedColumnCount;
  grid.ConstraintCount = 2;
  grid.CellSize = {50, 40};
  grid.Spacing = {0, 10};
  grid.IsFitContent = true;
  for (int i = 0; i < 5; ++i) grid.Add<Widget>();
  canvas.Layout();
  // Five children in two columns make three rows: 3 * 40 + 2 * 10 = 140. Hiding the fifth leaves
  // two rows, 2 * 40 + 10 = 90.
  ExpectRect(grid.Rect(), 0, 0, 100, 140);
  grid.Child(4).SetActive(false);
  canvas.Layout();
  EXPECT_NEAR(grid.Rect().H, 90, 1e-3f);
}
