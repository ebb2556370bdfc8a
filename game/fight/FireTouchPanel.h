#pragma once
// The full-screen touch area of the fight: a finger down fires and brings time back
// to full speed, lifting it drops the fight into slow motion, dragging steers.

#include <functional>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class FireTouchPanel : public Component,
                       public tw::IPointerDownHandler,
                       public tw::IPointerUpHandler,
                       public tw::IBeginDragHandler,
                       public tw::IDragHandler {
public:
    // Run on every press, in any state (the HUD dismisses its hints here).
    std::function<void()> OnPressed;

    // Screen pixels of a drag -> the steering delta of the car (reference pixels,
    // narrowed on screens wider than the design's 9:16).
    static Vector2 ConvertDragDelta(Vector2 screenDelta, float canvasScale, float screenAspect);

    void OnPointerDown(tw::PointerEventData& eventData) override;
    void OnPointerUp(tw::PointerEventData& eventData) override;
    void OnBeginDrag(tw::PointerEventData& eventData) override;
    void OnDrag(tw::PointerEventData& eventData) override;
};

}  // namespace game
