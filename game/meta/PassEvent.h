#pragma once
// The input relay of a tutorial overlay: it sits over the control a step points at and
// hands what the finger does there to that control, as the step allows. A click step
// passes presses and clicks (the control shows its pressed look and acts); a drag
// step passes drags, and clicks too, since a car still in its gift box must be tapped
// open before it can be dragged. Everything else the overlay swallows.
//
//   relay->Bind(GuideObjectEventType::Click, buyButtonGroup);
//
// The events go to the part of the control under the finger (a button inside a button
// group), else to the control itself, never past it to its parents.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/data/Enums.h"

namespace game {

class PassEvent : public tw::Component,
                  public tw::IPointerDownHandler,
                  public tw::IPointerUpHandler,
                  public tw::IPointerClickHandler,
                  public tw::IInitializePotentialDragHandler,
                  public tw::IBeginDragHandler,
                  public tw::IDragHandler,
                  public tw::IEndDragHandler {
public:
    void Bind(GuideObjectEventType passType, tw::GameObject* guideObject);
    GuideObjectEventType CurrentPassType() const { return currentPassType; }
    tw::GameObject* CurrentGuideObject() const { return currentGuideObject.Get(); }

    // A finger that pressed on the relay is still down (or still dragging).
    bool IsBusy() const { return pressing || bool(dragHandler); }

    // After a click has been handed on in a click step.
    std::function<void()> OnClickPassed;

    void OnPointerDown(tw::PointerEventData& eventData) override;
    void OnPointerUp(tw::PointerEventData& eventData) override;
    void OnPointerClick(tw::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(tw::PointerEventData& eventData) override;
    void OnBeginDrag(tw::PointerEventData& eventData) override;
    void OnDrag(tw::PointerEventData& eventData) override;
    void OnEndDrag(tw::PointerEventData& eventData) override;

private:
    bool PassesClicks() const;
    bool PassesDrags() const { return currentPassType == GuideObjectEventType::Drag; }
    // The part of the control under the finger, or the control.
    tw::GameObject* PartUnder(tw::Vector2 screen) const;

    GuideObjectEventType currentPassType = GuideObjectEventType::None;
    tw::WeakRef<tw::GameObject> currentGuideObject;
    tw::WeakRef<tw::GameObject> pressedPart;  // where this press landed in the control
    tw::WeakRef<tw::GameObject> pressHandler;
    tw::WeakRef<tw::GameObject> dragHandler;
    bool pressing = false;
};

}  // namespace game
