/*
 * Turns one frame's pointer samples into calls on UI handlers. Process lays the canvases out and
 * passes each sample to Press, Move or Release, which share pointer_, the record of the press that
 * handlers receive. Their raycast also updates the hover chain, so exit and enter calls come ahead
 * of that sample's down, drag or click. Release and CancelPress both finish in EndPress, which
 * ends the drag and exits what is still hovered. Hovered objects and the click handler are held as
 * weak references, because handlers may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/FrontEnd.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"

namespace tw {

EventSystem& EventSystem::Current() {
    return Application::Current().GetEventSystem();
}

float EventSystem::DragThresholdPixels() const {
    float shortSide = 1080;
    if (Application::HasCurrent()) {
        const Vector2Int size = Application::Current().GetFrontEnd().ScreenSize();
        shortSide = float(std::max(1, std::min(size.x, size.y)));
    }
    // On a 720 by 1280 screen the default of 10 gives 10 * 720 / 1080, about 6.7 pixels; the
    // result never drops below one pixel.
    return std::max(1.0f, DragThreshold * shortSide / 1080.0f);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits;
    ui::RaycastAll(screenPoint, hits);
    return hits;
}

void EventSystem::Clear() {
    pointer_ = PointerEventData{};
    pressed_ = false;
    pressClickHandler_.Reset();
    hovered_.clear();
}

void EventSystem::Process() {
    const std::vector<PointerSample>& samples = Input::FrameSamples();
    if (!InputEnabled) {
        CancelPress();
        return;
    }
    // A held, unmoving finger needs nothing; neither does a mouse moving without a
    // button (there is no hover).
    const bool starts = std::any_of(samples.begin(), samples.end(), [](const PointerSample& s) {
        return s.kind == PointerSample::Kind::Down;
    });
    if (samples.empty() || (!pressed_ && !starts)) {
        return;
    }
    // Rects must be up to date before the raycasts. This runs once for the batch, not again
    // between samples.
    Canvas::UpdateAllLayouts();
    for (const PointerSample& sample : samples) {
        HandleSample(sample);
    }
}

void EventSystem::HandleSample(const PointerSample& sample) {
    // pointer_ lives through the whole press, so a mark set during the previous sample is cleared
    // here.
    pointer_.Used = false;
    switch (sample.kind) {
        case PointerSample::Kind::Down:
            if (pressed_) {
                Move(sample.position);  // a repeated down is the same finger
            } else {
                Press(sample.position);
            }
            break;
        case PointerSample::Kind::Move:
            if (pressed_) {
                Move(sample.position);
            }
            break;
        case PointerSample::Kind::Up:
            if (pressed_) {
                Release(sample.position);
            }
            break;
    }
}

void EventSystem::UpdateRaycast(Vector2 position) {
    pointer_.PointerCurrentRaycast = ui::Raycast(position);
    UpdateHover(pointer_.PointerCurrentRaycast.GameObject.Get());
}

void EventSystem::Press(Vector2 position) {
    using namespace ExecuteEvents;
    pointer_ = PointerEventData{};
    pressed_ = true;
    pointer_.Position = position;
    pointer_.PressPosition = position;
    pointer_.EligibleForClick = true;
    UpdateRaycast(position);
    pointer_.PointerPressRaycast = pointer_.PointerCurrentRaycast;
    GameObject* hit = pointer_.PointerCurrentRaycast.GameObject.Get();
    pointer_.RawPointerPress = hit;

    // Kept from before the down handlers run; Release clicks only if the same object is found
    // again under the finger.
    pressClickHandler_ = GetEventHandler<IPointerClickHandler>(hit);
    GameObject* pressed = ExecuteHierarchy(hit, pointer_, &IPointerDownHandler::OnPointerDown);
    // Without a down handler the click handler counts as the pressed object, so it still gets
    // pointer-up if it handles that.
    pointer_.PointerPress = pressed ? pressed : pressClickHandler_.Get();

    // A down handler may have changed the scene; the drag target is looked up after it.
    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    pointer_.PointerDrag = drag;
    if (drag) {
        Execute(drag, pointer_, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

void EventSystem::Move(Vector2 position) {
    using namespace ExecuteEvents;
    pointer_.Delta = position - pointer_.Position;
    pointer_.Position = position;
    UpdateRaycast(position);

    GameObject* drag = pointer_.PointerDrag.Get();
    if (!drag) {
        return;
    }
    if (!pointer_.Dragging) {
        const float threshold = pointer_.UseDragThreshold ? DragThresholdPixels() : 0.0f;
        // Squared lengths avoid a root: with a threshold of 10, a press at (100, 100) and a finger
        // at (106, 108), 36 + 64 is not below 100 and the drag begins. The equality test matters
        // when the threshold is 0, where a finger that has not moved would otherwise start a drag.
        if ((position - pointer_.PressPosition).SqrLength() < threshold * threshold ||
            position == pointer_.PressPosition) {
            return;
        }
        // The first drag event carries everything since the press.
        pointer_.Delta = position - pointer_.PressPosition;
        pointer_.EligibleForClick = false;
        pointer_.Dragging = true;
        Execute(drag, pointer_, &IBeginDragHandler::OnBeginDrag);
        // The pressed control lets go (a button under a scrolled list stops looking
        // pressed): it gets its up event now, not at the release.
        if (GameObject* pressed = pointer_.PointerPress.Get(); pressed && pressed != drag) {
            Execute(pressed, pointer_, &IPointerUpHandler::OnPointerUp);
            // Release sends pointer-up to PointerPress, so clearing it keeps this object from
            // getting a second one.
            pointer_.PointerPress.Reset();
            pointer_.RawPointerPress.Reset();
        }
    }
    if (pointer_.IsPointerMoving()) {
        // PointerDrag is read again because a begin-drag or up handler may have destroyed the
        // object; Execute ignores null.
        Execute(pointer_.PointerDrag.Get(), pointer_, &IDragHandler::OnDrag);
    }
}

void EventSystem::Release(Vector2 position) {
    using namespace ExecuteEvents;
    // An up at a new place counts as a move first, so a fast swipe can still cross the threshold
    // and become a drag instead of a click.
    if (position != pointer_.Position) {
        Move(position);
        pointer_.Used = false;
    }
    pointer_.Delta = {};
    UpdateRaycast(position);
    GameObject* under = pointer_.PointerCurrentRaycast.GameObject.Get();

    Execute(pointer_.PointerPress.Get(), pointer_, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(under);
    if (pointer_.EligibleForClick && clickHandler && clickHandler == pressClickHandler_.Get()) {
        Execute(clickHandler, pointer_, &IPointerClickHandler::OnPointerClick);
    } else if (pointer_.Dragging) {
        ExecuteHierarchy(under, pointer_, &IDropHandler::OnDrop);
    }
    EndPress();
}

void EventSystem::CancelPress() {
    using namespace ExecuteEvents;
    if (!pressed_) {
        return;
    }
    // Cleared before any handler runs, so a handler that calls CancelPress again returns at once.
    pressed_ = false;
    pointer_.Delta = {};
    pointer_.EligibleForClick = false;
    Execute(pointer_.PointerPress.Get(), pointer_, &IPointerUpHandler::OnPointerUp);
    EndPress();
}

void EventSystem::EndPress() {
    using namespace ExecuteEvents;
    if (pointer_.Dragging) {
        Execute(pointer_.PointerDrag.Get(), pointer_, &IEndDragHandler::OnEndDrag);
    }
    // The drag state outlasts OnEndDrag, so its handler can still read Dragging and PointerDrag.
    pointer_.Dragging = false;
    pointer_.PointerPress.Reset();
    pointer_.RawPointerPress.Reset();
    pointer_.PointerDrag.Reset();
    pressClickHandler_.Reset();
    pressed_ = false;
    // A finger that lifts leaves everything it was over.
    ExitAll();
}

void EventSystem::UpdateHover(GameObject* hit) {
    using namespace ExecuteEvents;
    // A null hit never takes this shortcut: the innermost object may have been destroyed, which
    // also reads as null, while its ancestors still need their exit.
    if (!hovered_.empty() && hovered_.front().Get() == hit && hit) {
        return;
    }
    std::vector<WeakRef<GameObject>> chain;
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
        chain.emplace_back(&t->GetGameObject());
    }
    auto contains = [](const std::vector<WeakRef<GameObject>>& list, GameObject* object) {
        return std::any_of(list.begin(), list.end(), [&](const auto& ref) { return ref.Get() == object; });
    };
    // Leave what is no longer under the pointer (the innermost first), then enter what
    // newly is (the innermost first, like the leaving).
    const std::vector<WeakRef<GameObject>> previous = std::move(hovered_);
    hovered_ = chain;
    pointer_.PointerEnter = hit;
    // Moving from one button to another in the same panel exits the first and enters the second;
    // the panel is in both chains and hears nothing.
    for (const auto& ref : previous) {
        if (GameObject* object = ref.Get(); object && !contains(chain, object)) {
            Execute(object, pointer_, &IPointerExitHandler::OnPointerExit);
        }
    }
    for (const auto& ref : chain) {
        if (GameObject* object = ref.Get(); object && !contains(previous, object)) {
            Execute(object, pointer_, &IPointerEnterHandler::OnPointerEnter);
        }
    }
}

void EventSystem::ExitAll() {
    using namespace ExecuteEvents;
    const std::vector<WeakRef<GameObject>> previous = std::move(hovered_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly, before handlers
    // run.
    hovered_.clear();
    pointer_.PointerEnter.Reset();
    for (const auto& ref : previous) {
        if (GameObject* object = ref.Get()) {
            Execute(object, pointer_, &IPointerExitHandler::OnPointerExit);
        }
    }
}

}  // namespace tw
