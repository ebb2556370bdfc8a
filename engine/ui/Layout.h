#pragma once
// The canvas layout pass and the size queries that layout groups and content size
// fitters share. The pass walks a canvas top-down: each active element re-applies its
// anchors (RectTransform::Sync), then its ContentSizeFitter sizes it, then its
// LayoutGroup places its children, then the children follow. Every write compares
// first, so a pass over an unchanged tree reads and never moves anything.

#include <vector>

#include "engine/core/Math.h"

namespace tw {

class RectTransform;
class Transform;

namespace layout {

// Lays out the subtree below (and including) `root`.
void LayOutSubtree(Transform& root);

// The children a layout group arranges: active, with a RectTransform, not ignoring
// layout. In sibling order.
std::vector<RectTransform*> LayoutChildren(const Transform& parent);

// The size an element would like, per axis: a LayoutElement's preferred size, else
// what its own layout group needs, else its image's sprite size, else its current size.
Vector2 PreferredSize(const RectTransform& element);
// The same for an axis whose size a parent group controls, where the current size is
// the group's own doing and must not feed back: there an element that declares
// nothing would like 0.
Vector2 ControlledPreferredSize(const RectTransform& element);
// The size a parent uses for a child whose size it does not control: the current
// size, or the preferred size along the axes a ContentSizeFitter is about to fit (so
// a list whose entries grow is right in the same pass).
Vector2 LayoutSize(const RectTransform& element);

// Places `child` with its top-left corner `inset` pixels right of and below its
// parent's top-left corner, at `size` (anchors become the parent's top-left corner).
// Writes only when something differs.
void PlaceFromTopLeft(RectTransform& child, Vector2 inset, Vector2 size);

}  // namespace layout
}  // namespace tw
