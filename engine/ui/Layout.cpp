/*
 * Runs the layout of a UI subtree and answers the size questions that layout groups and fitters
 * ask. LayOutSubtree walks from parent to child; at each object the fitter settles the size, then
 * the group arranges its children, for which PlaceFromTopLeft does the positioning. Classify
 * supplies an object's layout parts to the walk and to the measuring functions, with disabled
 * fitters, groups, elements and images left out.
 */
#include "engine/ui/Layout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace tw::layout {
namespace {

// The enabled layout parts of one object.
struct LayoutParts {
    RectTransform* rect = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* group = nullptr;
    LayoutElement* element = nullptr;
    Image* image = nullptr;
};

template <class T>
T* IfEnabled(T* component) {
    return component && component->IsActiveAndEnabled() ? component : nullptr;
}

LayoutParts Classify(const GameObject& object) {
    LayoutParts parts;
    parts.rect = RectTransform::Of(object);
    if (parts.rect) {
        const RectTransform::Parts& found = parts.rect->GetParts();
        parts.fitter = IfEnabled(found.fitter);
        parts.group = IfEnabled(found.layoutGroup);
        parts.element = IfEnabled(found.layoutElement);
        parts.image = IfEnabled(found.image);
    }
    return parts;
}

bool Near(float a, float b) {
    // Relative tolerance with a floor: values near 1000 may differ by 0.1, values below 1 by
    // 0.0001.
    return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}

bool Near(Vector2 a, Vector2 b) {
    return Near(a.x, b.x) && Near(a.y, b.y);
}

}  // namespace

void LayOutSubtree(Transform& root) {
    GameObject& object = root.GetGameObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const LayoutParts parts = Classify(object);
    if (parts.rect) {
        parts.rect->Sync();
    }
    // The fitter goes before the group, since Arrange reads the rect's size, and the children come
    // last, since Arrange may resize them.
    if (parts.fitter) {
        parts.fitter->Apply();
    }
    if (parts.group) {
        parts.group->Arrange();
    }
    for (Transform* child : root.Children()) {
        LayOutSubtree(*child);
    }
}

std::vector<RectTransform*> LayoutChildren(const Transform& parent) {
    std::vector<RectTransform*> children;
    for (Transform* child : parent.Children()) {
        const GameObject& object = child->GetGameObject();
        if (!object.ActiveInHierarchy()) {
            continue;
        }
        const LayoutParts parts = Classify(object);
        // IgnoreLayout takes effect only while its LayoutElement is enabled.
        if (parts.rect && !(parts.element && parts.element->IgnoreLayout)) {
            children.push_back(parts.rect);
        }
    }
    return children;
}

namespace {
Vector2 Preferred(const RectTransform& element, Vector2 fallback) {
    const LayoutParts parts = Classify(element.GetGameObject());
    Vector2 size = fallback;
    if (parts.group) {
        size = parts.group->PreferredSize();
    } else if (parts.image && parts.image->Sprite) {
        size = {parts.image->Sprite->Width, parts.image->Sprite->Height};
    }
    if (parts.element) {
        // A negative preferred value means not set, so 0 is a real size; each axis is overridden
        // on its own.
        if (parts.element->PreferredWidth >= 0) {
            size.x = parts.element->PreferredWidth;
        }
        if (parts.element->PreferredHeight >= 0) {
            size.y = parts.element->PreferredHeight;
        }
    }
    return size;
}
}  // namespace

Vector2 PreferredSize(const RectTransform& element) {
    return Preferred(element, element.Size());
}

Vector2 ControlledPreferredSize(const RectTransform& element) {
    // With no group, sprite or override the answer is zero, so the element's current size never
    // counts as a preference.
    return Preferred(element, {});
}

// A parent's group arranges before its children's fitters run, so this returns the size a child's
// fitter is about to give it.
Vector2 LayoutSize(const RectTransform& element) {
    Vector2 size = element.Size();
    const LayoutParts parts = Classify(element.GetGameObject());
    if (!parts.fitter) {
        return size;
    }
    const bool fitX = parts.fitter->HorizontalFit == ContentSizeFitter::FitMode::PreferredSize;
    const bool fitY = parts.fitter->VerticalFit == ContentSizeFitter::FitMode::PreferredSize;
    if (fitX || fitY) {
        const Vector2 preferred = PreferredSize(element);
        size = {fitX ? preferred.x : size.x, fitY ? preferred.y : size.y};
    }
    return size;
}

void PlaceFromTopLeft(RectTransform& child, Vector2 inset, Vector2 size) {
    const Vector2 corner{0, 1};
    const Vector2 pivot = child.Pivot();
    // Anchored y points up while the inset points down, hence the minus: inset (10, 20), size 100
    // by 50 and a centred pivot give (60, -45).
    const Vector2 anchored{inset.x + size.x * pivot.x, -(inset.y + size.y * (1 - pivot.y))};
    if (child.AnchorMin() == corner && child.AnchorMax() == corner && Near(child.SizeDelta(), size) &&
        Near(child.AnchoredPosition(), anchored)) {
        return;
    }
    child.Place(corner, corner, pivot, anchored, size);
}

}  // namespace tw::layout
