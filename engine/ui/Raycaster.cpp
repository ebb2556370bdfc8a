#include "engine/ui/Raycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace tw {
namespace {

std::vector<Raycaster*>& EnabledRaycasters() {
    static std::vector<Raycaster*> raycasters;
    return raycasters;
}

// The UI parts of one object, found in one pass over its components.
struct UiParts {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;  // enabled and a raycast target
    bool mask = false;
    bool group = false;
    bool ownCanvas = false;
};

UiParts Classify(const GameObject& object) {
    UiParts parts;
    parts.rect = RectTransform::Of(object);
    if (!parts.rect) {
        return parts;
    }
    const RectTransform::Parts& found = parts.rect->GetParts();
    if (Graphic* graphic = found.graphic;
        graphic && graphic->RaycastTarget && graphic->IsActiveAndEnabled()) {
        parts.graphic = graphic;
    }
    parts.mask = found.mask && found.mask->IsActiveAndEnabled();
    parts.ownCanvas = found.canvas && found.canvas->IsActiveAndEnabled();
    for (const CanvasGroup* group : found.groups) {
        parts.group = parts.group || group->IsActiveAndEnabled();
    }
    return parts;
}

struct CanvasWalk {
    Canvas* canvas;
    Vector2 screen;
    Vector2 world;
    bool firstOnly;
    std::vector<RaycastResult>& hits;
};

// Reverse drawing order: the children from last to first (each with its own subtree),
// then the object itself. Returns true when the walk may stop.
bool WalkElement(Transform& node, CanvasWalk& walk, bool raycastsAllowed, bool isCanvasRoot) {
    GameObject& object = node.GetGameObject();
    if (!object.ActiveInHierarchy() || object.IsDestroyPending()) {
        return false;  // a destroyed panel catches nothing, even before it is gone
    }
    const UiParts parts = Classify(object);
    if (parts.ownCanvas && !isCanvasRoot) {
        return false;  // a nested canvas is searched in its own sorting order
    }
    if (parts.mask && parts.rect && !parts.rect->ContainsWorldPoint(walk.world)) {
        return false;  // clipped away, children included
    }
    if (parts.group) {
        raycastsAllowed = CanvasGroup::AllowsRaycasts(node);
    }
    const auto& children = node.Children();
    for (std::size_t i = children.size(); i-- > 0;) {
        if (WalkElement(*children[i], walk, raycastsAllowed, false)) {
            return true;
        }
    }
    if (raycastsAllowed && parts.graphic && parts.rect && parts.rect->ContainsWorldPoint(walk.world)) {
        RaycastResult hit;
        hit.GameObject = &object;
        hit.Graphic = parts.graphic;
        hit.Source = walk.canvas;
        hit.SortingOrder = walk.canvas->SortingOrder;
        hit.ScreenPosition = walk.screen;
        hit.WorldPosition = {walk.world.x, walk.world.y, node.Position().z};
        walk.hits.push_back(hit);
        return walk.firstOnly;
    }
    return false;
}

// A canvas or a custom raycaster, in the order hits are searched.
struct Source {
    int order;
    Canvas* canvas;
    Raycaster* raycaster;
};

std::vector<Source> SourcesTopFirst() {
    std::vector<Source> sources;
    const std::vector<Canvas*> canvases = Canvas::AllSorted();
    // Later in the drawing order lies on top.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        sources.push_back({(*it)->SortingOrder, *it, nullptr});
    }
    for (Raycaster* raycaster : EnabledRaycasters()) {
        sources.push_back({raycaster->SortingOrder, nullptr, raycaster});
    }
    // Stable: at an equal order the canvases (listed first) stay above the raycasters.
    std::stable_sort(sources.begin(), sources.end(),
                     [](const Source& a, const Source& b) { return a.order > b.order; });
    return sources;
}

void RaycastSources(Vector2 screenPoint, std::vector<RaycastResult>& hits, bool firstOnly) {
    for (const Source& source : SourcesTopFirst()) {
        if (source.canvas) {
            CanvasWalk walk{source.canvas, screenPoint, source.canvas->ScreenToWorldPoint(screenPoint).XY(),
                            firstOnly, hits};
            WalkElement(source.canvas->GetTransform(), walk, true, true);
        } else {
            source.raycaster->Raycast(screenPoint, hits);
        }
        if (firstOnly && !hits.empty()) {
            return;
        }
    }
}

}  // namespace

void Raycaster::OnEnable() {
    EnabledRaycasters().push_back(this);
}

void Raycaster::OnDisable() {
    std::erase(EnabledRaycasters(), this);
}

const std::vector<Raycaster*>& Raycaster::AllEnabled() {
    return EnabledRaycasters();
}

namespace ui {

void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& hits) {
    RaycastSources(screenPoint, hits, false);
}

RaycastResult Raycast(Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    RaycastSources(screenPoint, hits, true);
    return hits.empty() ? RaycastResult{} : hits.front();
}

}  // namespace ui
}  // namespace tw
