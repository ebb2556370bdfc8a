#pragma once
// Placement of a game object: local position, z rotation (degrees) and scale
// relative to its parent, the ordered list of children, and the cached world matrix.
// A Transform is part of its GameObject, never created on its own.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return owner_; }

    // Local placement.
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    float LocalRotationZ() const { return localRotationZ_; }
    void SetLocalRotationZ(float degrees);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    // World placement. The z of a world position is the sum of local z values.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    float RotationZ() const;
    void SetRotationZ(float degrees);
    Vector3 LossyScale() const;
    void Translate(Vector3 delta) { SetPosition(Position() + delta); }

    // The object's own axes in world space (unit length).
    Vector3 Up() const;
    Vector3 Right() const;

    const Matrix2D& LocalToWorld() const;
    Matrix2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    // Hierarchy. With worldPositionStays the object keeps its world placement.
    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(std::size_t(index)); }
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    Transform& Root();

    // "A/B/C" below this transform, by object names; inactive children included.
    Transform* Find(std::string_view path) const;

    // Bumped on every change of this transform or an ancestor; lets caches of
    // derived values (layout, colliders) notice movement cheaply.
    std::uint64_t Version() const;

private:
    friend class GameObject;
    friend class World;
    void MarkWorldDirty();
    void DetachFromParent();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    Vector3 localPosition_{};
    float localRotationZ_ = 0;
    Vector3 localScale_{1, 1, 1};

    mutable Matrix2D world_;
    mutable float worldZ_ = 0;
    mutable bool worldDirty_ = true;
    std::uint64_t version_ = 0;
};

}  // namespace tw
