#pragma once
// A value between MinValue and MaxValue, set by pressing or dragging along the
// slider: the value follows the finger from the press on (no drag threshold), so a
// slider inside a scroll list takes the drag for itself. The fill rect grows with the
// value (or, when the fill is a filled Image, its FillAmount follows it) and the
// handle rect moves along. The track is the handle's parent rect, else the fill's
// parent rect, else the slider's own rect.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace tw {

class RectTransform;

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    WeakRef<RectTransform> FillRect;
    WeakRef<RectTransform> HandleRect;
    Direction FillDirection = Direction::LeftToRight;
    UiEvent<float> OnValueChanged;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    bool WholeNumbers() const { return wholeNumbers_; }
    // The range and rounding; the value is clamped (and rounded) into them anew.
    void SetRange(float minValue, float maxValue, bool wholeNumbers = false);

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void Start() override;  // shows the value on rects assigned after Awake

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void FollowPointer(const PointerEventData& eventData);
    void UpdateVisuals();
    bool Reversed() const {
        return FillDirection == Direction::RightToLeft || FillDirection == Direction::TopToBottom;
    }
    int AxisIndex() const {
        return FillDirection == Direction::LeftToRight || FillDirection == Direction::RightToLeft ? 0 : 1;
    }

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace tw
