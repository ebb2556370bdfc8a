/*
 * Keeps a list of enabled canvases, works out which of them are roots, and sizes and places each
 * root before laying out its subtree. Root status is found by walking up the parents on demand, so
 * it follows changes in the hierarchy and in what is enabled. Camera, screen size and scale factor
 * all come from the root, which lets nested canvases share its scaling. The point conversions use
 * the camera if there is one and otherwise the same scale factor about the screen's centre.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/FrontEnd.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace tw {
namespace {

// Holds plain pointers and owns nothing: OnEnable adds a canvas and OnDisable must remove it
// before it goes away. The order is that of enabling, which AllSorted keeps between equal sorting
// orders.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// The walk includes `from` itself, so callers looking for an outer canvas pass the parent.
// Disabled canvases are passed over, and a null start gives null.
Canvas* EnclosingCanvas(const Transform* from) {
    for (const Transform* t = from; t; t = t->Parent()) {
        const RectTransform* rect = RectTransform::Of(t->GetGameObject());
        Canvas* canvas = rect ? rect->GetParts().canvas : t->GetGameObject().GetComponent<Canvas>();
        if (canvas && canvas->IsActiveAndEnabled()) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<Canvas*> Canvas::AllSorted() {
    std::vector<Canvas*> sorted = EnabledCanvases();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder < b->SortingOrder; });
    return sorted;
}

void Canvas::UpdateAllLayouts() {
    // Nested canvases are laid out by their root's pass. A copy: layout code may not
    // enable canvases, but the list must not move under the loop if it ever does.
    const std::vector<Canvas*> canvases = EnabledCanvases();
    for (Canvas* canvas : canvases) {
        if (canvas->IsRootCanvas()) {
            canvas->UpdateLayout();
        }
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

// Depends on enabled ancestors only, so disabling an outer canvas makes the one nested in it a
// root.
bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform().Parent();
    return EnclosingCanvas(parent) == nullptr;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (Canvas* up = EnclosingCanvas(GetTransform().Parent()); up;
         up = EnclosingCanvas(up->GetTransform().Parent())) {
        root = up;
    }
    return *root;
}

const Canvas& Canvas::RootCanvas() const {
    return const_cast<Canvas*>(this)->RootCanvas();
}

// A nested canvas uses its root's RenderCamera; its own setting is not read. The result can be
// null, which callers check.
Camera* Canvas::GetCamera() const {
    const Canvas& root = RootCanvas();
    if (Camera* camera = root.RenderCamera.Get()) {
        return camera;
    }
    return Camera::Main();
}

// The floor of 1 keeps a zero-sized window from putting zero into the logarithm and divisions of
// ScaleFactor. With no application either, the reference resolution itself gives a factor of 1.
Vector2 Canvas::ScreenPixels() const {
    if (const Camera* camera = GetCamera()) {
        return camera->ScreenSize();
    }
    if (Application::HasCurrent()) {
        const Vector2Int size = Application::Current().GetFrontEnd().ScreenSize();
        return {float(std::max(1, size.x)), float(std::max(1, size.y))};
    }
    return RootCanvas().ReferenceResolution;
}

// Blending logarithms gives a weighted geometric mean. With a 1080x1920 reference on a 2160x1920
// screen the logs are 1 and 0; a match of 0.5 gives 2^0.5, about 1.41, where a plain average of
// the ratios would give 1.5.
float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    const Vector2 screen = ScreenPixels();
    const float logWidth = std::log2(screen.x / root.ReferenceResolution.x);
    const float logHeight = std::log2(screen.y / root.ReferenceResolution.y);
    return std::exp2(math::Lerp(logWidth, logHeight, std::clamp(root.MatchWidthOrHeight, 0.0f, 1.0f)));
}

Vector2 Canvas::CanvasSize() const {
    if (!IsRootCanvas()) {
        return rect_ ? rect_->Size() : Vector2{};
    }
    return ScreenPixels() / ScaleFactor();
}

void Canvas::UpdateLayout() {
    if (!rect_) {
        return;  // not awake yet
    }
    // A nested canvas keeps the rectangle and transform its root's layout gave it; only its
    // contents are laid out here.
    if (!IsRootCanvas()) {
        layout::LayOutSubtree(GetTransform());
        return;
    }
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
        // Takes only x and y from the camera, so the canvas stays on the z = 0 plane whatever the
        // camera's depth.
        const Vector3 eye = camera->GetTransform().Position();
        const Vector3 position{eye.x, eye.y, 0};
        if (transform.Position() != position) {
            transform.SetPosition(position);
        }
        if (transform.LocalScale() != Vector3{unitsPerPixel, unitsPerPixel, 1}) {
            transform.SetLocalScale({unitsPerPixel, unitsPerPixel, 1});
        }
    }
    layout::LayOutSubtree(transform);
}

// Without a camera, on a 2160x3840 screen with a factor of 2, the corner (2160, 3840) lies (1080,
// 1920) from the centre and becomes local (540, 960), which the root's transform carries into the
// world.
Vector3 Canvas::ScreenToWorldPoint(Vector2 screen) const {
    if (const Camera* camera = GetCamera()) {
        return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    }
    const Canvas& root = RootCanvas();
    const Vector2 local = (screen - ScreenPixels() * 0.5f) / ScaleFactor();
    return root.GetTransform().TransformPoint({local.x, local.y, 0});
}

// Undoes ScreenToWorldPoint step by step in reverse order, so a change to one needs the matching
// change here. Depth is dropped.
Vector2 Canvas::WorldToScreenPoint(Vector3 world) const {
    if (const Camera* camera = GetCamera()) {
        return camera->WorldToScreenPoint(world).XY();
    }
    const Canvas& root = RootCanvas();
    const Vector2 local = root.GetTransform().InverseTransformPoint(world).XY();
    return local * ScaleFactor() + ScreenPixels() * 0.5f;
}

// Starts at the element's own object, so an enabled canvas there counts as its canvas.
Canvas* FindCanvas(const Component& element) {
    return EnclosingCanvas(&element.GetTransform());
}

}  // namespace tw
