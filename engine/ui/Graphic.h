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
    // A second colour multiplied in when drawing, owned by the controls (a button's
    // pressed and disabled tints), so that their feedback never overwrites Color.
    tw::Color TintColor{1, 1, 1, 1};

    RectTransform& Rect() const;
    // Colour alpha times the tint's alpha and the alpha of every enclosing canvas group.
    float EffectiveAlpha() const;
    // The colour to draw with: Color times TintColor, with EffectiveAlpha as alpha.
    tw::Color EffectiveColor() const;

    void Awake() override;

private:
    mutable RectTransform* rect_ = nullptr;
};

}  // namespace tw
