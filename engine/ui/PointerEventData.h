#pragma once
// What a pointer handler is told: where the finger is and was, what lies under it,
// which object took the press and which one is being dragged. Positions are screen
// pixels with the origin at the bottom-left corner (the Input convention).

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class Graphic;

// One object found under a screen point.
struct RaycastResult {
    WeakRef<tw::GameObject> GameObject;  // the object hit; empty: nothing
    WeakRef<tw::Graphic> Graphic;        // the UI graphic hit (empty for custom raycasters)
    WeakRef<Component> Source;           // the canvas or custom raycaster that found it
    int SortingOrder = 0;                // of that canvas or raycaster
    Vector2 ScreenPosition;
    Vector3 WorldPosition;

    bool IsValid() const { return bool(GameObject); }
};

class PointerEventData {
public:
    Vector2 Position;       // now
    Vector2 Delta;          // since the previous event of this pointer (see EventSystem.h)
    Vector2 PressPosition;  // where the press began

    RaycastResult PointerCurrentRaycast;  // what lies under the pointer now
    RaycastResult PointerPressRaycast;    // what lay under it at the press

    WeakRef<tw::GameObject> PointerEnter;     // the top-most object under the pointer
    WeakRef<tw::GameObject> PointerPress;     // took the down event (or the click, if none did)
    WeakRef<tw::GameObject> RawPointerPress;  // hit at the press, handler or not
    WeakRef<tw::GameObject> PointerDrag;      // receives the drag events of this press

    bool EligibleForClick = false;  // cleared when a drag starts
    bool Dragging = false;          // between begin-drag and end-drag
    // A drag handler may clear this when the press is offered to it
    // (IInitializePotentialDragHandler): a slider follows the finger at once.
    bool UseDragThreshold = true;
    // Marked by a handler that consumed the event, for other components that share it.
    bool Used = false;

    void Use() { Used = true; }
    bool IsPointerMoving() const { return Delta.SqrLength() > 0; }
};

}  // namespace tw
