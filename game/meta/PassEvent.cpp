/*
 * Forwards pointer events that land on the tutorial overlay to the control bound by Bind. A press
 * fixes the part under the finger, and the click or drag that follows starts its handler search
 * from that part, not from where the finger is by then. The objects that took the press and the
 * drag are remembered so that the matching up, drag and end events reach the same ones. All of
 * these are weak references, so a control destroyed in mid-gesture is not kept alive.
 */
#include "game/meta/PassEvent.h"

#include <vector>

#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Raycaster.h"

namespace game {
namespace {

// The nearest object from `start` up to `top` (inclusive) with an active handler.
template <class Handler>
tw::GameObject* HandlerWithin(tw::GameObject* start, const tw::GameObject& top) {
    // Each object is tested before the comparison with `top`, so the control itself can still be
    // the handler but its parents cannot. A null start gives null.
    for (tw::Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
        if (tw::ExecuteEvents::CanHandle<Handler>(t->GetGameObject())) {
            return &t->GetGameObject();
        }
        if (&t->GetGameObject() == &top) {
            break;
        }
    }
    return nullptr;
}

}  // namespace

// Also forgets the gesture in progress, so a finger still down from the last step sends nothing to
// the new control.
void PassEvent::Bind(GuideObjectEventType passType, tw::GameObject* guideObject) {
    currentPassType = passType;
    currentGuideObject = guideObject;
    pressing = false;
    pressedPart = {};
    pressHandler = {};
    dragHandler = {};
}

bool PassEvent::PassesClicks() const {
    return currentPassType == GuideObjectEventType::Click || currentPassType == GuideObjectEventType::Drag;
}

tw::GameObject* PassEvent::PartUnder(tw::Vector2 screen) const {
    tw::GameObject* control = currentGuideObject.Get();
    if (!control) {
        return nullptr;
    }
    std::vector<tw::RaycastResult> hits;
    tw::ui::RaycastAll(screen, hits);
    // Hits outside the control, such as the overlay's own graphics, are passed over. If none lies
    // inside it, the control itself is used.
    for (const tw::RaycastResult& hit : hits) {
        tw::GameObject* object = hit.GameObject.Get();
        if (object && object->GetTransform().IsChildOf(control->GetTransform())) {
            return object;
        }
    }
    return control;
}

void PassEvent::OnPointerDown(tw::PointerEventData& eventData) {
    // Set before the checks, so IsBusy reports a finger even when its press is swallowed.
    pressing = true;
    pressedPart = {};
    pressHandler = {};
    dragHandler = {};
    tw::GameObject* control = currentGuideObject.Get();
    if (!control || currentPassType == GuideObjectEventType::None) {
        return;
    }
    tw::GameObject* part = PartUnder(eventData.Position);
    // Kept even if nothing here handles presses, because the click and drag handlers are searched
    // for separately from this part.
    pressedPart = part;
    tw::GameObject* handler = HandlerWithin<tw::IPointerDownHandler>(part, *control);
    pressHandler = handler;
    tw::ExecuteEvents::Execute(handler, eventData, &tw::IPointerDownHandler::OnPointerDown);
}

void PassEvent::OnPointerUp(tw::PointerEventData& eventData) {
    pressing = false;
    tw::ExecuteEvents::Execute(pressHandler.Get(), eventData, &tw::IPointerUpHandler::OnPointerUp);
    pressHandler = {};
}

void PassEvent::OnPointerClick(tw::PointerEventData& eventData) {
    tw::GameObject* control = currentGuideObject.Get();
    if (!control || !PassesClicks()) {
        return;
    }
    // The click handler can be a different object from the one that took the press, so it gets its
    // own search.
    tw::GameObject* handler = HandlerWithin<tw::IPointerClickHandler>(pressedPart.Get(), *control);
    const bool handled =
        tw::ExecuteEvents::Execute(handler, eventData, &tw::IPointerClickHandler::OnPointerClick);
    // Raised only if a handler took the click. A tap in a drag step is passed on too, but does not
    // raise it.
    if (handled && currentPassType == GuideObjectEventType::Click && OnClickPassed) {
        OnClickPassed();
    }
}

void PassEvent::OnInitializePotentialDrag(tw::PointerEventData& eventData) {
    tw::GameObject* control = currentGuideObject.Get();
    if (!control || !PassesDrags()) {
        return;
    }
    // At the press: the part under the finger is known from the down event.
    tw::GameObject* part = pressedPart ? pressedPart.Get() : PartUnder(eventData.Position);
    tw::GameObject* handler = HandlerWithin<tw::IInitializePotentialDragHandler>(part, *control);
    tw::ExecuteEvents::Execute(handler, eventData,
                               &tw::IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void PassEvent::OnBeginDrag(tw::PointerEventData& eventData) {
    tw::GameObject* control = currentGuideObject.Get();
    // Cleared before the checks, so a refused drag cannot go on feeding the handler of an earlier
    // one.
    dragHandler = {};
    if (!control || !PassesDrags()) {
        return;
    }
    tw::GameObject* handler = HandlerWithin<tw::IBeginDragHandler>(pressedPart.Get(), *control);
    dragHandler = handler;
    tw::ExecuteEvents::Execute(handler, eventData, &tw::IBeginDragHandler::OnBeginDrag);
}

void PassEvent::OnDrag(tw::PointerEventData& eventData) {
    // Needs no check of the step type: dragHandler is set only by a drag that OnBeginDrag
    // accepted.
    tw::ExecuteEvents::Execute(dragHandler.Get(), eventData, &tw::IDragHandler::OnDrag);
}

void PassEvent::OnEndDrag(tw::PointerEventData& eventData) {
    tw::ExecuteEvents::Execute(dragHandler.Get(), eventData, &tw::IEndDragHandler::OnEndDrag);
    dragHandler = {};
}

}  // namespace game
