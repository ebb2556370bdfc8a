#pragma once
// The short-lived looks of the fight: a sprite that plays through frames (explosions),
// and a sprite that grows, fades or pulses over its life (flashes, sparks, auras).
// Both restart each time a pooled instance is spawned again.

#include <vector>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace tw {
class SpriteRenderer;
}

namespace game {

class SpriteFlipbook : public Component {
public:
    tw::SpriteRenderer* Renderer = nullptr;
    std::vector<tw::SpriteRef> Frames;
    float FramesPerSecond = 15;
    bool Loop = false;
    bool HideAtEnd = true;

    void OnEnable() override;
    void Update() override;

private:
    double startTime = 0;
};

class SpriteFade : public Component {
public:
    tw::SpriteRenderer* Renderer = nullptr;
    float Duration = 0.3f;
    float StartScale = 1;
    float EndScale = 1;
    float StartAlpha = 1;
    float EndAlpha = 0;
    bool Loop = false;     // ping-pong between the start and the end
    bool Unscaled = false;  // screen-wide effects keep moving in slow motion
    float SpinDegreesPerSecond = 0;
    // Off for a flash its owner fires (a muzzle): spawned, it waits at its end look.
    bool PlayOnEnable = true;

    // Restarts the effect (also done on every spawn unless PlayOnEnable is off).
    void Play();

    void OnEnable() override;
    void Update() override;

private:
    double startTime = 0;
    Vector3 baseScale{1, 1, 1};
    bool baseKnown = false;
};

}  // namespace game
