#pragma once
// Base of the drawn UI elements (images and texts): a colour with alpha, whether the
// element catches pointer events, and whole-draw effects (hue shift, tints).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace tw {

class RectTransform;

class Graphic : public Component {
public:
    tw::Color Color{1, 1, 1, 1};
    bool RaycastTarget = true;
    DrawEffects Effects;

    RectTransform& Rect() const;
    // Colour alpha times the alpha of every enclosing canvas group.
    float EffectiveAlpha() const;

    void Awake() override;

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace tw
