#pragma once
// The spotlight of a tutorial overlay: the screen is darkened but for a round hole
// over the target control. The hole starts wider than the screen and closes in on the
// target by critically damped smoothing (0.3 s), down to a radius of half the target's
// diagonal, so the whole target stays lit. It follows the target when it moves (a
// panel popping in, a car being dragged).
//
// Drawn with the art: a soft round hole sprite scaled to the hole, and four plain
// rects covering the rest of the screen, all in one colour. None of them catches the
// pointer; the overlay's blocker and relay do that.
//
// Units are the pixels of this element's rect, which covers the canvas.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {
class Image;
class RectTransform;
}  // namespace tw

namespace game {

class Guide : public tw::Component {
public:
    static constexpr float SmoothTime = 0.3f;
    // The clear part of the hole sprite, as a fraction of its half size (its rim is soft).
    static constexpr float ClearFraction = 0.86f;

    // Set by the overlay's layout.
    tw::Image* Hole = nullptr;
    tw::Image* Top = nullptr;
    tw::Image* Bottom = nullptr;
    tw::Image* Left = nullptr;
    tw::Image* Right = nullptr;

    // The control to uncover; the hole opens from beyond the screen again.
    void SetTarget(tw::GameObject* targetObject);
    void Restart();

    bool HasTarget() const { return bool(target); }
    // Hole centre and the radius it closes in on (half the target's diagonal), and the
    // radius now; in this element's pixels.
    tw::Vector2 Center() const { return center; }
    float Diameter() const { return diameter; }
    float Current() const { return current; }
    // The target's rect in this element's pixels.
    tw::Rect TargetRect() const { return targetRect; }

    // Follows the target and draws; run every frame, and by the overlay when it shows.
    void Refresh();

    void Awake() override;
    void LateUpdate() override { Refresh(); }

private:
    // Reads the target's rect; false when there is no target to read.
    bool MeasureTarget();
    void Draw();

    tw::WeakRef<tw::GameObject> target;
    tw::RectTransform* rect = nullptr;
    tw::Vector2 center;
    tw::Rect targetRect;
    float diameter = 0;
    float current = 0;
    tw::Vector2 corners[4];  // of the target, bottom-left first, clockwise
    float yVelocity = 0;
    bool opened = false;  // current has been set beyond the screen
};

}  // namespace game
