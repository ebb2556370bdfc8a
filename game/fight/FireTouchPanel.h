#pragma once
// The full-screen touch area of the fight: a finger down fires and brings time back
// to full speed, lifting it drops the fight into slow motion, dragging steers. Every
// press is also told to the HUD, which closes its hints on one.

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class FightPanel;

class FireTouchPanel : public Component,
                       public tw::IPointerDownHandler,
                       public tw::IPointerUpHandler,
                       public tw::IBeginDragHandler,
                       public tw::IDragHandler {
public:
    // The HUD the touch area belongs to (set in the scene).
    WeakRef<game::FightPanel> FightPanel;

    // Screen pixels of a drag -> the steering delta of the car (reference pixels,
    // narrowed on screens wider than the design's 9:16).
    static Vector2 ConvertDragDelta(Vector2 screenDelta, float canvasScale, float screenAspect);

    void OnPointerDown(tw::PointerEventData& eventData) override;
    void OnPointerUp(tw::PointerEventData& eventData) override;
    // What lifting the finger does; the HUD also calls it when a hint comes up.
    void ReleaseFire();
    void OnBeginDrag(tw::PointerEventData& eventData) override;
    void OnDrag(tw::PointerEventData& eventData) override;
};

}  // namespace game
