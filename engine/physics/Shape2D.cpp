/*
 * Builds boxes, circles and capsules, computes their axis-aligned bounds and tests them against
 * each other, against points and against rays. ShapesOverlap and RaycastShape pick a helper by
 * shape type; box tests first move the other shape into the box's own frame, where the box is
 * axis-aligned. A capsule is treated as a core segment with a radius, so its overlap tests reduce
 * to a segment distance. Distances stay squared and are compared with squared radii, and touching
 * counts as overlap. Axes and ray directions must have unit length, since nothing here normalizes
 * them.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tw {
namespace {

constexpr float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
constexpr float Square(float v) {
    return v * v;
}

// A point in the box's own frame: x along its axis, y along the perpendicular.
Vector2 ToBoxFrame(const Shape2D& box, Vector2 p) {
    const Vector2 d = p - box.center;
    // Projecting onto two perpendicular unit axes only rotates the offset, so distances measured
    // in the box frame equal world distances.
    return {Vector2::Dot(d, box.axis), Vector2::Dot(d, box.Perpendicular())};
}

Vector2 SegmentStart(const Shape2D& capsule) {
    return capsule.center - capsule.axis * capsule.halfLength;
}
Vector2 SegmentEnd(const Shape2D& capsule) {
    return capsule.center + capsule.axis * capsule.halfLength;
}

// Projects p onto the line and clamps to the segment. With a = (0,0), b = (4,0) and p = (7,4), t =
// 28/16 is clamped to 1, so the nearest point is b and the result is 9 + 16 = 25.
float PointSegmentDistanceSq(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSq = ab.SqrLength();
    // A zero-length segment, such as the core of a capsule with no halfLength, is measured as the
    // point a; dividing by its length would give NaN.
    const float t = lengthSq > 0 ? std::clamp(Vector2::Dot(p - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).SqrLength();
}

// Distance from a point to a box centred on the origin of its own frame.
float PointBoxDistanceSq(Vector2 local, Vector2 half) {
    // A coordinate within the half size adds nothing, so any point inside or on the edge gets
    // exactly 0. For half = (2,1), the point (5,5) gives 3 and 4, hence 25.
    const float dx = std::max(std::fabs(local.x) - half.x, 0.0f);
    const float dy = std::max(std::fabs(local.y) - half.y, 0.0f);
    return dx * dx + dy * dy;
}

// Strict on both sides: a zero means an endpoint lies on the other segment's line. Such touching
// or collinear cases are left to the endpoint distances, which come out as 0 when the segments
// really meet.
bool OnOppositeSides(float a, float b) {
    return (a > 0 && b < 0) || (a < 0 && b > 0);
}

// Two disjoint segments are closest at an endpoint of one of them, so a proper
// crossing is the only case the endpoint distances miss.
float SegmentSegmentDistanceSq(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const bool crossing = OnOppositeSides(Cross(b - a, c - a), Cross(b - a, d - a)) &&
                          OnOppositeSides(Cross(d - c, a - c), Cross(d - c, b - c));
    if (crossing) {
        return 0;
    }
    return std::min({PointSegmentDistanceSq(a, c, d), PointSegmentDistanceSq(b, c, d),
                     PointSegmentDistanceSq(c, a, b), PointSegmentDistanceSq(d, a, b)});
}

// Segment p0-p1 against the box [-half, half], both in the box frame. Separating
// axes of a segment and a box in 2D: the box's two axes and the segment's normal.
bool SegmentIntersectsBox(Vector2 p0, Vector2 p1, Vector2 half) {
    if (std::max(p0.x, p1.x) < -half.x || std::min(p0.x, p1.x) > half.x) {
        return false;
    }
    if (std::max(p0.y, p1.y) < -half.y || std::min(p0.y, p1.y) > half.y) {
        return false;
    }
    // The bounds can overlap while the segment passes a corner. For half = (1,1), p0 = (0,3) and
    // p1 = (3,0), both checks above pass, but the normal is (3,3), reach is 6 and the dot product
    // is 9, so there is no intersection. A zero-length segment has a zero normal and passes here,
    // leaving the decision to the two box axes.
    const Vector2 normal{p0.y - p1.y, p1.x - p0.x};
    const float reach = half.x * std::fabs(normal.x) + half.y * std::fabs(normal.y);
    return std::fabs(Vector2::Dot(normal, p0)) <= reach;
}

// As for two segments: once they do not intersect, the closest pair involves an
// endpoint of the segment or a corner of the box.
float SegmentBoxDistanceSq(Vector2 p0, Vector2 p1, Vector2 half) {
    if (SegmentIntersectsBox(p0, p1, half)) {
        return 0;
    }
    float best = std::min(PointBoxDistanceSq(p0, half), PointBoxDistanceSq(p1, half));
    const Vector2 corners[4] = {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
    for (const Vector2 corner : corners) {
        best = std::min(best, PointSegmentDistanceSq(corner, p0, p1));
    }
    return best;
}

// Half the length of the box's shadow on a unit axis. A box with halfSize (1,1) turned by 45
// degrees reaches about 0.707 + 0.707 = 1.414 along x.
float ProjectedRadius(const Shape2D& box, Vector2 onAxis) {
    return box.halfSize.x * std::fabs(Vector2::Dot(onAxis, box.axis)) +
           box.halfSize.y * std::fabs(Vector2::Dot(onAxis, box.Perpendicular()));
}

// Separating axis test: two rectangles are disjoint exactly when their shadows are apart on one of
// their four edge directions. The strict comparison keeps boxes that merely touch overlapping.
bool BoxBox(const Shape2D& a, const Shape2D& b) {
    const Vector2 between = b.center - a.center;
    const Vector2 axes[4] = {a.axis, a.Perpendicular(), b.axis, b.Perpendicular()};
    for (const Vector2 axis : axes) {
        if (std::fabs(Vector2::Dot(between, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis)) {
            return false;
        }
    }
    return true;
}

bool BoxCircle(const Shape2D& box, const Shape2D& circle) {
    return PointBoxDistanceSq(ToBoxFrame(box, circle.center), box.halfSize) <= Square(circle.radius);
}

bool BoxCapsule(const Shape2D& box, const Shape2D& capsule) {
    // Only the core segment moves into the box frame; the radius is unaffected by the rotation and
    // is compared with the distance at the end.
    const Vector2 p0 = ToBoxFrame(box, SegmentStart(capsule));
    const Vector2 p1 = ToBoxFrame(box, SegmentEnd(capsule));
    return SegmentBoxDistanceSq(p0, p1, box.halfSize) <= Square(capsule.radius);
}

bool CircleCircle(const Shape2D& a, const Shape2D& b) {
    return (a.center - b.center).SqrLength() <= Square(a.radius + b.radius);
}

bool CircleCapsule(const Shape2D& circle, const Shape2D& capsule) {
    return PointSegmentDistanceSq(circle.center, SegmentStart(capsule), SegmentEnd(capsule)) <=
           Square(circle.radius + capsule.radius);
}

bool CapsuleCapsule(const Shape2D& a, const Shape2D& b) {
    return SegmentSegmentDistanceSq(SegmentStart(a), SegmentEnd(a), SegmentStart(b), SegmentEnd(b)) <=
           Square(a.radius + b.radius);
}

// --- ray casts; the origin is known to lie outside the shape ---

std::optional<ShapeRayHit> RayCircle(Vector2 center, float radius, Vector2 origin, Vector2 direction,
                                     float maxDistance) {
    // Solves |m + direction * t| = radius for t. The quadratic has no leading coefficient because
    // direction has unit length. From (-3,0) along (1,0) at a unit circle on the origin, b = -3, c
    // = 8 and the discriminant is 1, so t = 3 - 1 = 2.
    const Vector2 m = origin - center;
    const float b = Vector2::Dot(m, direction);
    const float c = m.SqrLength() - radius * radius;
    if (c > 0 && b > 0) {
        return std::nullopt;  // outside and pointing away
    }
    const float discriminant = b * b - c;
    if (discriminant < 0) {
        return std::nullopt;
    }
    // The smaller root is the entry point. Rounding can push it slightly below zero for an origin
    // almost on the circle, hence the clamp.
    const float t = std::max(0.0f, -b - std::sqrt(discriminant));
    if (t > maxDistance) {
        return std::nullopt;
    }
    const Vector2 normal = (origin + direction * t - center).Normalized();
    return ShapeRayHit{t, normal};
}

// Slabs in the box frame: the ray enters when it has crossed into every slab.
std::optional<ShapeRayHit> RayBox(const Shape2D& box, Vector2 origin, Vector2 direction, float maxDistance) {
    const Vector2 o = ToBoxFrame(box, origin);
    const Vector2 d{Vector2::Dot(direction, box.axis), Vector2::Dot(direction, box.Perpendicular())};
    const float origins[2] = {o.x, o.y};
    const float directions[2] = {d.x, d.y};
    const float halves[2] = {box.halfSize.x, box.halfSize.y};
    // Starting at minus infinity means a returned hit, which needs enter >= 0, has had its normal
    // set by some slab.
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    Vector2 localNormal;
    for (int i = 0; i < 2; ++i) {
        // Dividing by a near-zero direction would be meaningless. A ray running inside this slab
        // is not limited by it.
        if (std::fabs(directions[i]) < 1e-12f) {
            if (std::fabs(origins[i]) > halves[i]) {
                return std::nullopt;  // parallel to this slab and outside it
            }
            continue;
        }
        const float inverse = 1.0f / directions[i];
        float slabEnter = (-halves[i] - origins[i]) * inverse;
        float slabExit = (halves[i] - origins[i]) * inverse;
        if (slabEnter > slabExit) {
            std::swap(slabEnter, slabExit);
        }
        // The slab entered last holds the face that is hit. For halves (1,1), origin (-3,-2) and
        // direction (0.8,0.6), x is entered at 2.5 and y at about 1.67, so the hit is at 2.5 with
        // local normal (-1,0). On an exact corner tie the x face is kept.
        if (slabEnter > enter) {
            enter = slabEnter;
            const float side = directions[i] > 0 ? -1.0f : 1.0f;
            localNormal = i == 0 ? Vector2{side, 0} : Vector2{0, side};
        }
        leave = std::min(leave, slabExit);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    // With the origin outside, a negative entry means the box lies behind the ray.
    if (enter < 0 || enter > maxDistance) {
        return std::nullopt;
    }
    // The normal was found in the box frame and is turned back to world axes here.
    const Vector2 normal = box.axis * localNormal.x + box.Perpendicular() * localNormal.y;
    return ShapeRayHit{enter, normal};
}

// A capsule is its core rectangle plus two end circles; from outside, the first of
// the three that the ray meets is where it enters the capsule.
std::optional<ShapeRayHit> RayCapsule(const Shape2D& capsule, Vector2 origin, Vector2 direction,
                                      float maxDistance) {
    std::optional<ShapeRayHit> best =
        RayCircle(SegmentStart(capsule), capsule.radius, origin, direction, maxDistance);
    auto keepNearer = [&best](std::optional<ShapeRayHit> hit) {
        if (hit && (!best || hit->distance < best->distance)) {
            best = hit;
        }
    };
    keepNearer(RayCircle(SegmentEnd(capsule), capsule.radius, origin, direction, maxDistance));
    if (capsule.halfLength > 0) {
        // The core's short ends lie within the end circles, so this box matters only for the long
        // sides. With no halfLength the circles already cover the whole shape.
        const Shape2D core = Shape2D::Box(capsule.center, {capsule.halfLength, capsule.radius}, capsule.axis);
        keepNearer(RayBox(core, origin, direction, maxDistance));
    }
    return best;
}

}  // namespace

Shape2D Shape2D::Box(Vector2 center, Vector2 halfSize, float rotationDegrees) {
    const float radians = rotationDegrees * Deg2Rad;
    return Box(center, halfSize, Vector2{std::cos(radians), std::sin(radians)});
}

// unitAxis is stored as given; a different length would scale the box in every test that projects
// onto it.
Shape2D Shape2D::Box(Vector2 center, Vector2 halfSize, Vector2 unitAxis) {
    Shape2D shape;
    shape.type = ShapeType2D::Box;
    shape.center = center;
    shape.axis = unitAxis;
    shape.halfSize = halfSize;
    return shape;
}

Shape2D Shape2D::Circle(Vector2 center, float radius) {
    Shape2D shape;
    shape.type = ShapeType2D::Circle;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

// halfLength runs from the center to the center of an end circle, so the caps come on top:
// halfLength 2 and radius 1 make a capsule 6 long and 2 wide.
Shape2D Shape2D::Capsule(Vector2 center, Vector2 unitAxis, float halfLength, float radius) {
    Shape2D shape;
    shape.type = ShapeType2D::Capsule;
    shape.center = center;
    shape.axis = unitAxis;
    shape.halfLength = halfLength;
    shape.radius = radius;
    return shape;
}

Aabb2D ShapeBounds(const Shape2D& shape) {
    switch (shape.type) {
        case ShapeType2D::Box: {
            const Vector2 perpendicular = shape.Perpendicular();
            // Each world axis gets the box's shadow on it. A box with halfSize (2,1) and axis
            // (0,1) reaches 1 along x and 2 along y.
            const Vector2 reach{
                shape.halfSize.x * std::fabs(shape.axis.x) + shape.halfSize.y * std::fabs(perpendicular.x),
                shape.halfSize.x * std::fabs(shape.axis.y) + shape.halfSize.y * std::fabs(perpendicular.y)};
            return {shape.center - reach, shape.center + reach};
        }
        case ShapeType2D::Circle:
            return {shape.center - Vector2{shape.radius, shape.radius},
                    shape.center + Vector2{shape.radius, shape.radius}};
        case ShapeType2D::Capsule: {
            const Vector2 reach{std::fabs(shape.axis.x) * shape.halfLength + shape.radius,
                                std::fabs(shape.axis.y) * shape.halfLength + shape.radius};
            return {shape.center - reach, shape.center + reach};
        }
    }
    return {shape.center, shape.center};
}

bool ShapesOverlap(const Shape2D& a, const Shape2D& b) {
    // One test per unordered pair of types: put the lower type first.
    if (b.type < a.type) {
        // Recurses at most once, since the swapped pair is in order. The cases below depend on the
        // enum order Box, Circle, Capsule: a circle in first place can then only meet a circle or
        // a capsule.
        return ShapesOverlap(b, a);
    }
    switch (a.type) {
        case ShapeType2D::Box:
            switch (b.type) {
                case ShapeType2D::Box:
                    return BoxBox(a, b);
                case ShapeType2D::Circle:
                    return BoxCircle(a, b);
                case ShapeType2D::Capsule:
                    return BoxCapsule(a, b);
            }
            break;
        case ShapeType2D::Circle:
            return b.type == ShapeType2D::Circle ? CircleCircle(a, b) : CircleCapsule(a, b);
        case ShapeType2D::Capsule:
            return CapsuleCapsule(a, b);
    }
    return false;
}

bool ShapeContainsPoint(const Shape2D& shape, Vector2 point) {
    switch (shape.type) {
        case ShapeType2D::Box:
            // The distance is clamped to 0 inside the box, so this holds for interior and edge
            // points alike.
            return PointBoxDistanceSq(ToBoxFrame(shape, point), shape.halfSize) <= 0;
        case ShapeType2D::Circle:
            return (point - shape.center).SqrLength() <= Square(shape.radius);
        case ShapeType2D::Capsule:
            return PointSegmentDistanceSq(point, SegmentStart(shape), SegmentEnd(shape)) <=
                   Square(shape.radius);
    }
    return false;
}

std::optional<ShapeRayHit> RaycastShape(const Shape2D& shape, Vector2 origin, Vector2 direction,
                                        float maxDistance) {
    // A ray starting in or on the shape hits at once, with a normal facing back along the ray.
    // This also gives the helpers below the outside origin they rely on; RayBox would report a
    // miss from inside, where its entry distance is negative.
    if (ShapeContainsPoint(shape, origin)) {
        return ShapeRayHit{0, -direction};
    }
    switch (shape.type) {
        case ShapeType2D::Box:
            return RayBox(shape, origin, direction, maxDistance);
        case ShapeType2D::Circle:
            return RayCircle(shape.center, shape.radius, origin, direction, maxDistance);
        case ShapeType2D::Capsule:
            return RayCapsule(shape, origin, direction, maxDistance);
    }
    return std::nullopt;
}

}  // namespace tw
