/*
 * Measures and places the children of a row or column through one code path, with `along` as the
 * axis the line runs on and `across` as the other. PreferredSize() reports the room the children
 * need, and Arrange() divides the room the rect has, writing positions and sizes through
 * layout::PlaceFromTopLeft. Both fetch the children and choose their sizes in the same way, so a
 * change to one size rule has to be made in both. Nothing is kept between calls.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace tw {
namespace {

float& AxisOf(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float AxisOf(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// Reads the enum value as a cell of a three-column grid, so the anchors must stay numbered row by
// row from the upper left. Value 5 gives column 2 and row 1, hence {1.0, 0.5}: right edge, middle
// height.
Vector2 LayoutGroup::AlignmentFraction() const {
    const int index = int(ChildAlignment);
    return {float(index % 3) * 0.5f, float(index / 3) * 0.5f};
}

// Sums the sizes along the line and takes the largest across it. Three children 50 wide with
// spacing 10 and side paddings of 5 need 5 + 5 + 150 + 20 = 180. Force-expand plays no part here,
// since it only hands out room that is left over.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const std::vector<RectTransform*> children = layout::LayoutChildren(GetTransform());
    const int along = vertical_ ? 1 : 0;
    const bool control[2] = {ChildControlWidth, ChildControlHeight};
    Vector2 needed{Padding.Horizontal(), Padding.Vertical()};
    float across = 0;
    for (RectTransform* child : children) {
        const Vector2 preferred = layout::ControlledPreferredSize(*child);
        const Vector2 current = layout::LayoutSize(*child);
        const Vector2 size{control[0] ? preferred.x : current.x, control[1] ? preferred.y : current.y};
        AxisOf(needed, along) += AxisOf(size, along);
        across = std::max(across, AxisOf(size, 1 - along));
    }
    // Without children only the padding counts; the guard also keeps the unsigned size() - 1 from
    // wrapping around.
    if (!children.empty()) {
        AxisOf(needed, along) += Spacing * float(children.size() - 1);
    }
    AxisOf(needed, 1 - along) += across;
    return needed;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    std::vector<RectTransform*> children = layout::LayoutChildren(GetTransform());
    // Past this point `count` is at least 1, which the division for `share` relies on.
    if (children.empty()) {
        return;
    }
    if (ReverseArrangement) {
        std::reverse(children.begin(), children.end());
    }
    auto* rect = RectTransform::Of(GetGameObject());
    if (!rect) {
        return;
    }
    const int along = vertical_ ? 1 : 0;
    const int across = 1 - along;
    const bool control[2] = {ChildControlWidth, ChildControlHeight};
    const bool expand[2] = {ChildForceExpandWidth, ChildForceExpandHeight};
    const Vector2 size = rect->Size();
    const Vector2 inner{size.x - Padding.Horizontal(), size.y - Padding.Vertical()};
    const Vector2 startPadding{Padding.Left, Padding.Top};
    const Vector2 alignment = AlignmentFraction();
    const float count = float(children.size());

    std::vector<Vector2> sizes;
    sizes.reserve(children.size());
    float total = Spacing * (count - 1);
    for (RectTransform* child : children) {
        const Vector2 preferred = layout::ControlledPreferredSize(*child);
        const Vector2 current = layout::LayoutSize(*child);
        Vector2 childSize{control[0] ? preferred.x : current.x, control[1] ? preferred.y : current.y};
        // Across the line a controlled child fills the inner rect when expanding; otherwise it
        // keeps its preferred size, capped at the inner size.
        if (control[across]) {
            AxisOf(childSize, across) = expand[across]
                                            ? AxisOf(inner, across)
                                            : std::min(AxisOf(inner, across), AxisOf(childSize, across));
        }
        total += AxisOf(childSize, along);
        sizes.push_back(childSize);
    }

    // Spare room along the line: grown into by controlled children, or spread between
    // the slots of children whose size is their own.
    const float spare = std::max(0.0f, AxisOf(inner, along) - total);
    // With 300 inside, two children of 100 and spacing 20, the total is 220 and each share is 40.
    // Controlled children grow to 140; uncontrolled ones stay at 100 in slots of 140.
    const float share = expand[along] ? spare / count : 0.0f;
    if (control[along]) {
        for (Vector2& s : sizes) {
            AxisOf(s, along) += share;
        }
    }
    const float used = total + share * count;
    // Children that overflow make this difference negative, so they spill according to the
    // alignment: 260 used in 200 starts at the padding when left-aligned, and 30 before it when
    // centred.
    float position = AxisOf(startPadding, along) + (AxisOf(inner, along) - used) * AxisOf(alignment, along);

    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2 childSize = sizes[i];
        const float slot = AxisOf(childSize, along) + (control[along] ? 0.0f : share);
        Vector2 inset;
        // An uncontrolled child is aligned within its own slot: 100 in a slot of 140 sits 20 in
        // when centred.
        AxisOf(inset, along) = position + (slot - AxisOf(childSize, along)) * AxisOf(alignment, along);
        AxisOf(inset, across) =
            AxisOf(startPadding, across) +
            (AxisOf(inner, across) - AxisOf(childSize, across)) * AxisOf(alignment, across);
        layout::PlaceFromTopLeft(*children[i], inset, childSize);
        position += slot + Spacing;
    }
}

}  // namespace tw
