// Rect layout on a canvas: anchors, pivots and stretching across screen sizes, layout
// groups, grids, content size fitters, and a layout pass that leaves an unchanged tree
// untouched.

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace {

using namespace tw;
using uitest::UiSceneTest;

// The element's rect in its parent's local space (no rotation or scale below the parent).
Rect InParent(RectTransform& element) {
    // GetRect is measured from the element's own pivot, so adding the local position moves it into
    // the space around the parent's pivot. A 100 x 50 child reported as {-240, 45, 100, 50}
    // therefore has its lower left corner 240 left of that pivot and 45 above it.
    const Vector3 local = element.GetTransform().LocalPosition();
    const Rect own = element.GetRect();
    return {local.x + own.x, local.y + own.y, own.width, own.height};
}

// Corner indices follow GetWorldCorners; the tests rely on 0 being the lower left corner and 2 the
// upper right.
Vector2 ScreenCorner(const Camera& camera, RectTransform& element, int corner) {
    Vector3 corners[4];
    element.GetWorldCorners(corners);
    return camera.WorldToScreenPoint(corners[corner]).XY();
}

// With match 0 the canvas keeps its width of 1080 and the height follows the screen's shape; with
// match 1 it keeps its height of 1920 and the width follows. canvasSize is the size expected after
// the resize.
struct ScreenCase {
    const char* name;
    Vector2Int screen;
    float match;
    Vector2 canvasSize;
};

class UiCanvasResizeTest : public UiSceneTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UiCanvasResizeTest, AnchorsFollowTheScreen) {
    const ScreenCase c = GetParam();
    canvas->MatchWidthOrHeight = c.match;

    RectTransform& panel = Element("Panel");
    // The insets run left, bottom, right, top. The width therefore loses 20 + 40 = 60 and the
    // height 30 + 50 = 80, and the unequal sides move the panel's centre 10 px to the left.
    panel.Stretch(20, 30, 40, 50);
    RectTransform& corner = Element("Corner");
    corner.Place({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100});
    RectTransform& bottom = Element("Bottom", &panel);
    bottom.Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {300, 80});
    // Laying out at the starting screen size first makes the second pass correct a tree that is
    // already placed, instead of placing it for the first time.
    Canvas::UpdateAllLayouts();

    harness.FrontEnd().SetScreenSize(c.screen);
    Canvas::UpdateAllLayouts();

    // Read only after the second pass, because the scale depends on the new screen size. For a
    // 1200 x 1920 screen with match 0 it is 1200 / 1080, about 1.111.
    const float scale = canvas->ScaleFactor();
    EXPECT_NEAR(canvas->CanvasSize().x, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(canvas->CanvasSize().y, c.canvasSize.y, 0.01f);
    EXPECT_NEAR(panel.Size().x, c.canvasSize.x - 60, 0.01f);
    EXPECT_NEAR(panel.Size().y, c.canvasSize.y - 80, 0.01f);

    // Distances from the screen edges are canvas pixels times the scale.
    const Vector2 cornerTopRight = ScreenCorner(*camera, corner, 2);
    EXPECT_NEAR(cornerTopRight.x, float(c.screen.x) - 10 * scale, 0.05f);
    EXPECT_NEAR(cornerTopRight.y, float(c.screen.y) - 10 * scale, 0.05f);
    const Vector2 bottomLeft = ScreenCorner(*camera, bottom, 0);
    // Bottom hangs from the middle of the panel's lower edge and is 300 wide, so its left edge is
    // 150 px from its pivot. In WiderKeepWidth that gives 600 - 160 * 1.111, about 422.2 screen
    // pixels.
    EXPECT_NEAR(bottomLeft.x, float(c.screen.x) * 0.5f + (-10 - 150) * scale,
                0.05f);  // panel centre is 10 px left
    EXPECT_NEAR(bottomLeft.y, (30 + 50) * scale, 0.05f);
    // The anchored position is unchanged by the resize.
    EXPECT_NEAR(corner.AnchoredPosition().x, -10, 1e-3f);
    // Anchored positions are in canvas pixels relative to the anchors, so a resize may move the
    // elements on screen but must not rewrite these values.
    EXPECT_NEAR(bottom.AnchoredPosition().y, 50, 1e-3f);
}

// The free side is the screen side divided by the scale. WiderKeepWidth gives 1920 * 1080 / 1200 =
// 1728, and TallerKeepHeight gives 1080 * 1920 / 2340 = 886.1538.
INSTANTIATE_TEST_SUITE_P(Screens, UiCanvasResizeTest,
                         ::testing::Values(ScreenCase{"Reference", {1080, 1920}, 0, {1080, 1920}},
                                           ScreenCase{"WiderKeepWidth", {1200, 1920}, 0, {1080, 1728}},
                                           ScreenCase{"WiderKeepHeight", {1200, 1920}, 1, {1200, 1920}},
                                           ScreenCase{"TallerKeepWidth", {1080, 2340}, 0, {1080, 2340}},
                                           ScreenCase{"TallerKeepHeight", {1080, 2340}, 1, {886.1538f, 1920}},
                                           ScreenCase{"HalfSize", {540, 960}, 0, {1080, 1920}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(UiSceneTest, ReparentingKeepsTheLocalPositionThatWasSet) {
    RectTransform& small = Element("Small", nullptr, {-300, 0}, {200, 200});
    RectTransform& large = Element("Large", nullptr, {200, 0}, {600, 800});
    RectTransform& piece = Element("Piece", &small);
    // Anchored to the lower left corner of Small, which is at (-100, -100) from its centre, the
    // offset of (100, 100) puts the piece exactly on that centre.
    piece.Place({0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    Canvas::UpdateAllLayouts();
    const Vector3 worldBefore = piece.GetTransform().Position();

    // Moved to another parent keeping its world placement, the piece stays put through
    // the layout pass; set to the new parent's origin, it stays there.
    piece.GetTransform().SetParent(&large.GetTransform(), true);
    // The offset from the anchor has to be worked out again for the new parent. If the old (100,
    // 100) were kept, this pass would pull the piece to (-200, -300) in Large, whose lower left
    // corner is at (-300, -400).
    Canvas::UpdateAllLayouts();
    EXPECT_NEAR(piece.GetTransform().Position().x, worldBefore.x, 1e-5f);
    EXPECT_NEAR(piece.GetTransform().Position().y, worldBefore.y, 1e-5f);
    // A position written straight to the transform must also survive the pass, including its z,
    // which the anchors do not determine.
    piece.GetTransform().SetLocalPosition({0, 0, -1});
    Canvas::UpdateAllLayouts();
    EXPECT_EQ(piece.GetTransform().LocalPosition(), (Vector3{0, 0, -1}));
    // The anchors still work against the new parent.
    large.SetSizeDelta({700, 800});
    Canvas::UpdateAllLayouts();
    // Widening Large from 600 to 700 moves its left edge from -300 to -350. The piece is anchored
    // to that edge, so it goes from 0 to -50.
    EXPECT_NEAR(piece.GetTransform().LocalPosition().x, -50, 1e-4f);
}

TEST_F(UiSceneTest, LayoutPassLeavesAnUnchangedTreeAlone) {
    RectTransform& list = Element("List", nullptr, {}, {400, 600});
    auto* group = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group->Spacing = 10;
    auto* fitter = list.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter->VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* last = nullptr;
    for (int i = 0; i < 4; ++i) {
        last = &Element("Entry" + std::to_string(i), &list);
    }
    RectTransform& deep = Element("Deep", last);
    // Deep's rect depends on the last entry, which the group places inside a list that the fitter
    // resizes. Any needless rewrite further up could therefore show here.
    deep.Stretch(5, 5, 5, 5);
    Canvas::UpdateAllLayouts();
    // The version is taken after the first pass, which is allowed to move things. Comparing
    // versions also catches a write that would store the same position again, which comparing
    // positions would miss.
    const std::uint64_t before = deep.GetTransform().Version();
    Canvas::UpdateAllLayouts();
    Canvas::UpdateAllLayouts();
    EXPECT_EQ(deep.GetTransform().Version(), before);
}

// The expected rects already include the padding, so a case can be checked by hand from the row's
// edges at x = -250 and 250 and y = -100 and 100.
struct RowCase {
    const char* name;
    TextAnchor alignment;
    bool controlWidth;
    bool expandWidth;
    Rect first, second;  // in the group's local space (a 500 x 200 rect centred on 0)
};

class UiRowLayoutTest : public UiSceneTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(UiRowLayoutTest, PlacesChildrenInARow) {
    const RowCase c = GetParam();
    RectTransform& row = Element("Row", nullptr, {}, {500, 200});
    auto* group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom. This leaves the children an area from x = -240 to 230
    // and from y = -85 to 95, whose centre is (-5, 5) and not the row's own centre.
    group->Padding = {10, 20, 5, 15};
    group->Spacing = 10;
    group->ChildAlignment = c.alignment;
    group->ChildControlWidth = c.controlWidth;
    group->ChildForceExpandWidth = c.expandWidth;
    RectTransform& a = Element("A", &row, {}, {100, 50});
    a.GetGameObject().AddComponent<LayoutElement>()->PreferredWidth = 100;  // B declares no width
    // Hidden sits between A and B, so if an inactive child still took a slot, or even just a
    // spacing, B would be pushed to the right.
    RectTransform& hidden = Element("Hidden", &row);
    hidden.GetGameObject().SetActive(false);
    RectTransform& b = Element("B", &row, {}, {80, 60});
    RectTransform& ignored = Element("Ignored", &row, {123, 45}, {10, 10});
    ignored.GetGameObject().AddComponent<LayoutElement>()->IgnoreLayout = true;
    Canvas::UpdateAllLayouts();

    EXPECT_EQ(InParent(a), c.first);
    EXPECT_EQ(InParent(b), c.second);
    // A child that ignores the layout keeps the position it was given and takes no room from A and
    // B.
    EXPECT_EQ(ignored.AnchoredPosition(), (Vector2{123, 45}));
}

// In MiddleCenter the content is 100 + 10 + 80 = 190 wide, so it starts at -5 - 95 = -100. In
// ExpandSlots the spare 470 - 190 = 280 gives each slot 140 more: A's slot ends at 0 and B starts
// at 10. In ControlAndExpand the spare is 470 - 110 = 360, so A becomes 280 wide and B 180.
INSTANTIATE_TEST_SUITE_P(
    Alignments, UiRowLayoutTest,
    ::testing::Values(
        RowCase{"UpperLeft", TextAnchor::UpperLeft, false, false, {-240, 45, 100, 50}, {-130, 35, 80, 60}},
        RowCase{
            "MiddleCenter", TextAnchor::MiddleCenter, false, false, {-100, -20, 100, 50}, {10, -25, 80, 60}},
        RowCase{"LowerRight", TextAnchor::LowerRight, false, false, {40, -85, 100, 50}, {150, -85, 80, 60}},
        // Spare room spread between the slots; the children keep their size.
        RowCase{"ExpandSlots", TextAnchor::UpperLeft, false, true, {-240, 45, 100, 50}, {10, 35, 80, 60}},
        // Controlled: the preferred widths (100, and 0 for B, which declares none),
        // then grown by equal shares of the spare room.
        RowCase{"ControlWidth", TextAnchor::UpperLeft, true, false, {-240, 45, 100, 50}, {-130, 35, 0, 60}},
        RowCase{
            "ControlAndExpand", TextAnchor::UpperLeft, true, true, {-240, 45, 280, 50}, {50, 35, 180, 60}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UiSceneTest, ColumnFitsItsContentAndGrowsDownwards) {
    RectTransform& viewport = Element("Viewport", nullptr, {}, {400, 300});
    RectTransform& content = Element("Content", &viewport);
    // The anchors span the viewport's top edge and the pivot lies on that edge, so the width
    // follows the viewport and any added height extends downwards.
    content.Place({0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0});
    auto* group = content.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group->Padding = {0, 0, 10, 10};
    group->Spacing = 10;
    group->ChildControlWidth = true;
    group->ChildForceExpandWidth = true;
    auto* fitter = content.GetGameObject().AddComponent<ContentSizeFitter>();
    // The group supplies the preferred height and the fitter applies it; the size delta of 0 set
    // above is only a starting value.
    fitter->VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> entries;
    for (int i = 0; i < 5; ++i) {
        entries.push_back(&Element("Entry" + std::to_string(i), &content, {}, {50, 100}));
    }
    entries[2]->SetSizeDelta({50, 150});
    Canvas::UpdateAllLayouts();

    EXPECT_FLOAT_EQ(content.Size().y, 10 + 4 * 100 + 150 + 4 * 10 + 10);
    EXPECT_FLOAT_EQ(InParent(content).Max().y, 150);  // the top stays at the viewport's top
    // The content's pivot is at its top, so y counts down from 0. The first entry starts at -10
    // after the padding and ends at -110; the third starts at -10 - 2 * 110 = -230 and, being 150
    // high, ends at -380. Widths of 50 become 400 because the group controls and expands them.
    EXPECT_EQ(InParent(*entries[0]), (Rect{-200, -110, 400, 100}));
    EXPECT_EQ(InParent(*entries[2]), (Rect{-200, -380, 400, 150}));
    EXPECT_EQ(InParent(*entries[3]), (Rect{-200, -490, 400, 100}));

    // One more entry adds its 100 px and one spacing of 10, taking the height from 610 to 720
    // while the top edge must not move.
    Element("Entry5", &content, {}, {50, 100});
    Canvas::UpdateAllLayouts();
    EXPECT_FLOAT_EQ(content.Size().y, 10 + 5 * 100 + 150 + 5 * 10 + 10);
    EXPECT_FLOAT_EQ(InParent(content).Max().y, 150);
}

// Rows are counted from the top and columns from the left whatever the start corner, so a case
// that starts at the lower left has its first child in the bottom row.
struct GridCase {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::ConstraintMode constraint;
    int count;
    TextAnchor alignment;
    // Expected cell (column, row) of children 0, 1 and 5, and the left edge of column 0.
    Vector2Int cells[3];
    float left;
};

class UiGridLayoutTest : public UiSceneTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(UiGridLayoutTest, PlacesChildrenInCells) {
    const GridCase c = GetParam();
    RectTransform& grid = Element("Grid", nullptr, {}, {400, 600});
    auto* group = grid.GetGameObject().AddComponent<GridLayoutGroup>();
    group->CellSize = {100, 100};
    group->Spacing = {10, 20};
    group->StartCorner = c.corner;
    group->StartAxis = c.axis;
    group->Constraint = c.constraint;
    group->ConstraintCount = c.count;
    group->ChildAlignment = c.alignment;
    std::vector<RectTransform*> children;
    for (int i = 0; i < 7; ++i) {
        // The children start at 30 x 30, so finding them at 100 x 100 shows that the group sets
        // their size.
        children.push_back(&Element("Cell" + std::to_string(i), &grid, {}, {30, 30}));
    }
    Canvas::UpdateAllLayouts();

    // Children 0 and 1 reveal the start corner and the fill direction; child 5 shows where the
    // sequence wraps. With three columns it lands in column 2 of row 1, with two columns in column
    // 1 of row 2.
    const int indices[3] = {0, 1, 5};
    for (int k = 0; k < 3; ++k) {
        const Rect r = InParent(*children[std::size_t(indices[k])]);
        EXPECT_EQ(r.Size(), (Vector2{100, 100}));
        // One column step is the cell plus the spacing, 100 + 10. For the centred case, three
        // columns take 320 of the 400 px, so 40 px stay free on each side and column 0 starts at
        // -160.
        EXPECT_FLOAT_EQ(r.x, c.left + 110.0f * float(c.cells[k].x)) << "child " << indices[k];
        // The grid is 600 high around its centre, so the first row's top is at 300 and each
        // further row is 100 + 20 lower.
        EXPECT_FLOAT_EQ(r.Max().y, 300 - 120.0f * float(c.cells[k].y)) << "child " << indices[k];
    }
}

using Corner = GridLayoutGroup::Corner;
using GridAxis = GridLayoutGroup::Axis;
using Fixed = GridLayoutGroup::ConstraintMode;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Grids, UiGridLayoutTest, ::testing::Values(
    // 400 px wide: three columns of 100 with 10 between them.
    GridCase{"UpperLeft", Corner::UpperLeft, GridAxis::Horizontal, Fixed::Flexible, 0,
             TextAnchor::UpperLeft, {{0, 0}, {1, 0}, {2, 1}}, -200},
    GridCase{"UpperRight", Corner::UpperRight, GridAxis::Horizontal, Fixed::Flexible, 0,
             TextAnchor::UpperLeft, {{2, 0}, {1, 0}, {0, 1}}, -200},
    GridCase{"CentredColumns", Corner::UpperLeft, GridAxis::Horizontal, Fixed::Flexible, 0,
             TextAnchor::UpperCenter, {{0, 0}, {1, 0}, {2, 1}}, -160},
    GridCase{"TwoColumns", Corner::UpperLeft, GridAxis::Horizontal, Fixed::FixedColumnCount, 2,
             TextAnchor::UpperLeft, {{0, 0}, {1, 0}, {1, 2}}, -200},
    // Columns first, four rows: rows 0-3 of column 0, then column 1.
    GridCase{"ColumnsFirst", Corner::UpperLeft, GridAxis::Vertical, Fixed::FixedRowCount, 4,
             TextAnchor::UpperLeft, {{0, 0}, {0, 1}, {1, 1}}, -200},
    // From the lower left: three rows used, the first row at the bottom.
    GridCase{"LowerLeft", Corner::LowerLeft, GridAxis::Horizontal, Fixed::Flexible, 0,
             TextAnchor::UpperLeft, {{0, 2}, {1, 2}, {2, 1}}, -200}),
    [](const auto& param) { return std::string(param.param.name); });
// clang-format on

TEST_F(UiSceneTest, GridContentFitsItsRows) {
    // The height of 10 is too small on purpose: the fitter must replace it, while the width of 400
    // still decides that three columns fit.
    RectTransform& grid = Element("Grid", nullptr, {}, {400, 10});
    auto* group = grid.GetGameObject().AddComponent<GridLayoutGroup>();
    group->CellSize = {100, 100};
    group->Spacing = {10, 20};
    group->Padding = {0, 0, 15, 25};
    grid.GetGameObject().AddComponent<ContentSizeFitter>()->VerticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 7; ++i) {
        Element("Cell" + std::to_string(i), &grid);
    }
    Canvas::UpdateAllLayouts();
    // Seven cells in three columns need three rows, with two gaps between them: 15 + 300 + 40 + 25
    // = 380.
    EXPECT_FLOAT_EQ(grid.Size().y, 15 + 3 * 100 + 2 * 20 + 25);
}

}  // namespace
