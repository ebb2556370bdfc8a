/*
 * Keeps each object's local placement and derives its world placement on demand. Setters write the
 * local fields and push a dirty flag down the subtree; matrix readers climb to the parent, rebuild
 * what is stale and cache it. World rotation and scale bypass that cache and are folded from the
 * parent chain on each call. worldZ_ is refreshed only inside LocalToWorld(), so that call has to
 * come before worldZ_ is read. Reparenting measures the world placement first, then relinks, then
 * solves for new local values.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace tw {
namespace {
// Shared by all transforms, so a later change anywhere gets a higher number. With separate
// counters, a parent going from 3 to 4 would vanish behind a child at 9 in Version()'s maximum.
std::uint64_t nextVersion = 1;
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotationZ(float degrees) {
    localRotationZ_ = degrees;
    MarkWorldDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    // Stamped before the early return, so a second change to an already dirty transform still
    // shows in Version().
    version_ = nextVersion++;
    if (worldDirty_) {
        // Children are already dirty when this one is: dirtiness only clears top-down.
        return;
    }
    worldDirty_ = true;
    for (Transform* child : children_) {
        child->MarkWorldDirty();
    }
}

// Climbs the ancestors because MarkWorldDirty() stops at a dirty transform, leaving those below it
// without the newest stamp.
std::uint64_t Transform::Version() const {
    std::uint64_t version = version_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        version = std::max(version, t->version_);
    }
    return version;
}

const Matrix2D& Transform::LocalToWorld() const {
    if (worldDirty_) {
        const Matrix2D local = Matrix2D::TRS(localPosition_.XY(), localRotationZ_, localScale_.XY());
        if (parent_) {
            // The recursive call also brings the parent's worldZ_ up to date, which the next line
            // relies on.
            world_ = parent_->LocalToWorld() * local;
            worldZ_ = parent_->worldZ_ + localPosition_.z;
        } else {
            world_ = local;
            worldZ_ = localPosition_.z;
        }
        worldDirty_ = false;
    }
    return world_;
}

Vector3 Transform::Position() const {
    const Matrix2D& m = LocalToWorld();
    return {m.tx, m.ty, worldZ_};
}

void Transform::SetPosition(Vector3 position) {
    if (!parent_) {
        SetLocalPosition(position);
        return;
    }
    const Vector2 local = parent_->LocalToWorld().Inverse().MultiplyPoint(position.XY());
    parent_->LocalToWorld();  // refreshes the parent's world z
    SetLocalPosition({local.x, local.y, position.z - parent_->worldZ_});
}

// A plain sum that is not wrapped: 350 under a parent at 20 reads 370.
float Transform::RotationZ() const {
    float degrees = localRotationZ_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        degrees += t->localRotationZ_;
    }
    return degrees;
}

void Transform::SetRotationZ(float degrees) {
    SetLocalRotationZ(degrees - (parent_ ? parent_->RotationZ() : 0.0f));
}

// Multiplies axis by axis and ignores rotation, so under a rotated, unevenly scaled parent it only
// approximates the real world scale.
Vector3 Transform::LossyScale() const {
    Vector3 scale = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        scale = Vector3::Scale(scale, t->localScale_);
    }
    return scale;
}

Vector3 Transform::Up() const {
    const float rad = RotationZ() * Deg2Rad;
    // At 90 degrees this gives (-1, 0): the up axis turns counterclockwise to point left.
    return {-std::sin(rad), std::cos(rad), 0};
}

Vector3 Transform::Right() const {
    const float rad = RotationZ() * Deg2Rad;
    return {std::cos(rad), std::sin(rad), 0};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector2 p = LocalToWorld().MultiplyPoint(local.XY());
    return {p.x, p.y, worldZ_ + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector2 p = LocalToWorld().Inverse().MultiplyPoint(world.XY());
    return {p.x, p.y, world.z - worldZ_};
}

Vector3 Transform::TransformVector(Vector3 local) const {
    const Vector2 v = LocalToWorld().MultiplyVector(local.XY());
    return {v.x, v.y, local.z};
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    const Vector2 v = LocalToWorld().Inverse().MultiplyVector(world.XY());
    return {v.x, v.y, world.z};
}

void Transform::DetachFromParent() {
    if (!parent_) {
        return;
    }
    // From both ends at once: a holder of pooled objects takes back either its newest
    // children (a bullet that hit at once) or its oldest (effects that expire in the
    // order they were spawned), so with a thousand children either way is found fast.
    auto& siblings = parent_->children_;
    // With five children and this one at index 3, the first round checks 0 and 4, the second 1 and
    // 3, and index 3 is erased. The order of the others is kept.
    std::size_t front = 0, back = siblings.size();  // back: one past the last unchecked
    while (front < back && siblings[front] != this && siblings[back - 1] != this) {
        ++front;
        --back;
    }
    if (front < back) {
        siblings.erase(siblings.begin() + std::ptrdiff_t(siblings[front] == this ? front : back - 1));
    }
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // IsChildOf() counts the transform itself, so this also refuses making it its own parent.
    if (parent && parent->IsChildOf(*this)) {
        return;  // a transform cannot become a child of its own descendant
    }
    // Must be read while the old parent is still linked; afterwards the chain gives different
    // values.
    const Vector3 worldPosition = Position();
    const float worldRotation = RotationZ();
    const Vector3 worldScale = LossyScale();
    const bool wasRoot = parent_ == nullptr;

    DetachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    owner_.OnParentChanged(wasRoot);

    if (worldPositionStays) {
        const Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3::One();
        // World scale 3 under parent scale 2 gives local 1.5; under a zero parent scale the world
        // value is stored unchanged, avoiding a division by zero.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        localRotationZ_ = worldRotation - (parent_ ? parent_->RotationZ() : 0.0f);
        worldDirty_ = false;  // force MarkWorldDirty to walk the subtree
        MarkWorldDirty();
        // Comes last because it solves against the new parent's matrix; it leaves the rotation and
        // scale set above alone.
        SetPosition(worldPosition);
    } else {
        worldDirty_ = false;
        MarkWorldDirty();
    }
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        return owner_.RootIndex();
    }
    const auto& siblings = parent_->children_;
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        owner_.SetRootIndex(index);
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the erase, so the index counts the list without this child: moving A to 2 in A
    // B C D gives B C A D, and an index equal to the size appends.
    index = std::clamp(index, 0, int(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    // Sibling order does not enter the world matrix, so the cache stays valid and only the stamp
    // moves.
    version_ = nextVersion++;
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex() to turn an oversized index into the end of the
    // child list.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return *t;
}

// Takes one name per round: "A/B" finds child A, then looks for B beneath it. The first child with
// a matching name wins and there is no backtracking, so if only a second A holds B the result is
// null. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->owner_.Name == name) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace tw
