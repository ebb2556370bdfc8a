#pragma once
// The world-space geometry behind the trigger colliders, and the exact tests between
// shapes: overlap, point containment and ray casts. Pure functions on values, so the
// contact pass can cache one Shape2D per collider and test pairs without touching the
// scene.
//
// Touching counts as overlapping everywhere here (two circles whose distance equals
// the sum of their radii overlap): a bullet grazing an enemy is a hit.

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace tw {

// An axis-aligned box in world units.
struct Aabb2D {
    Vector2 min, max;

    constexpr bool Overlaps(const Aabb2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

enum class ShapeType2D : std::uint8_t { Box, Circle, Capsule };

// One collider's shape placed in the world.
//   Box:     an oriented box: `center`, unit `axis` (its own x axis), `halfSize`.
//   Circle:  `center`, `radius`.
//   Capsule: the core segment center ± axis × halfLength, swept by `radius`.
struct Shape2D {
    ShapeType2D type = ShapeType2D::Circle;
    Vector2 center;
    Vector2 axis{1, 0};
    Vector2 halfSize;
    float radius = 0;
    float halfLength = 0;

    static Shape2D Box(Vector2 center, Vector2 halfSize, float rotationDegrees = 0);
    static Shape2D Box(Vector2 center, Vector2 halfSize, Vector2 unitAxis);
    static Shape2D Circle(Vector2 center, float radius);
    static Shape2D Capsule(Vector2 center, Vector2 unitAxis, float halfLength, float radius);

    // The unit axis at +90 degrees from `axis` (a box's own y axis).
    constexpr Vector2 Perpendicular() const { return {-axis.y, axis.x}; }
};

Aabb2D ShapeBounds(const Shape2D& shape);
bool ShapesOverlap(const Shape2D& a, const Shape2D& b);
bool ShapeContainsPoint(const Shape2D& shape, Vector2 point);

struct ShapeRayHit {
    float distance = 0;
    Vector2 normal;
};
// A ray from `origin` along the unit `direction`, at most `maxDistance` long. A ray
// that starts inside the shape hits it at distance 0 with the normal facing back
// along the ray, so "what am I in" questions get an answer.
std::optional<ShapeRayHit> RaycastShape(const Shape2D& shape, Vector2 origin, Vector2 direction,
                                        float maxDistance);

}  // namespace tw
