#pragma once
// Places its active children in a grid of equal cells: cell size, spacing, padding, a column or
// row count (or as many columns as fit), filled row by row or column by column, the block
// aligned inside the rectangle. With IsFitContent it sizes itself to the grid (the content of a
// scroll view), growing from its pivot.
#include <cstdint>

#include "engine/ui/Widget.h"

namespace eng {

class GridLayout : public Widget {
 public:
  enum class Constraint : std::int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  enum class Axis : std::int32_t { Horizontal = 0, Vertical = 1 };

  Vec2 CellSize{100, 100};
  Vec2 Spacing{0, 0};
  float PaddingLeft = 0, PaddingTop = 0, PaddingRight = 0, PaddingBottom = 0;
  Constraint Fit = Constraint::Flexible;
  int ConstraintCount = 1;
  Axis StartAxis = Axis::Horizontal;  // Horizontal: fill a row, then the next
  Vec2 ChildAlignment{0, 0};          // where the block sits when smaller: (0,0) top-left
  bool IsFitContent = false;

  // Columns and rows for `count` children in a rectangle `width` wide.
  void GridShape(int count, float width, int& columns, int& rows) const;
  // The padded size of the grid for its current children.
  Vec2 PreferredSize() const;
  // Top-left of cell (column, row) relative to the top-left of this widget, for `columns` x `rows`.
  Vec2 CellOrigin(int column, int row, int columns, int rows, Vec2 size) const;

 protected:
  void OnPrepareLayout() override;
  void OnArrangeChildren() override;

 private:
  int ActiveChildren() const;
  float WidthForShape() const;
};

}  // namespace eng
