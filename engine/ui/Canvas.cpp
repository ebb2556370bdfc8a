#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace tw {
namespace {

std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

void SyncSubtree(Transform& transform) {
    for (Transform* child : transform.Children()) {
        if (!child->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        if (auto* rect = child->GetGameObject().GetComponent<RectTransform>()) {
            rect->Sync();
        }
        SyncSubtree(*child);
    }
}

}  // namespace

std::vector<Canvas*> Canvas::AllSorted() {
    std::vector<Canvas*> sorted = EnabledCanvases();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder < b->SortingOrder; });
    return sorted;
}

void Canvas::UpdateAllLayouts() {
    for (Canvas* canvas : EnabledCanvases()) {
        canvas->UpdateLayout();
    }
}

void Canvas::Awake() {
    rect_ = GetGameObject().GetComponent<RectTransform>();
    if (!rect_) {
        rect_ = GetGameObject().AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
}

Camera* Canvas::GetCamera() const {
    if (Camera* camera = RenderCamera.Get()) {
        return camera;
    }
    return Camera::Main();
}

float Canvas::ScaleFactor() const {
    const Camera* camera = GetCamera();
    const Vector2 screen = camera ? camera->ScreenSize() : ReferenceResolution;
    const float logWidth = std::log2(screen.x / ReferenceResolution.x);
    const float logHeight = std::log2(screen.y / ReferenceResolution.y);
    return std::exp2(math::Lerp(logWidth, logHeight, std::clamp(MatchWidthOrHeight, 0.0f, 1.0f)));
}

Vector2 Canvas::CanvasSize() const {
    const Camera* camera = GetCamera();
    const Vector2 screen = camera ? camera->ScreenSize() : ReferenceResolution;
    return screen / ScaleFactor();
}

void Canvas::UpdateLayout() {
    const Camera* camera = GetCamera();
    const Vector2 size = CanvasSize();
    if (rect_->SizeDelta() != size) {
        rect_->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    }
    Transform& transform = GetTransform();
    if (camera) {
        // Fill the camera's view exactly: world units per canvas pixel. Only touch the
        // transform when something changed, so nothing downstream sees false movement.
        const float unitsPerPixel = camera->VisibleSize().y / size.y;
        const Vector3 eye = camera->GetTransform().Position();
        const Vector3 position{eye.x, eye.y, 0};
        if (transform.Position() != position) {
            transform.SetPosition(position);
        }
        if (transform.LocalScale() != Vector3{unitsPerPixel, unitsPerPixel, 1}) {
            transform.SetLocalScale({unitsPerPixel, unitsPerPixel, 1});
        }
    }
    SyncSubtree(transform);
}

Canvas* FindCanvas(const Component& element) {
    for (const Transform* t = &element.GetTransform(); t; t = t->Parent()) {
        if (auto* canvas = t->GetGameObject().GetComponent<Canvas>();
            canvas && canvas->IsActiveAndEnabled()) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace tw
