#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiCanvas.h"

using namespace eng;

namespace {

constexpr float kDt = 1.f / 60;

// A 400-high view over a column of ten 200-high items (content 2000: max offset 1600).
struct ScrollFixture : ::testing::Test {
  UiCanvas canvas;
  ScrollView* view = nullptr;
  GridLayout* grid = nullptr;
  void SetUp() override {
    view = &canvas.Root().Add<ScrollView>();
    view->Place({0, 0}, {100, 100}, {300, 400});
    grid = &view->MakeContent<GridLayout>();
    grid->SizeDelta = {300, 0};
    grid->Fit = GridLayout::Constraint::FixedColumnCount;
    grid->ConstraintCount = 1;
    grid->CellSize = {300, 200};
    grid->IsFitContent = true;
    for (int i = 0; i < 10; ++i) grid->Add<Button>();
    canvas.Update(0);
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) canvas.Update(kDt);
  }
  // A drag of `dy` over `frames` frames, the pointer held still for `hold` frames before lifting.
  void Drag(float dy, int frames = 10, int hold = 0, float dx = 0) {
    Vec2 at{250, 300};
    canvas.PointerDown(1, at);
    for (int i = 1; i <= frames; ++i) {
      canvas.PointerMove(1, at + Vec2{dx, dy} * (static_cast<float>(i) / frames));
      canvas.Update(kDt);
    }
    for (int i = 0; i < hold; ++i) canvas.Update(kDt);
    canvas.PointerUp(1);
  }
};

}  // namespace

TEST_F(ScrollFixture, ContentFollowsTheDragAndMovesItsChildren) {
  EXPECT_FLOAT_EQ(view->MaxOffset().y, 1600);
  Drag(-300, 10, 20);  // held still before lifting: no fling
  EXPECT_NEAR(view->Offset().y, 300, 1e-3f);
  Run(1);
  EXPECT_NEAR(view->Offset().y, 300, 1e-3f);
  EXPECT_NEAR(grid->Child(0).Rect().Y, 100 - 300, 1e-3f);
  EXPECT_FLOAT_EQ(view->Offset().x, 0);  // a vertical view ignores sideways motion
}

TEST_F(ScrollFixture, PullPastEitherEndResistsAndSpringsBack) {
  view->SetOffset({0, 1500});
  Drag(-900, 10, 5);
  float over = view->Offset().y - 1600;
  EXPECT_GT(over, 0);
  EXPECT_LT(over, 900 - 100);  // resisted: less than the finger moved past the end
  Run(2);
  EXPECT_FLOAT_EQ(view->Offset().y, 1600);
  EXPECT_FALSE(view->IsMoving());

  Drag(5000, 10, 5);
  EXPECT_LT(view->Offset().y, 0);
  EXPECT_GT(view->Offset().y, -400);  // never more than one view past the end
  Run(2);
  EXPECT_FLOAT_EQ(view->Offset().y, 0);
}

TEST_F(ScrollFixture, FlingCarriesOnAndStopsInsideTheRange) {
  Drag(-200, 6);  // released while moving fast
  float released = view->Offset().y;
  EXPECT_GT(view->Velocity().y, 500);
  Run(0.3f);
  EXPECT_GT(view->Offset().y, released + 50);
  Run(5);
  EXPECT_FALSE(view->IsMoving());
  EXPECT_LE(view->Offset().y, 1600);

  view->HasInertia = false;
  view->SetOffset({0, 0});
  Drag(-200, 6);
  released = view->Offset().y;
  Run(1);
  EXPECT_FLOAT_EQ(view->Offset().y, released);
}

TEST_F(ScrollFixture, SnappingSettlesOnTheNearestItem) {
  view->IsSnapping = true;
  struct Case {
    const char* Name;
    float StartOffset, Drag;
    int Frames, Hold;
    int Item;
  };
  const Case cases[] = {
      {"slow drag past half an item", 0, -330, 10, 20, 2},  // 330 -> item at 400
      {"slow drag short of half", 400, -60, 10, 20, 2},     // 460 -> back to 400
      {"fling goes further", 0, -150, 5, 0, 3},             // released at 150, moving fast
      {"never past the last item", 1400, -900, 10, 20, 8},  // offset 1600 = item 8 at the top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    view->SetOffset({0, c.StartOffset});
    Drag(c.Drag, c.Frames, c.Hold);
    Run(3);
    EXPECT_FALSE(view->IsMoving());
    if (c.Item >= 3 && c.Hold == 0) {
      EXPECT_GE(view->SnapIndex(), c.Item);
    } else {
      EXPECT_EQ(view->SnapIndex(), c.Item);
    }
    EXPECT_FLOAT_EQ(std::fmod(view->Offset().y, 200.f), 0.f);
  }
  view->ScrollToItem(5);
  Run(1);
  EXPECT_FLOAT_EQ(view->Offset().y, 1000);
  view->Snap = ScrollView::SnapAlign::Center;  // item 5 centred: 1000 + 100 - 200
  view->ScrollToItem(5, false);
  EXPECT_FLOAT_EQ(view->Offset().y, 900);
}

TEST_F(ScrollFixture, DragOverAButtonScrollsWithoutClicking) {
  int clicks = 0;
  static_cast<Button&>(grid->Child(1)).OnClick.Add([&] { ++clicks; });
  canvas.PointerDown(1, {250, 350});  // item 1 spans 300..500
  canvas.PointerMove(1, {250, 340});  // under the threshold: still a press
  EXPECT_FALSE(view->IsDragging());
  canvas.PointerMove(1, {250, 320});
  EXPECT_TRUE(view->IsDragging());
  EXPECT_FALSE(static_cast<Button&>(grid->Child(1)).IsPressed());
  canvas.PointerMove(1, {250, 350});  // back over the button where it started
  canvas.PointerUp(1);
  EXPECT_EQ(clicks, 0);

  canvas.PointerDown(1, {250, 350});  // a plain tap still clicks
  canvas.PointerUp(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollFixture, ChildrenOutsideTheViewAreNeitherHitNorDrawn) {
  // Item 3 lies at 600..800 in content: below the view (100..500 on screen).
  EXPECT_EQ(canvas.Raycast({250, 720}), nullptr);
  for (std::size_t i = 0; i < grid->ChildCount(); ++i)
    static_cast<Button&>(grid->Child(i)).BackgroundTop =
        static_cast<Button&>(grid->Child(i)).BackgroundBottom = Color::White();
  DrawList list;
  view->SetOffset({0, 0});
  canvas.Draw(list);
  for (const DrawVertex& v : list.Vertices()) {
    EXPECT_GE(v.Position.y, 100 - 1e-3f);
    EXPECT_LE(v.Position.y, 500 + 1e-3f);
  }
}
