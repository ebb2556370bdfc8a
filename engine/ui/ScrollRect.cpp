/*
 * Moves a content rect under a view rect by drag, glide and spring. The cached bounds of both,
 * held in the view's local space, are refreshed first, and CalculateOffset then measures from them
 * how far a planned move would leave an edge uncovered. The drag handlers set the position from
 * what was saved at the drag's start. LateUpdate moves the content when no drag runs, estimates
 * the speed while one does, and last reports a changed position, so a position set by code is
 * reported at the next LateUpdate and not at once.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tw {
namespace {

float& On(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float On(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far a content dragged `overStretch` beyond its edge actually goes: less and less
// the further the finger pulls.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    // Levels off towards viewSize: in a view of 400, a pull of 400 gives (1 - 1 / 1.55) * 400,
    // about 142.
    const float magnitude = (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize;
    return std::copysign(magnitude, overStretch);
}

// Below this many canvas pixels a spring or a glide is over.
constexpr float kSettled = 0.01f;

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* view = Viewport.Get()) {
        return view;
    }
    return RectTransform::Of(GetGameObject());
}

bool ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* content = Content.Get();
    if (!view || !content) {
        return false;
    }
    const Rect viewRect = view->GetRect();
    view_ = {viewRect.Min(), viewRect.Max()};

    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Vector2 low{1e30f, 1e30f};
    Vector2 high{-1e30f, -1e30f};
    for (const Vector3& corner : corners) {
        const Vector2 local = view->GetTransform().InverseTransformPoint(corner).XY();
        low = {std::min(low.x, local.x), std::min(low.y, local.y)};
        high = {std::max(high.x, local.x), std::max(high.y, local.y)};
    }
    content_ = {low, high};

    // A content smaller than the view counts as view-sized around its pivot, so a short
    // list pivoted at its top stays at the top.
    const Vector2 excess = view_.Size() - content_.Size();
    const Vector2 pivot = content->Pivot();
    // A view 400 high with a content 100 high pivoted at y 1 has an excess of 300: the lower edge
    // moves down by 300 and the upper by 0. The content bounds thus cover at least the view's
    // size, and at most one edge per axis can show a gap.
    for (int axis = 0; axis < 2; ++axis) {
        if (On(excess, axis) > 0) {
            On(content_.min, axis) -= On(excess, axis) * On(pivot, axis);
            On(content_.max, axis) += On(excess, axis) * (1 - On(pivot, axis));
        }
    }
    return true;
}

// Reads the bounds cached by the last UpdateBounds, so that must have run since the content last
// moved. If the view starts at 0 and the content's low edge would land at 30, the answer is -30; a
// disabled axis or unrestricted movement gives 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (Movement == MovementType::Unrestricted) {
        return offset;
    }
    const bool enabled[2] = {Horizontal, Vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            continue;
        }
        const float low = On(content_.min, axis) + On(delta, axis);
        const float high = On(content_.max, axis) + On(delta, axis);
        // Rounding noise of the corner transforms is no reason to move the content.
        if (low > On(view_.min, axis) + kSettled) {
            On(offset, axis) = On(view_.min, axis) - low;
        } else if (high < On(view_.max, axis) - kSettled) {
            On(offset, axis) = On(view_.max, axis) - high;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* content = Content.Get();
    if (!content) {
        return;
    }
    const Vector2 current = content->AnchoredPosition();
    const Vector2 target{Horizontal ? position.x : current.x, Vertical ? position.y : current.y};
    if (target != current) {
        content->SetAnchoredPosition(target);
        // The move has made the cached bounds stale, and a later CalculateOffset would read them.
        UpdateBounds();
    }
}

float ScrollRect::NormalizedOnAxis(int axis) {
    if (!UpdateBounds()) {
        return 0;
    }
    const float hidden = On(content_.Size(), axis) - On(view_.Size(), axis);
    if (hidden <= kSettled) {
        return On(view_.min, axis) > On(content_.min, axis) + kSettled ? 1.0f : 0.0f;
    }
    // A content 1000 long in a view of 400 hides 600; with 150 of it below the view's low edge
    // this gives 150 / 600 = 0.25.
    return (On(view_.min, axis) - On(content_.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float position) {
    RectTransform* content = Content.Get();
    if (!UpdateBounds() || !content) {
        return;
    }
    const float hidden = On(content_.Size(), axis) - On(view_.Size(), axis);
    if (hidden <= 0) {
        return;
    }
    // Position 1 puts the low edge a full hidden length below the view's, which lines up the high
    // edges. The value is not clamped, and the move bypasses SetContentPosition, so Horizontal and
    // Vertical do not restrain it.
    const float wantedMin = On(view_.min, axis) - position * hidden;
    Vector2 anchored = content->AnchoredPosition();
    On(anchored, axis) += wantedMin - On(content_.min, axis);
    On(velocity_, axis) = 0;
    if (std::fabs(On(anchored, axis) - On(content->AnchoredPosition(), axis)) > kSettled) {
        content->SetAnchoredPosition(anchored);
        UpdateBounds();
    }
}

Vector2 ScrollRect::NormalizedPosition() {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

// The public accessors lay the canvas out first: a list filled this frame has its
// real size only after the layout pass.
float ScrollRect::HorizontalNormalizedPosition() {
    if (Canvas* canvas = FindCanvas(*this)) {
        canvas->RootCanvas().UpdateLayout();
    }
    return NormalizedOnAxis(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    if (Canvas* canvas = FindCanvas(*this)) {
        canvas->RootCanvas().UpdateLayout();
    }
    SetNormalizedOnAxis(0, position);
}

float ScrollRect::VerticalNormalizedPosition() {
    if (Canvas* canvas = FindCanvas(*this)) {
        canvas->RootCanvas().UpdateLayout();
    }
    return NormalizedOnAxis(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    if (Canvas* canvas = FindCanvas(*this)) {
        canvas->RootCanvas().UpdateLayout();
    }
    SetNormalizedOnAxis(1, position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    velocity_ = {};  // a finger on the list stops its glide
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    RectTransform* content = Content.Get();
    if (!IsActiveAndEnabled() || !view || !content) {
        return;
    }
    UpdateBounds();
    // From the press: the content follows the finger exactly, threshold included.
    pointerStart_ = view->ScreenToLocalPoint(eventData.PressPosition);
    contentStart_ = content->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    RectTransform* content = Content.Get();
    if (!dragging_ || !IsActiveAndEnabled() || !view || !content) {
        return;
    }
    UpdateBounds();
    const Vector2 pointer = view->ScreenToLocalPoint(eventData.Position);
    // Measured from the start of the drag and not from the last event, so the resistance applied
    // below does not build up from event to event.
    Vector2 position = contentStart_ + (pointer - pointerStart_);
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    if (Movement == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (On(offset, axis) != 0) {
                // Adding the offset has already brought the content back to its edge; subtracting
                // the damped pull, which has the offset's sign, lets it out again by the reduced
                // amount.
                On(position, axis) -= RubberDelta(On(offset, axis), On(view_.Size(), axis));
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    dragging_ = false;
}

// A drag cut off by disabling does not resume, because OnDrag does nothing until another
// OnBeginDrag sets the flag.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content.Get();
    if (!content || !UpdateBounds()) {
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 anchored = content->AnchoredPosition();
    const Vector2 offset = CalculateOffset({});
    const bool enabled[2] = {Horizontal, Vertical};

    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = anchored;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = On(velocity_, axis);
            if (!enabled[axis]) {
                speed = 0;
                continue;
            }
            const float overshoot = On(offset, axis);
            if (Movement == MovementType::Elastic && overshoot != 0) {
                if (std::fabs(overshoot) < kSettled) {
                    On(position, axis) += overshoot;
                    speed = 0;
                    continue;
                }
                On(position, axis) = math::SmoothDamp(On(anchored, axis), On(anchored, axis) + overshoot,
                                                      speed, Elasticity, dt);
                if (std::fabs(speed) < 1) {
                    speed = 0;
                }
            } else if (Inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: with
                // the default rate, a frame of half a second keeps about 0.367 of the speed, and
                // two of them keep 0.135.
                speed *= std::pow(DecelerationRate, dt);
                if (std::fabs(speed) < 1) {
                    speed = 0;
                }
                On(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        // Also covers a content that shrank or was placed beyond an edge: its offset alone is
        // enough to get here without any speed, and it is put back in one step.
        if (Movement == MovementType::Clamped) {
            const Vector2 clamp = CalculateOffset(position - anchored);
            position += clamp;
            for (int axis = 0; axis < 2; ++axis) {
                if (On(clamp, axis) != 0) {
                    On(velocity_, axis) = 0;  // stopped by the edge
                }
            }
        }
        SetContentPosition(position);
    }

    // Needs lastPosition_ from the previous frame, so it must come before ReportIfMoved overwrites
    // it. Blending by dt * 10, about 0.17 at 60 frames a second, smooths uneven finger movement,
    // and a finger held still draws the speed towards zero, so letting go then gives little or no
    // glide.
    if (dragging_ && Inertia && dt > 0 && hasLastPosition_) {
        const Vector2 frameVelocity = (anchored - lastPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, frameVelocity, std::min(1.0f, dt * 10));
    }
    ReportIfMoved();
}

void ScrollRect::ReportIfMoved() {
    RectTransform* content = Content.Get();
    if (!content) {
        return;
    }
    const Vector2 position = content->AnchoredPosition();
    if (hasLastPosition_ && position == lastPosition_) {
        return;
    }
    // The first call only records where the content is and raises no event.
    const bool first = !hasLastPosition_;
    lastPosition_ = position;
    hasLastPosition_ = true;
    if (!first) {
        // The new position is already stored, so a move made by a listener counts as another
        // change at the next LateUpdate.
        OnValueChanged.Invoke({NormalizedOnAxis(0), NormalizedOnAxis(1)});
    }
}

}  // namespace tw
