/*
 * Keeps a round hole over a target and darkens the rest of the screen around it. Each refresh
 * measures the target in this element's own pixels, moves the hole's radius one step, then lays
 * out five images from the result. Choosing a target or restarting only clears the opening state;
 * the next refresh that can measure the target sets the starting radius. Awake has to run first,
 * because measuring fails until the element's rect is cached.
 */
#include "game/meta/Guide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// The size a target without a UI rect (a world sprite) is lit at.
constexpr float worldTargetSize = 200;

// Places a cover rect between two corners (own pixels); a rect of no area is hidden.
void Cover(tw::Image* image, tw::Vector2 min, tw::Vector2 max) {
    if (!image) {
        return;
    }
    const bool visible = max.x > min.x && max.y > min.y;
    // Switched on every draw as well as off, so a cover that had no area returns once the hole
    // moves away from that edge.
    image->GetGameObject().SetActive(visible);
    if (visible) {
        tw::RectTransform::Of(image->GetGameObject())
            ->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, (min + max) * 0.5f, max - min);
    }
}

}  // namespace

void Guide::Awake() {
    rect = tw::RectTransform::Of(GetGameObject());
}

void Guide::SetTarget(tw::GameObject* targetObject) {
    target = targetObject;
    Restart();
}

void Guide::Restart() {
    opened = false;
    yVelocity = 0;
}

bool Guide::MeasureTarget() {
    tw::GameObject* object = target.Get();
    // On failure the earlier measurements stay as they were.
    if (!object || !rect) {
        return false;
    }
    const tw::Transform& own = GetTransform();
    if (const tw::RectTransform* targetRectTransform = tw::RectTransform::Of(*object)) {
        tw::Vector3 world[4];
        targetRectTransform->GetWorldCorners(world);
        for (int i = 0; i < 4; ++i) {
            corners[i] = own.InverseTransformPoint(world[i]).XY();
        }
    } else {
        const tw::Vector2 middle = own.InverseTransformPoint(object->GetTransform().Position()).XY();
        const float half = worldTargetSize * 0.5f;
        // Same corner order as the UI branch, which the diagonal and centre below rely on. Here
        // the diameter comes to about 141, half the diagonal of a 200 square.
        corners[0] = middle + tw::Vector2{-half, -half};
        corners[1] = middle + tw::Vector2{-half, half};
        corners[2] = middle + tw::Vector2{half, half};
        corners[3] = middle + tw::Vector2{half, -half};
    }
    // Half the diagonal reaches every corner of the target from its centre.
    diameter = tw::Vector2::Distance(corners[0], corners[2]) * 0.5f;
    center = {(corners[0].x + corners[3].x) * 0.5f, (corners[0].y + corners[1].y) * 0.5f};
    tw::Vector2 low = corners[0];
    tw::Vector2 high = corners[0];
    // Takes the extremes of all four corners, so the box also encloses a target that is turned or
    // mirrored.
    for (const tw::Vector2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    targetRect = {low.x, low.y, high.x - low.x, high.y - low.y};
    return true;
}

void Guide::Refresh() {
    // Without a target nothing is redrawn, and the opening stays pending until one can be
    // measured.
    if (!MeasureTarget()) {
        return;
    }
    if (!opened) {
        // The hole opens as wide as the farthest screen corner, then closes in.
        const tw::Rect screen = rect->GetRect();
        const tw::Vector2 screenCorners[4] = {screen.Min(),
                                              {screen.x, screen.y + screen.height},
                                              screen.Max(),
                                              {screen.x + screen.width, screen.y}};
        current = 0;
        for (const tw::Vector2& corner : screenCorners) {
            current = std::max(current, tw::Vector2::Distance(center, corner));
        }
        opened = true;
    } else {
        // Unscaled time keeps the hole closing while game time is paused. yVelocity carries the
        // speed between frames, which is why Restart zeroes it.
        const float next =
            tw::math::SmoothDamp(current, diameter, yVelocity, SmoothTime, tw::Time::UnscaledDeltaTime());
        if (!tw::math::Approximately(next, current)) {
            current = next;
        }
    }
    Draw();
}

void Guide::Draw() {
    const tw::Rect screen = rect->GetRect();
    // Enlarges the sprite so that its clear part, not its soft rim, has the radius: 86 gives a
    // half size of 100.
    const float half = current / ClearFraction;
    // The five pieces meet on whole screen pixels, so no lit seam shows between them.
    const tw::Canvas* canvas = tw::FindCanvas(*this);
    // One screen pixel in canvas units: at a scale factor of 2 it is 0.5, so 10.3 snaps to 10.5.
    const float pixel = canvas && canvas->ScaleFactor() > 0 ? 1.0f / canvas->ScaleFactor() : 1.0f;
    const auto snap = [pixel](tw::Vector2 v) {
        return tw::Vector2{std::round(v.x / pixel) * pixel, std::round(v.y / pixel) * pixel};
    };
    const tw::Vector2 low = snap(center - tw::Vector2{half, half});
    const tw::Vector2 high = snap(center + tw::Vector2{half, half});
    if (Hole) {
        tw::RectTransform::Of(Hole->GetGameObject())
            ->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, (low + high) * 0.5f, high - low);
    }
    const tw::Vector2 screenLow = screen.Min();
    const tw::Vector2 screenHigh = screen.Max();
    // Left and Right take the full height; Bottom and Top fill only the column between them, so
    // covers never overlap and darken twice. The clamps handle a hole past an edge: with a screen
    // from -500 to 500 and a hole from 600 to 800, Left covers everything and the other three are
    // hidden.
    Cover(Left, screenLow, {std::min(low.x, screenHigh.x), screenHigh.y});
    Cover(Right, {std::max(high.x, screenLow.x), screenLow.y}, screenHigh);
    const float columnLow = std::max(low.x, screenLow.x);
    const float columnHigh = std::min(high.x, screenHigh.x);
    Cover(Bottom, {columnLow, screenLow.y}, {columnHigh, std::min(low.y, screenHigh.y)});
    Cover(Top, {columnLow, std::max(high.y, screenLow.y)}, {columnHigh, screenHigh.y});
}

}  // namespace game
