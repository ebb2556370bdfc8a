/*
 * Derives an element's rect from its parent's rect, its anchors, pivot and size delta, and keeps
 * the Transform's local position in step with it. Sizes are computed on demand by climbing the
 * parents, while the position is stored and corrected by comparing the current anchor reference
 * with the remembered one. Setters that alter anchors or pivot therefore read the anchored
 * position first, change the fields, then write the position back against the new reference.
 * Conversions between screen and local space go through the canvas, or the main camera when there
 * is none.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"

namespace tw {

RectTransform* RectTransform::Of(const GameObject& object) {
    // RectTransform is final, so comparing the exact type finds it without a cast.
    for (const auto& component : object.Components()) {
        const Component& candidate = *component;
        if (typeid(candidate) == typeid(RectTransform)) {
            return static_cast<RectTransform*>(component.get());
        }
    }
    return nullptr;
}

// The cached parts are reused while the component count and the last component's id both match, so
// appending or removing a component triggers a new scan. The result is a reference to the one
// cached object, which a later scan overwrites in place.
const RectTransform::Parts& RectTransform::GetParts() const {
    const auto& components = GetGameObject().Components();
    const ObjectId last = components.empty() ? ObjectId{} : components.back()->Id();
    if (components.size() == partsCount_ && last == partsLast_) {
        return parts_;
    }
    partsCount_ = components.size();
    partsLast_ = last;
    parts_ = Parts{};
    auto first = [](auto*& slot, auto* found) {
        if (!slot) {
            slot = found;
        }
    };
    for (const auto& component : components) {
        Component* c = component.get();
        if (auto* graphic = dynamic_cast<Graphic*>(c)) {
            first(parts_.graphic, graphic);
            // The cast gives null for a graphic that is no Image, which leaves the slot open for a
            // later one; `image` and `graphic` can thus be different components.
            first(parts_.image, dynamic_cast<Image*>(graphic));
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            parts_.groups.push_back(group);
        } else if (auto* layoutGroup = dynamic_cast<LayoutGroup*>(c)) {
            first(parts_.layoutGroup, layoutGroup);
        } else if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c)) {
            first(parts_.fitter, fitter);
        } else if (auto* element = dynamic_cast<LayoutElement*>(c)) {
            first(parts_.layoutElement, element);
        } else if (auto* mask = dynamic_cast<RectMask2D*>(c)) {
            first(parts_.mask, mask);
        } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            first(parts_.canvas, canvas);
        }
    }
    return parts_;
}

void RectTransform::Awake() {
    // A rect placed before it woke (a template built in staging) keeps its reference.
    if (!hasReference_) {
        AdoptReference();
    }
}

// A root element yields the default id, so moving to or from the root also counts as a change of
// parent.
ObjectId RectTransform::ParentId() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().Id() : ObjectId{};
}

// Records the current anchor reference and parent without moving the element: its present local
// position is taken as right for them.
void RectTransform::AdoptReference() {
    lastReference_ = AnchorReference();
    lastParent_ = ParentId();
    hasReference_ = true;
}

Rect RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    if (!parent) {
        return {};
    }
    if (const auto* rect = Of(parent->GetGameObject())) {
        return rect->GetRect();
    }
    return {};
}

// With anchors 0 to 1 in a parent 400 wide, a delta of -20 gives 380; with equal anchors the delta
// is the size itself. The parent's size is computed the same way, so each call climbs the chain of
// rects.
Vector2 RectTransform::Size() const {
    const Rect parent = ParentRect();
    return {parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point in the parent's local space from which the anchored position is measured. The own
// pivot picks it between the anchors: in a parent 400 wide with its pivot centred (x = -200),
// anchors 0.25 to 0.75 and an own pivot of 0 give -200 + 400 * 0.25 = -100.
Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const Vector2 anchor{math::Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
                         math::Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

// Shifts the local position by as much as the reference moved. If the reference goes from -100 to
// -150, a local x of -80 becomes -130 and the anchored x stays 20. Parents must be synced and
// sized first, because the reference depends on their rect.
void RectTransform::Sync() {
    if (!hasReference_ || lastParent_ != ParentId()) {
        AdoptReference();
        return;
    }
    const Vector2 reference = AnchorReference();
    if (reference == lastReference_) {
        return;
    }
    const Vector3 local = GetTransform().LocalPosition();
    const Vector2 shift = reference - lastReference_;
    lastReference_ = reference;
    GetTransform().SetLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
}

// Not const, because the pending shift must be applied before measuring; otherwise a resized
// parent would show up as a changed anchored position.
Vector2 RectTransform::AnchoredPosition() {
    Sync();
    const Vector3 local = GetTransform().LocalPosition();
    return {local.x - lastReference_.x, local.y - lastReference_.y};
}

// Takes the reference for the fields as they are now and puts the element at the given distance
// from it. Callers that want to keep the old distance must read it before changing anchors or
// pivot.
void RectTransform::MoveKeepingAnchoredPosition(Vector2 anchoredPosition) {
    AdoptReference();
    const float z = GetTransform().LocalPosition().z;
    GetTransform().SetLocalPosition(
        {lastReference_.x + anchoredPosition.x, lastReference_.y + anchoredPosition.y, z});
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Sync();
    MoveKeepingAnchoredPosition(position);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    SetAnchors(anchor, anchorMax_);
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    SetAnchors(anchorMin_, anchor);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Read before the anchors change: afterwards Sync would take the new anchors for a parent
    // resize and shift the element. The size delta is kept, so a different anchor span changes the
    // size.
    const Vector2 anchored = AnchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    MoveKeepingAnchoredPosition(anchored);
}

// The anchored position survives, so the rect itself moves: with equal anchors and a width of 100,
// going from pivot 0.5 to 0 shifts it 50 to the right.
void RectTransform::SetPivot(Vector2 pivot) {
    const Vector2 anchored = AnchoredPosition();
    pivot_ = pivot;
    MoveKeepingAnchoredPosition(anchored);
}

// The rect grows or shrinks around the pivot and the local position stays. Children anchored to it
// follow at their next Sync.
void RectTransform::SetSizeDelta(Vector2 size) {
    sizeDelta_ = size;
}

void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
    // offsetMin = anchored - size * pivot, offsetMax = anchored + size * (1 - pivot)
    sizeDelta_ = offsetMax - offsetMin;
    // Offsets of 10 and -30 give a delta of -40 and, at pivot 0.5, an anchored x of -10. In a
    // parent 400 wide that is a 360 wide rect, 10 from the left edge and 30 from the right.
    SetAnchoredPosition({offsetMin.x + sizeDelta_.x * pivot_.x, offsetMin.y + sizeDelta_.y * pivot_.y});
}

// Solves Size() for the delta: 300 wanted in a parent 400 wide with anchors 0 to 1 stores -100.
// With such stretched anchors the size still follows later changes of the parent.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = ParentRect();
    if (axis == Axis::Horizontal) {
        sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    }
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = GetRect();
    const Transform& t = GetTransform();
    corners[0] = t.TransformPoint({r.x, r.y, 0});
    corners[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    const Matrix2D& toWorld = GetTransform().LocalToWorld();
    // A rect scaled to nothing on either axis has no inverse transform, so this test must come
    // before Inverse().
    if (std::fabs(toWorld.Determinant()) < 1e-12f) {
        return false;
    }
    return GetRect().Contains(toWorld.Inverse().MultiplyPoint(world));
}

namespace {
// Must choose its canvas or camera in the same order as WorldToScreen below, or converting a point
// there and back would not return it.
Vector3 ScreenToWorld(const Component& element, Vector2 screen) {
    if (const Canvas* canvas = FindCanvas(element)) {
        return canvas->ScreenToWorldPoint(screen);
    }
    if (const Camera* camera = Camera::Main()) {
        return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    }
    return {screen.x, screen.y, 0};
}

Vector2 WorldToScreen(const Component& element, Vector3 world) {
    if (const Canvas* canvas = FindCanvas(element)) {
        return canvas->WorldToScreenPoint(world);
    }
    if (const Camera* camera = Camera::Main()) {
        return camera->WorldToScreenPoint(world).XY();
    }
    return world.XY();
}
}  // namespace

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screen) const {
    return GetTransform().InverseTransformPoint(ScreenToWorld(*this, screen)).XY();
}

Vector2 RectTransform::LocalToScreenPoint(Vector2 local) const {
    return WorldToScreen(*this, GetTransform().TransformPoint({local.x, local.y, 0}));
}

Vector2 RectTransform::ScreenCenter() const {
    return LocalToScreenPoint(GetRect().Center());
}

// Sets the fields directly, as the old anchored position is being replaced. The reference is taken
// from the current parent, so attach the element first: after a later change of parent, Sync keeps
// the local position rather than this anchored one.
RectTransform& RectTransform::Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                    Vector2 anchoredPosition, Vector2 sizeDelta) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    MoveKeepingAnchoredPosition(anchoredPosition);
    return *this;
}

// The arguments are insets, positive inwards, so right and top are negated into offsets. The pivot
// is left as it was.
RectTransform& RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    SetOffsets({left, bottom}, {-right, -top});
    return *this;
}

}  // namespace tw
