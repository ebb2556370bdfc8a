#pragma once
// The root of a UI tree. The canvas lays its UI out in canvas pixels of a reference
// resolution and scales it onto the camera's view, fitting the screen by a
// width-or-height match weight (0 = keep the reference width, 1 = keep the height,
// in between blended in log space, as a screen-size scaler does).
//
// Canvases draw in ascending SortingOrder, after world sprites of lower order.
//
// A canvas below another canvas (nested) only brings its own sorting order: it is
// laid out and scaled as part of its root canvas, and pointer raycasts search it in
// its own order.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class Camera;
class RectTransform;

class Canvas : public Component {
public:
    Vector2 ReferenceResolution{1080, 1920};
    float MatchWidthOrHeight = 0;
    int SortingOrder = 0;
    WeakRef<Camera> RenderCamera;  // empty: the main camera

    // Every enabled canvas, in ascending sorting order (stable by creation).
    static std::vector<Canvas*> AllSorted();
    // Lays out every enabled canvas (sizes, anchors, layout groups, fitters). The event
    // system and the renderers call it before they use rectangles; it is cheap when
    // nothing changed.
    static void UpdateAllLayouts();

    Camera* GetCamera() const;
    // Screen pixels per canvas pixel: screen = canvas * ScaleFactor().
    float ScaleFactor() const;
    Vector2 CanvasSize() const;  // in canvas pixels
    void UpdateLayout();

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    const Canvas& RootCanvas() const;

    // Screen pixels (origin bottom-left) to the world space the canvas is drawn in, and
    // back. Without a camera the canvas is taken to cover the screen centred on its
    // own position.
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 ScreenPixels() const;

    RectTransform* rect_ = nullptr;
};

// The canvas an element belongs to (nearest enabled ancestor canvas), or null.
Canvas* FindCanvas(const Component& element);

}  // namespace tw
