/*
 * Works out how many columns and rows a grid has, what size it would like to be, and where each
 * child goes. CellCounts is the shared step: PreferredSize turns its counts into a size, and
 * Arrange uses them to cap how many cells go on a line before deriving the grid actually filled.
 * Positions are measured from the top left, with y growing downwards.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace tw {
namespace {

// Integer division rounded up, for positive b: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// How many cells of `cell` with `spacing` fit in `room`.
int CellsThatFit(float room, float cell, float spacing) {
    const float step = cell + spacing;
    if (step <= 0) {
        return INT_MAX;
    }
    // The last cell has no spacing after it, so one spacing is added to the room: 320 with cells
    // of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 absorbs rounding error, and at least
    // one cell is returned however small the room.
    return std::max(1, int(std::floor((room + spacing + 0.001f) / step)));
}

float Extent(int cells, float cell, float spacing) {
    return cells > 0 ? float(cells) * cell + float(cells - 1) * spacing : 0.0f;
}

}  // namespace

Vector2Int GridLayoutGroup::CellCounts(int childCount) const {
    const int count = std::max(1, ConstraintCount);
    if (Constraint == ConstraintMode::FixedColumnCount) {
        return {count, CeilDiv(std::max(childCount, 1), count)};
    }
    if (Constraint == ConstraintMode::FixedRowCount) {
        return {CeilDiv(std::max(childCount, 1), count), count};
    }
    const auto* rect = RectTransform::Of(GetGameObject());
    const Vector2 size = rect ? rect->Size() : Vector2{};
    return {CellsThatFit(size.x - Padding.Horizontal(), CellSize.x, Spacing.x),
            CellsThatFit(size.y - Padding.Vertical(), CellSize.y, Spacing.y)};
}

Vector2 GridLayoutGroup::PreferredSize() const {
    const int n = int(layout::LayoutChildren(GetTransform()).size());
    int columns = 0;
    int rows = 0;
    if (n > 0) {
        const Vector2Int counts = CellCounts(n);
        if (Constraint == ConstraintMode::Flexible) {
            // Width: a square-ish block; height: the rows the current width makes.
            columns = int(std::ceil(std::sqrt(float(n))));
            // Capping at n also keeps an unlimited count of INT_MAX from overflowing CeilDiv.
            rows = CeilDiv(n, std::min(counts.x, n));
        } else {
            columns = counts.x;
            rows = counts.y;
        }
    }
    return {Padding.Horizontal() + Extent(columns, CellSize.x, Spacing.x),
            Padding.Vertical() + Extent(rows, CellSize.y, Spacing.y)};
}

void GridLayoutGroup::Arrange() {
    const std::vector<RectTransform*> children = layout::LayoutChildren(GetTransform());
    auto* rect = RectTransform::Of(GetGameObject());
    if (children.empty() || !rect) {
        return;
    }
    const int n = int(children.size());
    const Vector2Int counts = CellCounts(n);
    const bool rowsFirst = StartAxis == Axis::Horizontal;
    // With 5 children in 2 fixed columns, counts are 2 by 3; filling columns first puts 3 on a
    // line and makes 2 lines.
    const int cellsPerLine = std::max(1, std::min(rowsFirst ? counts.x : counts.y, n));
    const int lines = CeilDiv(n, cellsPerLine);
    const int columns = rowsFirst ? cellsPerLine : lines;
    const int rows = rowsFirst ? lines : cellsPerLine;

    const Vector2 size = rect->Size();
    const Vector2 inner{size.x - Padding.Horizontal(), size.y - Padding.Vertical()};
    const Vector2 alignment = AlignmentFraction();
    const Vector2 start{Padding.Left + (inner.x - Extent(columns, CellSize.x, Spacing.x)) * alignment.x,
                        Padding.Top + (inner.y - Extent(rows, CellSize.y, Spacing.y)) * alignment.y};
    const bool fromRight = StartCorner == Corner::UpperRight || StartCorner == Corner::LowerRight;
    const bool fromBottom = StartCorner == Corner::LowerLeft || StartCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int column = rowsFirst ? i % cellsPerLine : i / cellsPerLine;
        int row = rowsFirst ? i / cellsPerLine : i % cellsPerLine;
        if (fromRight) {
            // Mirroring keeps the fill order and moves its start: of 3 columns, child 0 goes to
            // column 2.
            column = columns - 1 - column;
        }
        if (fromBottom) {
            row = rows - 1 - row;
        }
        const Vector2 inset{start.x + (CellSize.x + Spacing.x) * float(column),
                            start.y + (CellSize.y + Spacing.y) * float(row)};
        layout::PlaceFromTopLeft(*children[std::size_t(i)], inset, CellSize);
    }
}

}  // namespace tw
