#pragma once
// Finding what lies under a screen point.
//
// UI: every enabled canvas, from the highest sorting order down (at equal orders the
// canvas drawn later first); inside a canvas the elements in reverse drawing order
// (drawing is depth first in hierarchy order, so later siblings and children lie on
// top). An element is hit when its object is active, its Graphic is enabled with
// RaycastTarget set, the point lies inside its rect (rotated and scaled rects too), no
// enclosing CanvasGroup turns raycasts off, and no enclosing RectMask2D clips the
// point away. Transparency does not matter: an invisible image still catches presses
// (that is how overlays swallow input).
//
// Other parts of the world may take part by deriving from Raycaster (a raycaster of
// 2D colliders, a custom hit area): its hits are merged in by its SortingOrder; at an
// equal order the UI lies on top.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace tw {

class Raycaster : public Component {
public:
    int SortingOrder = 0;

    // Appends this raycaster's hits under the screen point, top-most first.
    virtual void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits) = 0;

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<Raycaster*>& AllEnabled();
};

namespace ui {
// Every hit under the screen point, top-most first.
void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& hits);
// The top-most hit only (cheaper: stops at the first).
RaycastResult Raycast(Vector2 screenPoint);
}  // namespace ui

}  // namespace tw
