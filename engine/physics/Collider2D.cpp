/*
 * Turns a collider's settings and its object's transform into a world-space shape, and registers
 * the collider with the physics world while it is enabled. WorldShape, and through it Bounds and
 * OverlapPoint, builds the shape afresh from the current matrix, so these answer for a disabled
 * collider too. The world caches what ShapeFor returns, which is why the setters end in
 * MarkShapeChanged: without a new revision it would keep the old shape.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace tw {
namespace {
// Creation order of colliders. Only the order matters, so it never needs resetting.
std::uint64_t nextSerial = 1;
}  // namespace

// The serial is drawn at construction, so disabling and enabling again keeps the collider's place
// in the report order.
Collider2D::Collider2D() : serial_(nextSerial++) {}

Collider2D::~Collider2D() {
    // Normally OnDisable has already taken the collider out; this covers a world torn
    // down in an unusual order. No reports: the collider is half destroyed by now.
    if (world_) {
        world_->ForgetCollider(*this);
    }
}

void Collider2D::OnEnable() {
    Application::Current().GetPhysics().AddCollider(*this);
}

// Unlike the destructor's ForgetCollider, RemoveCollider sends the exits of contacts still open.
void Collider2D::OnDisable() {
    if (world_) {
        world_->RemoveCollider(*this);
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    MarkShapeChanged();
}

Shape2D Collider2D::WorldShape() const {
    return ShapeFor(GetTransform().LocalToWorld());
}

Rect Collider2D::Bounds() const {
    const Aabb2D box = ShapeBounds(WorldShape());
    return {box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    return ShapeContainsPoint(WorldShape(), point);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    return Application::HasCurrent() ? Application::Current().GetPhysics().FindBody(GetTransform()) : nullptr;
}

// With the x column (0, 2) and the y column (-3, 0) the axis is (0, 1) and the scale (2, 6 / 2 =
// 3). Mirroring never makes a scale negative.
Collider2D::Placement Collider2D::PlacementFor(const Matrix2D& m) const {
    Placement placement;
    placement.center = m.MultiplyPoint(offset_);
    const Vector2 xColumn{m.a, m.b};
    const float xScale = xColumn.Length();
    if (xScale > 1e-12f) {
        placement.axis = xColumn / xScale;
        // The y scale from the determinant: what is left once rotation and x scale
        // are taken out, which ignores any skew.
        placement.scale = {xScale, std::fabs(m.Determinant()) / xScale};
    } else {
        // With no x scale there is no x direction to read, so the y column turned back by a
        // quarter turn gives the axis. If that is zero too, (1, 0) avoids a division by zero.
        const Vector2 yColumn{m.c, m.d};
        const float yScale = yColumn.Length();
        placement.axis = yScale > 1e-12f ? Vector2{yColumn.y, -yColumn.x} / yScale : Vector2{1, 0};
        placement.scale = {0, yScale};
    }
    return placement;
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    MarkShapeChanged();
}

Shape2D BoxCollider2D::ShapeFor(const Matrix2D& localToWorld) const {
    const Placement p = PlacementFor(localToWorld);
    return Shape2D::Box(p.center, {size_.x * 0.5f * p.scale.x, size_.y * 0.5f * p.scale.y}, p.axis);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    MarkShapeChanged();
}

Shape2D CircleCollider2D::ShapeFor(const Matrix2D& localToWorld) const {
    const Placement p = PlacementFor(localToWorld);
    return Shape2D::Circle(p.center, radius_ * std::max(p.scale.x, p.scale.y));
}

void CapsuleCollider2D::SetSize(Vector2 size) {
    size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    MarkShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    MarkShapeChanged();
}

Shape2D CapsuleCollider2D::ShapeFor(const Matrix2D& localToWorld) const {
    const Placement p = PlacementFor(localToWorld);
    const float width = size_.x * p.scale.x;
    const float height = size_.y * p.scale.y;
    // The default 0.5 by 1 capsule at scale 1 gets radius 0.25 and a half segment of 0.5 - 0.25 =
    // 0.25. The clamp to 0 leaves a circle when the width exceeds the height.
    if (direction_ == CapsuleDirection2D::Vertical) {
        const float radius = width * 0.5f;
        const Vector2 up{-p.axis.y, p.axis.x};
        return Shape2D::Capsule(p.center, up, std::max(0.0f, height * 0.5f - radius), radius);
    }
    const float radius = height * 0.5f;
    return Shape2D::Capsule(p.center, p.axis, std::max(0.0f, width * 0.5f - radius), radius);
}

}  // namespace tw
