#pragma once
// Rectangle layout of a UI element inside its parent's rectangle: anchors (fractions
// of the parent rect), a pivot (fraction of the own rect) and a size delta, as in the
// classic game-engine UI. Units are canvas pixels (the canvas scales them to the world).
//
// The Transform's local position stays the single truth for where the element is, so
// tweens that move it and layout code agree: the anchored position is the local
// position measured from the anchor reference point, and when the parent's rect
// changes the element is shifted with its anchors (Sync, run by the canvas layout
// pass top-down before input and drawing).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Graphic;
class Image;
class LayoutElement;
class LayoutGroup;
class RectMask2D;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // The UI components next to this rect (the first of each kind; whether each is
    // enabled is for the caller to check). The layout pass, raycasts and controls ask
    // for them on every element, so they are looked up once and again only when the
    // object's component list changes. Valid until components are added or removed.
    struct Parts {
        Graphic* graphic = nullptr;
        Image* image = nullptr;
        Canvas* canvas = nullptr;
        RectMask2D* mask = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        ContentSizeFitter* fitter = nullptr;
        LayoutElement* layoutElement = nullptr;
        std::vector<CanvasGroup*> groups;
    };
    const Parts& GetParts() const;

    // The object's RectTransform, or null. Cheaper than GetComponent: no casts.
    static RectTransform* Of(const GameObject& object);

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 size);

    Vector2 AnchoredPosition();
    void SetAnchoredPosition(Vector2 position);
    // Distances of the rect's corners from the anchor corners (stretching layouts).
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The own rect in local space (pivot at the origin).
    Rect GetRect() const;
    Vector2 Size() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Whether a world point lies inside the rect (inverse of the world transform). A
    // rect scaled to nothing contains no point.
    bool ContainsWorldPoint(Vector2 world) const;

    // Screen pixels (origin bottom-left) to and from this rect's local space, through
    // the canvas the element belongs to (else the main camera).
    Vector2 ScreenToLocalPoint(Vector2 screen) const;
    Vector2 LocalToScreenPoint(Vector2 local) const;
    // The screen point of the rect's centre (where a finger taps it).
    Vector2 ScreenCenter() const;

    // Re-applies the anchors after the parent's rect changed. Cheap when nothing did.
    // After a change of parent the local position is kept as it is (it was set to keep
    // the world placement, or will be set by the caller) and measured anew.
    void Sync();

    // Convenience for scene assembly: anchors, pivot, position and size at once.
    RectTransform& Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                         Vector2 sizeDelta);
    RectTransform& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    void Awake() override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    ObjectId ParentId() const;
    void AdoptReference();
    void MoveKeepingAnchoredPosition(Vector2 anchoredPosition);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Parts parts_;
    mutable std::size_t partsCount_ = 0;  // the component list the parts were read from:
    mutable ObjectId partsLast_{};        // its length and its last component
    Vector2 lastReference_{};             // the anchor reference the local position was set against
    ObjectId lastParent_{};               // the parent object lastReference_ belongs to
    bool hasReference_ = false;
};

}  // namespace tw
