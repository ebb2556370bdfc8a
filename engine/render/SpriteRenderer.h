#pragma once
// A sprite in the world: drawn at its object's transform (pivot at the object's
// position, size from the sprite's reference pixels at 100 pixels per unit), tinted
// by a colour, optionally mirrored, with the whole-draw effects (hue shift, grey,
// black or white tint, additive).

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace tw {

class SpriteRenderer : public WorldDrawable {
public:
    SpriteRef Sprite;
    tw::Color Color{1, 1, 1, 1};
    bool FlipX = false;
    bool FlipY = false;
    DrawEffects Effects;

    void SetSprite(SpriteRef sprite) { Sprite = std::move(sprite); }
    // The sprite's rectangle in world space (axis-aligned bounds).
    Rect WorldBounds() const;

    void Draw(WorldDrawContext& context) override;
};

}  // namespace tw
