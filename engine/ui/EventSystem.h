#pragma once
// The UI pointer event system. The frame loop calls Process() at step 4 (after the
// physics steps, before Update); it lays the canvases out and delivers this frame's
// pointer samples (Input::FrameSamples) in the order they happened, so a quick tap
// whose down and up arrive in one frame still clicks.
//
// One pointer (mouse and touch are one finger). For each press:
//   Down  raycast (Raycaster.h) → pointer-enter along the hit's ancestors; pointer-down
//         bubbles to the nearest down handler from the hit object; the nearest drag
//         handler from the hit object is remembered (PointerDrag) and offered the press
//         (initialize-potential-drag).
//   Move  pointer-enter/exit follow the finger. Once the finger is DragThresholdPixels()
//         away from the press position, begin-drag goes to PointerDrag (found from the
//         pressed object, not from what lies under the finger now), the click is
//         cancelled and, when another object took the down event, it gets its up
//         event now. Then every move sends drag to PointerDrag.
//   Up    pointer-up to the object that took the down; click to the nearest click
//         handler under the finger when it is the one that was under the press and no
//         drag happened; after a drag, drop bubbles from the object under the finger
//         and end-drag goes to PointerDrag; pointer-exit for everything entered.
//
// Deltas: a move's Delta is the movement since the previous sample. The first drag
// event carries all the movement since the press (the part spent crossing the
// threshold included), so a handler that adds up drag deltas follows the finger
// exactly. Moves while no finger is down are ignored: the game has no hover.
//
// Cost: nothing is done in a frame without samples and without a press.

#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/Raycaster.h"

namespace tw {

struct PointerSample;

class EventSystem {
public:
    // The drag threshold in pixels of a 1080-pixel-wide screen. Phones report no DPI
    // to us, but a portrait phone's width in pixels follows its pixel density closely,
    // so the threshold in screen pixels scales with the screen's shorter side.
    float DragThreshold = 10;
    // Pointer input is delivered only while this is true (a loading screen may clear it).
    bool InputEnabled = true;

    static EventSystem& Current();

    void Process();
    // Forgets the pointer state without telling anyone (application shutdown).
    void Clear();
    // Ends the press under way without a click: pointer-up to the pressed object,
    // end-drag when dragging, pointer-exit. The finger must lift before the next press.
    // Also done while InputEnabled is false.
    void CancelPress();

    float DragThresholdPixels() const;

    // What lies under a screen point (see Raycaster.h).
    RaycastResult Raycast(Vector2 screenPoint) const { return ui::Raycast(screenPoint); }
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;

    // The press under way, or null when no finger is down.
    const PointerEventData* CurrentPointer() const { return pressed_ ? &pointer_ : nullptr; }
    bool IsPointerDown() const { return pressed_; }
    bool IsDragging() const { return pressed_ && pointer_.Dragging; }
    // Whether the finger is down over a UI graphic.
    bool IsPointerOverUi() const { return pressed_ && bool(pointer_.PointerCurrentRaycast.Graphic); }

private:
    void HandleSample(const PointerSample& sample);
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    // After the up of a release or a cancel: the drag ends, the press is forgotten.
    void EndPress();
    void UpdateRaycast(Vector2 position);
    void UpdateHover(GameObject* hit);
    void ExitAll();

    PointerEventData pointer_;
    bool pressed_ = false;
    WeakRef<GameObject> pressClickHandler_;     // the click handler under the press
    std::vector<WeakRef<GameObject>> hovered_;  // entered objects, the hit first, then its ancestors
};

}  // namespace tw
