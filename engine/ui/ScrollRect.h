#pragma once
// A scroll view: dragging moves the Content rect inside the Viewport rect (a child of
// the scroll view with a RectMask2D, so entries outside it neither draw nor catch
// presses). Content is a child of the viewport. Movement is clamped to the content's
// edges (or springs back from beyond them, or is free), and a released drag glides on
// and slows down (inertia); a press stops the glide. Time is unscaled: lists scroll
// the same in the fight's slow motion.
//
// Normalized positions: horizontal 0 shows the content's left edge and 1 its right
// edge; vertical 0 shows the bottom and 1 the top. A content no larger than the
// viewport along an axis has no scroll range there.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace tw {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    WeakRef<RectTransform> Content;
    WeakRef<RectTransform> Viewport;  // empty: the scroll view's own rect
    bool Horizontal = false;
    bool Vertical = true;
    MovementType Movement = MovementType::Clamped;
    float Elasticity = 0.1f;  // seconds to spring back (Elastic)
    bool Inertia = true;
    float DecelerationRate = 0.135f;  // velocity kept after one second of gliding
    UiEvent<Vector2> OnValueChanged;  // the normalized position, after it moved

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float position);
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float position);

    Vector2 Velocity() const { return velocity_; }  // canvas pixels per second
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
    };

    RectTransform* ViewRect() const;
    bool UpdateBounds();  // false without content or viewport
    // How far the content must move back to lie within the bounds after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedOnAxis(int axis);
    void SetNormalizedOnAxis(int axis, float position);
    void SetContentPosition(Vector2 position);
    void ReportIfMoved();

    Bounds view_;
    Bounds content_;
    Vector2 velocity_;
    Vector2 pointerStart_;  // in the content parent's space
    Vector2 contentStart_;
    Vector2 lastPosition_;
    bool dragging_ = false;
    bool hasLastPosition_ = false;
};

}  // namespace tw
