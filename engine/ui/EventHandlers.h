#pragma once
// Pointer handlers: a component takes part in pointer events by implementing one or
// more of these interfaces next to tw::Component:
//
//   class Plane : public Component, public IBeginDragHandler, public IDragHandler,
//                 public IEndDragHandler, public IPointerClickHandler { ... };
//
// The event system (EventSystem.h) says when each is called and to whom.

#include "engine/ui/PointerEventData.h"

namespace tw {

class IEventHandler {
public:
    virtual ~IEventHandler() = default;
};

// The pointer came over this object or one of its children (touch: on press and
// while the held finger moves), or left it.
class IPointerEnterHandler : public IEventHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public IEventHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler : public IEventHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
// To the object that took the down event, wherever the pointer is released.
class IPointerUpHandler : public IEventHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
// Press and release over the same click handler, without a drag in between.
class IPointerClickHandler : public IEventHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// At the press, to the drag handler that would receive a drag (a scroll view stops
// its fling here).
class IInitializePotentialDragHandler : public IEventHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public IEventHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public IEventHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public IEventHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
// At the end of a drag, to the nearest drop handler under the pointer.
class IDropHandler : public IEventHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace tw
