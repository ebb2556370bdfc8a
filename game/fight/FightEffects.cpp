/*
 * Works out a sprite's look from the time since startTime, so a slow frame skips ahead instead of
 * stretching the effect. OnEnable sets the start; Update then picks the frame, or blends scale,
 * alpha and spin for that moment.
 */
#include "game/fight/FightEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void SpriteFlipbook::OnEnable() {
    startTime = tw::Time::GameTime();
    if (Renderer && !Frames.empty()) {
        Renderer->SetSprite(Frames.front());
        Renderer->SetEnabled(true);
    }
}

void SpriteFlipbook::Update() {
    if (!Renderer || Frames.empty()) {
        return;
    }
    const int frame = int((tw::Time::GameTime() - startTime) * double(FramesPerSecond));
    const int count = int(Frames.size());
    // At 15 frames a second a strip of 6 is over at 0.4 s, when frame reaches 6; if it is not
    // hidden, it holds the last sprite set.
    if (frame >= count && !Loop) {
        if (HideAtEnd) {
            Renderer->SetEnabled(false);
        }
        return;
    }
    Renderer->SetSprite(Frames[std::size_t(frame % count)]);
}

void SpriteFade::OnEnable() {
    // Read once only: Update writes the local scale, so a second spawn would take the scaled size
    // for the base.
    if (!baseKnown) {
        baseScale = GetTransform().LocalScale();
        baseKnown = true;
    }
    if (PlayOnEnable) {
        Play();
        return;
    }
    startTime = -1e9;  // long over: the end look (a flash's end is invisible)
    Update();
}

void SpriteFade::Play() {
    startTime = Unscaled ? tw::Time::UnscaledTime() : tw::Time::GameTime();
    Update();
}

void SpriteFade::Update() {
    const double now = Unscaled ? tw::Time::UnscaledTime() : tw::Time::GameTime();
    const float elapsed = float(now - startTime);
    float t = Duration > 0 ? elapsed / Duration : 1;
    if (Loop) {
        // t folds back after 1: 1.25 becomes 0.75, and at 2 the cycle starts again.
        const float phase = std::fmod(t, 2.0f);
        t = phase > 1 ? 2 - phase : phase;
    } else {
        t = std::clamp(t, 0.0f, 1.0f);
    }
    if (StartScale != 1 || EndScale != 1) {  // else whoever spawned it owns the scale
        const float scale = StartScale + (EndScale - StartScale) * t;
        GetTransform().SetLocalScale({baseScale.x * scale, baseScale.y * scale, baseScale.z});
    }
    if (Renderer) {
        Renderer->Color.a = StartAlpha + (EndAlpha - StartAlpha) * t;
    }
    if (SpinDegreesPerSecond != 0) {
        GetTransform().SetLocalRotationZ(std::fmod(elapsed * SpinDegreesPerSecond, 360.0f));
    }
}

}  // namespace game
