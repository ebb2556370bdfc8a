#pragma once
// Delivery of one pointer event to an object: every active and enabled component of
// the object that implements the handler gets it, in component order (components of
// objects waiting for their deferred destruction get nothing). The event
// system uses these; so may game code that forwards an event (a tutorial overlay that
// hands its click to the control it points at):
//
//   ExecuteEvents::Execute(button, eventData, &IPointerClickHandler::OnPointerClick);
//
// Handlers may destroy or deactivate objects and add components while they run: the
// receivers are fixed before the first call, and each is checked again before its own.

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace tw::ExecuteEvents {

// Whether a component takes events: active and enabled, and not on its way out (an
// object destroyed by one handler gets no further events in that frame).
inline bool Receives(const Component& component) {
    return component.IsActiveAndEnabled() && !component.IsDestroyPending() &&
           !component.GetGameObject().IsDestroyPending();
}

template <class Handler>
bool CanHandle(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (Receives(*component) && dynamic_cast<Handler*>(component.get())) {
            return true;
        }
    }
    return false;
}

// The nearest object, from `start` up through its ancestors, with an active handler.
template <class Handler>
GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
        if (CanHandle<Handler>(t->GetGameObject())) {
            return &t->GetGameObject();
        }
    }
    return nullptr;
}

// Calls `method` on every handler of `target`; true when at least one ran.
template <class Handler>
bool Execute(GameObject* target, PointerEventData& eventData, void (Handler::*method)(PointerEventData&)) {
    if (!target || !target->ActiveInHierarchy()) {
        return false;
    }
    std::vector<std::pair<WeakRef<Component>, Handler*>> receivers;
    for (const auto& component : target->Components()) {
        if (auto* handler = dynamic_cast<Handler*>(component.get()); handler && Receives(*component)) {
            receivers.emplace_back(component.get(), handler);
        }
    }
    bool ran = false;
    for (auto& [ref, handler] : receivers) {
        Component* component = ref.Get();
        if (component && Receives(*component)) {
            (handler->*method)(eventData);
            ran = true;
        }
    }
    return ran;
}

// Bubbling: delivers to the nearest handler from `start` upwards; returns the object
// that handled the event, or null.
template <class Handler>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& eventData,
                             void (Handler::*method)(PointerEventData&)) {
    GameObject* target = GetEventHandler<Handler>(start);
    return Execute(target, eventData, method) ? target : nullptr;
}

}  // namespace tw::ExecuteEvents
