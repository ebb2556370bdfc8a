#pragma once
// Children in cells of one size, filled row by row (or column by column) from a start
// corner. The number of columns follows from the rect's width unless a constraint
// fixes the columns or rows. Every child is sized to the cell.

#include "engine/ui/LayoutGroup.h"

namespace tw {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };  // fill rows first, or columns first
    enum class ConstraintMode { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize{100, 100};
    Vector2 Spacing{0, 0};
    Corner StartCorner = Corner::UpperLeft;
    Axis StartAxis = Axis::Horizontal;
    ConstraintMode Constraint = ConstraintMode::Flexible;
    int ConstraintCount = 2;

    Vector2 PreferredSize() const override;
    void Arrange() override;

    // Columns and rows the grid uses for `childCount` children in its current rect.
    Vector2Int CellCounts(int childCount) const;
};

}  // namespace tw
