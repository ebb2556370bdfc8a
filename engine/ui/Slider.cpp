/*
 * Keeps a value within a range and ties it to the pointer and to the fill and handle rects. A
 * pointer position becomes a fraction of the track, the fraction becomes a value, and Set clamps
 * it, redraws and then notifies. Drawing goes the other way, from value to fraction to anchors, so
 * both directions must treat Reversed alike.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tw {

void Slider::SetRange(float minValue, float maxValue, bool wholeNumbers) {
    minValue_ = minValue;
    maxValue_ = maxValue;
    wholeNumbers_ = wholeNumbers;
    Set(value_, true);
    // Set returns early when the value still fits, yet its fraction may have changed: 5 is half of
    // 0 to 10 but a quarter of 0 to 20.
    UpdateVisuals();
}

float Slider::Clamped(float value) const {
    // The range may run backwards, and std::clamp needs its lower bound first.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    value = std::clamp(value, low, high);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    if (math::Approximately(minValue_, maxValue_)) {
        return 0;
    }
    // A backward range works too: 7.5 in a range from 10 to 0 gives -2.5 / -10 = 0.25.
    return math::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(math::Lerp(minValue_, maxValue_, math::Clamp01(normalized)));
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamped(value);
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) {
        OnValueChanged.Invoke(value_);
    }
}

void Slider::Start() {
    // Set skips an unchanged value, so the starting value needs a drawing of its own.
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    FollowPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.UseDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    FollowPointer(eventData);
}

void Slider::FollowPointer(const PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    RectTransform* track = nullptr;
    // The track is the parent of the handle, or else of the fill, because their anchors are
    // fractions of that rect; the control's own rect is the last resort.
    for (RectTransform* part : {HandleRect.Get(), FillRect.Get()}) {
        if (part && part->GetTransform().Parent()) {
            track = RectTransform::Of(part->GetTransform().Parent()->GetGameObject());
            if (track) {
                break;
            }
        }
    }
    if (!track) {
        track = RectTransform::Of(GetGameObject());
    }
    if (!track) {
        return;
    }
    const Rect rect = track->GetRect();
    const Vector2 local = track->ScreenToLocalPoint(eventData.Position);
    const int axis = AxisIndex();
    const float length = axis == 0 ? rect.width : rect.height;
    if (length <= 0) {
        return;
    }
    // Subtracting the rect's low edge takes out the pivot: in a rect from -100 to 100, a local 50
    // is 150 / 200 = 0.75, or 0.25 when reversed.
    const float offset = axis == 0 ? local.x - rect.x : local.y - rect.y;
    const float along = math::Clamp01(offset / length);
    SetNormalizedValue(Reversed() ? 1 - along : along);
}

void Slider::UpdateVisuals() {
    const float normalized = NormalizedValue();
    const int axis = AxisIndex();
    if (RectTransform* fill = FillRect.Get()) {
        auto* image = fill->GetGameObject().GetComponent<Image>();
        if (image && image->Type == Image::Type::Filled) {
            image->FillAmount = normalized;
        } else {
            Vector2 anchorMin{0, 0};
            Vector2 anchorMax{1, 1};
            float& low = axis == 0 ? anchorMin.x : anchorMin.y;
            float& high = axis == 0 ? anchorMax.x : anchorMax.y;
            // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
            if (Reversed()) {
                low = 1 - normalized;
            } else {
                high = normalized;
            }
            if (fill->AnchorMin() != anchorMin || fill->AnchorMax() != anchorMax) {
                fill->SetAnchors(anchorMin, anchorMax);
            }
        }
    }
    if (RectTransform* handle = HandleRect.Get()) {
        Vector2 anchorMin = handle->AnchorMin();
        Vector2 anchorMax = handle->AnchorMax();
        // Both anchors meet at this one point on the slider's axis; on the other axis the handle
        // keeps the anchors it had.
        const float at = Reversed() ? 1 - normalized : normalized;
        (axis == 0 ? anchorMin.x : anchorMin.y) = at;
        (axis == 0 ? anchorMax.x : anchorMax.y) = at;
        if (handle->AnchorMin() != anchorMin || handle->AnchorMax() != anchorMax) {
            handle->SetAnchors(anchorMin, anchorMax);
        }
    }
}

}  // namespace tw
