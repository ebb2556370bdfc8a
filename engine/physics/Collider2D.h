#pragma once
// Trigger colliders: a box, a circle or a capsule on a game object. Shapes follow the
// object's world placement (position, z rotation, scale) and the collider's offset.
//
// Every collider of this engine is a trigger: contacts are reported to components
// (OnTriggerEnter2D / Stay / Exit), nothing is pushed apart. A collider takes part in
// contacts and queries while it is enabled and its object is active; see
// PhysicsWorld2D.h for the contact rules.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Shape2D.h"

namespace tw {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    // There is no collision response in this engine, so every collider is a trigger.
    bool IsTrigger() const { return true; }

    // The shape as placed now, from the current transform.
    Shape2D WorldShape() const;
    // The world-space box around the shape as placed now.
    Rect Bounds() const;
    bool OverlapPoint(Vector2 point) const;

    // The enabled body this collider belongs to: a Rigidbody2D on its own object or
    // on the nearest ancestor that has one; null for a static collider.
    Rigidbody2D* AttachedRigidbody() const;

    // Creation order of colliders; contacts are reported in this order.
    std::uint64_t Serial() const { return serial_; }

    // Registration with the physics world. Final: a collider that skipped these
    // would silently stop reporting contacts.
    void OnEnable() final;
    void OnDisable() final;

protected:
    // The shape for this collider placed by `localToWorld` (offset included).
    virtual Shape2D ShapeFor(const Matrix2D& localToWorld) const = 0;
    // Tells the physics world's cache that the shape settings changed.
    void MarkShapeChanged() { ++revision_; }

    // The placement a transform matrix gives a shape: where the offset lands, the
    // unit x axis, and the scale along the shape's own x and y axes. Like the engine
    // the game was made in, a skewed matrix (non-uniform scale under a rotated
    // parent) is read as rotation and scale only.
    struct Placement {
        Vector2 center;
        Vector2 axis{1, 0};
        Vector2 scale{1, 1};
    };
    Placement PlacementFor(const Matrix2D& localToWorld) const;

private:
    friend class PhysicsWorld2D;

    Vector2 offset_{};
    std::uint32_t revision_ = 0;
    std::uint64_t serial_ = 0;
    PhysicsWorld2D* world_ = nullptr;  // set while registered
    std::uint32_t slot_ = 0;
};

// An oriented box, `Size` wide and high before scaling.
class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    Shape2D ShapeFor(const Matrix2D& localToWorld) const override;

private:
    Vector2 size_{1, 1};
};

// A circle; its radius scales with the larger of the object's x and y scales.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    Shape2D ShapeFor(const Matrix2D& localToWorld) const override;

private:
    float radius_ = 0.5f;
};

enum class CapsuleDirection2D : std::uint8_t { Vertical, Horizontal };

// A capsule filling the `Size` box: vertical ones have round ends at the top and the
// bottom (radius Size.x / 2), horizontal ones at the sides (radius Size.y / 2). A
// capsule shorter than it is wide is a circle.
class CapsuleCollider2D : public Collider2D {
public:
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);
    CapsuleDirection2D Direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    Shape2D ShapeFor(const Matrix2D& localToWorld) const override;

private:
    Vector2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace tw
