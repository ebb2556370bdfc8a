/*
 * Finds the rect a graphic draws in and works out the colour it is drawn with.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace tw {

void Graphic::Awake() {
    rect_ = GetGameObject().GetComponent<RectTransform>();
    if (!rect_) {
        // Rect() hands out a reference, so there must be one.
        rect_ = GetGameObject().AddComponent<RectTransform>();
    }
}

RectTransform& Graphic::Rect() const {
    if (!rect_) {
        // Used before it woke (built under an inactive parent): its object has its rect.
        rect_ = RectTransform::Of(GetGameObject());
        if (!rect_) {
            FailProgrammingError("the graphic on '" + GetGameObject().Name + "' has no RectTransform yet");
        }
    }
    return *rect_;
}

float Graphic::EffectiveAlpha() const {
    return Color.a * TintColor.a * CanvasGroup::CombinedAlpha(GetTransform());
}

tw::Color Graphic::EffectiveColor() const {
    const tw::Color tinted = Color * TintColor;
    // The product's own alpha is replaced, not multiplied, because EffectiveAlpha already contains
    // both alphas: 0.5 * 0.8 under a group of 0.5 gives 0.2.
    return tinted.WithAlpha(EffectiveAlpha());
}

}  // namespace tw
