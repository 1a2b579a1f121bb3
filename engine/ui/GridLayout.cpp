/*
 * Works out the shape of a grid and puts the active children into its cells. GridShape turns a
 * child count and a width into columns and rows, and both the sizing and the arranging go through
 * it. Fitting writes the preferred size to SizeDelta, while arranging reads the resolved
 * LocalRect.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace eng {

int GridLayout::ActiveChildren() const {
  int n = 0;
  for (std::size_t i = 0; i < ChildCount(); ++i) n += Child(i).IsActive() ? 1 : 0;
  return n;
}

float GridLayout::WidthForShape() const {
  // While fitting, a flexible grid takes its width from its anchors and size, never from its
  // own last fit (which would only ever keep the first answer).
  const Widget* parent = Parent();
  // A parent 800 wide, anchors from 0 to 1 and a SizeDelta of -40 give 760. Without a parent
  // SizeDelta alone counts.
  float parentWidth = parent ? parent->LocalRect().W : 0;
  return std::max(0.f, parentWidth * (AnchorMax.x - AnchorMin.x) + SizeDelta.x);
}

void GridLayout::GridShape(int count, float width, int& columns, int& rows) const {
  count = std::max(0, count);
  const int fixed = std::max(1, ConstraintCount);
  switch (Fit) {
    case Constraint::FixedColumnCount:
      columns = fixed;
      // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
      rows = (count + columns - 1) / columns;
      break;
    case Constraint::FixedRowCount:
      rows = fixed;
      columns = (count + rows - 1) / rows;
      break;
    default: {
      float inner = width - PaddingLeft - PaddingRight;
      float step = CellSize.x + Spacing.x;
      // The last cell has no gap after it, so one gap is added before dividing: 320 inside, cells
      // of 100 and gaps of 10 give 330 / 110 = 3. The small addition keeps rounding from turning
      // an exact fit into 2.
      columns = step > 0
                    ? std::max(1, static_cast<int>(std::floor((inner + Spacing.x) / step + 1e-4f)))
                    : 1;
      rows = (count + columns - 1) / columns;
      break;
    }
  }
  if (count == 0) rows = Fit == Constraint::FixedRowCount ? rows : 0;
}

Vec2 GridLayout::PreferredSize() const {
  int columns = 0, rows = 0;
  GridShape(ActiveChildren(), WidthForShape(), columns, rows);
  auto span = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.f; };
  return {PaddingLeft + PaddingRight + span(columns, CellSize.x, Spacing.x),
          PaddingTop + PaddingBottom + span(rows, CellSize.y, Spacing.y)};
}

Vec2 GridLayout::CellOrigin(int column, int row, int columns, int rows, Vec2 size) const {
  const float blockW = columns > 0 ? columns * CellSize.x + (columns - 1) * Spacing.x : 0;
  const float blockH = rows > 0 ? rows * CellSize.y + (rows - 1) * Spacing.y : 0;
  // Free space is cut at 0 below, so a block larger than the widget starts at the padding whatever
  // its alignment.
  const float freeW = size.x - PaddingLeft - PaddingRight - blockW;
  const float freeH = size.y - PaddingTop - PaddingBottom - blockH;
  return {PaddingLeft + std::max(0.f, freeW) * ChildAlignment.x + column * (CellSize.x + Spacing.x),
          PaddingTop + std::max(0.f, freeH) * ChildAlignment.y + row * (CellSize.y + Spacing.y)};
}

void GridLayout::OnPrepareLayout() {
  if (!IsFitContent) return;
  // A flexible grid keeps its width, which decides its columns; only the height follows.
  Vec2 preferred = PreferredSize();
  // Fit only along axes the anchors do not stretch.
  if (AnchorMin.x == AnchorMax.x && Fit != Constraint::Flexible) SizeDelta.x = preferred.x;
  if (AnchorMin.y == AnchorMax.y) SizeDelta.y = preferred.y;
}

void GridLayout::OnArrangeChildren() {
  const int count = ActiveChildren();
  int columns = 0, rows = 0;
  GridShape(count, LocalRect().W, columns, rows);
  int index = 0;
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    Widget& child = Child(i);
    if (!child.IsActive()) continue;
    // Filling by columns with 3 rows puts index 4 at column 1, row 1. An active child exists here,
    // so `columns` is at least 1.
    int column = StartAxis == Axis::Horizontal ? index % columns : index / std::max(1, rows);
    int row = StartAxis == Axis::Horizontal ? index / columns : index % std::max(1, rows);
    Vec2 origin = CellOrigin(column, row, columns, rows, LocalRect().Size());
    // With top-left anchors and a central pivot, Position is the centre of the cell.
    child.AnchorMin = child.AnchorMax = {0, 0};
    child.Pivot = {0.5f, 0.5f};
    child.Position = origin + CellSize * 0.5f;
    child.SizeDelta = CellSize;
    ++index;
  }
}

}  // namespace eng
