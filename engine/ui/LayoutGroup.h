#pragma once
// Layout groups place the children of their element in its rect, in sibling order:
// a row, a column (HorizontalLayoutGroup, VerticalLayoutGroup) or a grid
// (GridLayoutGroup.h). Inactive children and children with LayoutElement::IgnoreLayout
// are left out. The canvas layout pass (Layout.h) runs them; a disabled group leaves
// its children where they are.
//
// Placed children get their anchors at the parent's top-left corner. Sizes stay as
// they are unless the group controls them (ChildControlWidth/Height): then a child is
// given its preferred size (LayoutElement, its own layout group, its sprite; 0 when
// it declares none), and with ChildForceExpand the spare room is shared out equally.
// Without control, ChildForceExpand spreads the spare room between the slots.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace tw {

struct RectOffset {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
    float Horizontal() const { return Left + Right; }
    float Vertical() const { return Top + Bottom; }
};

class LayoutGroup : public Component {
public:
    RectOffset Padding;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    // The size of the own rect that holds every child with its padding and spacing.
    virtual Vector2 PreferredSize() const = 0;
    // Places the children in the own rect.
    virtual void Arrange() = 0;

protected:
    // ChildAlignment as fractions of the spare room: x from the left, y from the top.
    Vector2 AlignmentFraction() const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0;
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;
    bool ChildForceExpandWidth = false;
    bool ChildForceExpandHeight = false;
    bool ReverseArrangement = false;  // last child first

    Vector2 PreferredSize() const override;
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace tw
