#pragma once
// A snapping row (or column) of a scroll view: when a drag ends, the content glides so
// that the nearest child sits in the middle of the viewport, and every frame each child
// is drawn larger the nearer it is to the middle (MaxScale times at the middle, its own
// size from one child width away). Sits on the scroll view's object, beside its
// ScrollRect; the content needs a horizontal (or vertical) layout group or a grid.
//
// Offsets are the content's anchored position along the row: the content is anchored at
// the viewport's left edge (its top, for a column) with its pivot there.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/tween/Tween.h"
#include "game/Base.h"

namespace tw {
class RectTransform;
class ScrollRect;
}  // namespace tw

namespace game {

enum class ScrollDir_UGUI { Horizontal = 0, Vertical = 1 };
// What the row centres on when it shows: nothing, or the car on the show stand.
enum class ScrollType { None = 0, ShowingCar = 1 };

class CenterOnChild_UGUI : public tw::Component, public tw::IBeginDragHandler, public tw::IEndDragHandler {
public:
    ScrollDir_UGUI Dir = ScrollDir_UGUI::Horizontal;
    float MoveTime = 0.2f;  // seconds of the glide to a child
    float MaxScale = 3;
    game::ScrollType ScrollType = game::ScrollType::None;

    std::function<void()> ActionOnBeginDrag;
    std::function<void(int)> ActionOnEndDrag;  // with the child now centred

    // Glides to child `index` and reports it as centred.
    void SetCenterChild(int index);
    // The centred child, -1 while a drag is under way (or before any).
    int CurrentCenterChildIndex() const { return _curCenterChildIndex; }
    // The content offsets that centre each child.
    const std::vector<float>& ChildrenPositions() const { return _childrenPos; }
    // The child nearest to the middle at the content's current offset (the first on a tie).
    int NearestChildIndex() const;

    void OnEnable() override;
    void OnBeginDrag(tw::PointerEventData& eventData) override;
    void OnEndDrag(tw::PointerEventData& eventData) override;
    void LateUpdate() override;

private:
    // Finds the scroll view and the layout and measures the children; false (logged) when
    // a part is missing.
    bool Measure();
    tw::RectTransform* Content() const;
    float Offset() const;
    void GlideTo(int index);
    void ScaleChildren();

    tw::WeakRef<tw::ScrollRect> scroll;
    bool measured = false;
    std::vector<float> _childrenPos;
    float _targetPos = 0;
    int _curCenterChildIndex = -1;
    tw::Tween glide;
};

}  // namespace game
