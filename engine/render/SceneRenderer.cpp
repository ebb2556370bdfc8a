/*
 * Draws one frame through the Renderer, weaving world drawables and UI canvases together by
 * sorting order. RenderFrame starts the frame and updates layouts, then alternates between
 * drawables and DrawCanvas. DrawCanvas picks the world-to-screen matrix and DrawSubtree walks the
 * object tree, passing alpha down and nesting clip rectangles, with DrawImage and DrawText issuing
 * the triangles. One scratch mesh and one key string are reused between draws, while baked text
 * images stay in a cache that is swept by frame number.
 */
#include "engine/render/SceneRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextEngine.h"
#include "engine/render/WorldDrawable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tw {
namespace {

void TransformMesh(Mesh& mesh, const Matrix2D& toScreen) {
    for (Vertex& v : mesh.vertices) {
        v.position = toScreen.MultiplyPoint(v.position);
    }
}

// The clip rectangle has to be axis-aligned, so this is the box around the four transformed
// corners. A rotated mask therefore clips to more than its own shape: a 100 x 100 rect turned by
// 45 degrees gives a box about 141 on a side.
Rect ScreenBounds(const Rect& local, const Matrix2D& toScreen) {
    const Vector2 corners[4] = {
        local.Min(), {local.x, local.y + local.height}, local.Max(), {local.x + local.width, local.y}};
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector2& corner : corners) {
        const Vector2 p = toScreen.MultiplyPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Checks the component's own switch alone; DrawSubtree has already checked that the object is
// active. A disabled component does not hide an enabled one after it.
template <class T>
T* EnabledComponent(const GameObject& object) {
    for (T* component : object.GetComponents<T>()) {
        if (component->Enabled()) {
            return component;
        }
    }
    return nullptr;
}

}  // namespace

// Puts the camera's position at the centre of the output and flips y. With an output of 1080 x
// 1920 and a size of 9.6 a unit is 1920 / 19.2 = 100 pixels, and a point one unit above the eye
// lands at (540, 860).
Matrix2D ScreenFromWorld(const Camera& camera, Vector2Int outputSize) {
    const Vector3 eye = camera.GetTransform().Position();
    const float ppu = float(outputSize.y) / (camera.OrthographicSize * 2.0f);
    return {
        ppu, 0, 0, -ppu, float(outputSize.x) * 0.5f - eye.x * ppu, float(outputSize.y) * 0.5f + eye.y * ppu};
}

void SceneRenderer::RenderFrame() {
    ++frame_;
    stats_ = {};
    text_.BeginFrame();
    // Has to come before the drawing, since masks, images and texts read their rects as they are
    // drawn.
    Canvas::UpdateAllLayouts();
    const Camera* main = Camera::Main();
    renderer_.BeginFrame(main ? main->BackgroundColor : Color::Black());

    const std::vector<WorldDrawable*> drawables = WorldDrawable::AllSorted();
    WorldDrawContext context{renderer_, main ? ScreenFromWorld(*main, renderer_.OutputSize()) : Matrix2D{}, &text_};
    std::size_t next = 0;
    // Draws the drawables up to and including the given order, or the rest when it is null. With
    // drawables at 0, 5 and 10 and a canvas at 5, the first two go beneath the canvas and the last
    // above it. The shared index moves forward only, so both lists must be in ascending order.
    auto drawWorldUpTo = [&](const int* order) {
        for (; next < drawables.size() && (!order || drawables[next]->SortingOrder <= *order); ++next) {
            if (main) {
                drawables[next]->Draw(context);
                ++stats_.worldDrawables;
            }
        }
    };
    if (!main && !drawables.empty()) {
        Log::WarnOnce("render-no-camera", "world sprites are not drawn: no enabled camera");
    }
    for (Canvas* canvas : Canvas::AllSorted()) {
        drawWorldUpTo(&canvas->SortingOrder);
        DrawCanvas(*canvas);
    }
    drawWorldUpTo(nullptr);
    renderer_.EndFrame();
    ForgetUnusedTexts();
}

// Drops the baked images of texts that are no longer drawn, whether hidden or destroyed. A text
// last drawn in frame 100 survives the sweep at 220, being exactly 120 frames old, and goes at
// 240.
void SceneRenderer::ForgetUnusedTexts() {
    constexpr std::int64_t kKeepFrames = 120;
    if (frame_ % 60 != 0) {
        return;
    }
    std::erase_if(texts_, [&](const auto& entry) { return frame_ - entry.second.lastFrame > kKeepFrames; });
}

void SceneRenderer::DrawCanvas(Canvas& canvas) {
    const Camera* camera = canvas.GetCamera();
    Matrix2D screenFromWorld;
    if (camera) {
        screenFromWorld = ScreenFromWorld(*camera, renderer_.OutputSize());
    } else {
        // No camera: canvas units are output pixels around the screen's centre.
        const Vector2Int size = renderer_.OutputSize();
        screenFromWorld = {1, 0, 0, -1, float(size.x) * 0.5f, float(size.y) * 0.5f};
        Log::WarnOnce("render-canvas-no-camera", "a canvas has no camera; drawing it at one pixel per unit");
    }
    // The root flag keeps the walk from stopping at this canvas's own Canvas component.
    DrawSubtree(canvas.GetTransform(), 1.0f, screenFromWorld, true);
}

// Draws an object before its children, so children and later siblings cover what came earlier. An
// inactive object ends the walk for its whole branch.
void SceneRenderer::DrawSubtree(Transform& transform, float alpha, const Matrix2D& screenFromWorld,
                                bool isCanvasRoot) {
    GameObject& object = transform.GetGameObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (!isCanvasRoot) {
        // An active nested canvas is left to RenderFrame's canvas loop, which places it by its own
        // sorting order; drawing it here too would show it twice. One that is disabled is drawn as
        // an ordinary part of this tree.
        if (const Canvas* nested = object.GetComponent<Canvas>(); nested && nested->IsActiveAndEnabled()) {
            return;
        }
    }
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->Enabled()) {
            // Under an inherited alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores
            // its parents.
            alpha = group->IgnoreParentGroups ? group->Alpha : alpha * group->Alpha;
        }
    }
    const Matrix2D toScreen = screenFromWorld * transform.LocalToWorld();
    const RectMask2D* mask = EnabledComponent<RectMask2D>(object);
    if (mask) {
        if (const auto* rect = object.GetComponent<RectTransform>()) {
            renderer_.PushClipRect(ScreenBounds(rect->GetRect(), toScreen));
        } else {
            // The pop at the end tests this pointer, so clearing it keeps pushes and pops paired
            // when nothing was pushed.
            mask = nullptr;
        }
    }
    // Only the object's own graphics are skipped at zero alpha. The children are still visited,
    // because a group below that ignores its parents can be visible again.
    if (alpha > 0) {
        for (const auto& component : object.Components()) {
            if (!component->IsActiveAndEnabled()) {
                continue;
            }
            if (auto* image = dynamic_cast<Image*>(component.get())) {
                DrawImage(*image, toScreen, alpha);
            } else if (auto* text = dynamic_cast<Text*>(component.get())) {
                DrawText(*text, toScreen, alpha);
            }
        }
    }
    for (Transform* child : transform.Children()) {
        DrawSubtree(*child, alpha, screenFromWorld, false);
    }
    if (mask) {
        renderer_.PopClipRect();
    }
}

void SceneRenderer::DrawImage(Image& image, const Matrix2D& toScreen, float alpha) {
    // TintColor carries the control feedback (pressed, disabled) on top of the game's colour.
    Color color = image.Color * image.TintColor;
    color.a *= alpha;
    if (color.a <= 0.001f) {
        return;
    }
    // The mesh builders append, so the previous image's triangles must go first.
    mesh_.Clear();
    BuildImageMesh(image, image.Rect().GetRect(), color, mesh_);
    // Happens for instance with a filled image whose amount is 0.
    if (mesh_.vertices.empty()) {
        return;
    }
    TransformMesh(mesh_, toScreen);
    const PixelImage* texture = image.Sprite && image.Sprite->Image ? image.Sprite->Image.get() : nullptr;
    renderer_.DrawTriangles(texture, mesh_.vertices, mesh_.indices, image.Effects);
    ++stats_.images;
}

void SceneRenderer::DrawText(Text& text, const Matrix2D& toScreen, float alpha) {
    const Color baseColor = text.Color * text.TintColor;
    if (text.Content.empty() || baseColor.a * alpha <= 0.001f) {
        return;
    }
    const float scale =
        std::sqrt(toScreen.a * toScreen.a + toScreen.b * toScreen.b);  // screen px per canvas px
    // Text this small cannot be seen, and the division by the scale further down needs a value
    // clear of zero.
    if (scale <= 1e-4f) {
        return;
    }
    const Rect rect = text.Rect().GetRect();
    TextStyle style;
    // The text is laid out and painted at its size on screen instead of being stretched
    // afterwards: font size 20 at scale 1.5 becomes 30 pixels. The floor of 1 keeps tiny text from
    // rounding to zero.
    style.PixelSize = std::max(1, int(std::lround(float(text.FontSize) * scale)));
    style.Bold = text.Bold;
    style.Alignment = text.Alignment;
    style.LineSpacing = text.LineSpacing;
    style.Wrap = text.Wrap;
    style.RichText = text.RichText;
    style.BoxWidth = rect.width * scale;
    style.BoxHeight = rect.height * scale;
    style.BestFit = text.BestFit;
    style.MinPixelSize = std::max(1, int(std::lround(float(text.MinFontSize) * scale)));
    const TextLayout& layout = text_.Layout(text.Content, style);

    TextPaint paint;
    paint.color = baseColor.WithAlpha(1);  // alpha is applied when drawing, so fades cost no repaint
    paint.bold = text.Bold;
    if (text.Outline && text.OutlineWidth > 0) {
        paint.outlineRadius = std::max(1, int(std::lround(text.OutlineWidth * scale)));
        paint.outlineColor = text.OutlineColor;
    }
    paint.shadow = text.Shadow;
    paint.shadowColor = text.ShadowColor;
    // Canvas y runs up and raster y runs down, hence the sign.
    paint.shadowOffset = {text.ShadowOffset.x * scale, -text.ShadowOffset.y * scale};

    // Repaint only when something that shows changed.
    std::string& key = keyScratch_;
    key.clear();
    style.AppendKey(key);
    const auto put = [&key](auto value) { AppendKeyBytes(key, value); };
    put(paint.color.r), put(paint.color.g), put(paint.color.b), put(paint.outlineRadius);
    put(paint.outlineColor.r), put(paint.outlineColor.g), put(paint.outlineColor.b),
        put(paint.outlineColor.a);
    put(paint.shadow), put(paint.shadowColor.r), put(paint.shadowColor.g), put(paint.shadowColor.b);
    put(paint.shadowColor.a), put(paint.shadowOffset.x), put(paint.shadowOffset.y);
    key.append(text.Content);
    const ObjectId id = text.Id();
    // Index and generation together name the object, so a later object that reuses the index with
    // a new generation gets its own entry.
    CachedText& cached = texts_[(std::uint64_t(id.index) << 32) | id.generation];
    cached.lastFrame = frame_;
    // A bake that left no image is tried again the next time the text is drawn, even if the key is
    // unchanged.
    if (cached.key != key || !cached.baked.image) {
        cached.key = key;
        text_.Bake(layout, paint, cached.baked);
    }
    if (!cached.baked.image) {
        return;
    }
    const PixelImage& image = *cached.baked.image;
    const float w = float(image.width), h = float(image.height);
    const float ox = float(cached.baked.originX), oy = float(cached.baked.originY);
    Vertex quad[4];
    // True without rotation or skew and with the usual orientation: x to the right, y flipped
    // once.
    const bool axisAligned =
        std::fabs(toScreen.b) < 1e-5f && std::fabs(toScreen.c) < 1e-5f && toScreen.a > 0 && toScreen.d < 0;
    if (axisAligned) {
        // One raster pixel per screen pixel: snapped, so the text stays sharp.
        const Vector2 boxTopLeft = toScreen.MultiplyPoint({rect.x, rect.y + rect.height});
        const float x0 = std::round(boxTopLeft.x + ox), y0 = std::round(boxTopLeft.y + oy);
        quad[0].position = {x0, y0 + h};
        quad[1].position = {x0, y0};
        quad[2].position = {x0 + w, y0};
        quad[3].position = {x0 + w, y0 + h};
    } else {
        // Turned text cannot be snapped to pixels. Its image is measured back into canvas units
        // and sent through the matrix: at scale 2 an image 80 pixels wide spans 40 units.
        const float inverse = 1.0f / scale;
        const float lx0 = rect.x + ox * inverse, ly1 = rect.y + rect.height - oy * inverse;
        const float lx1 = lx0 + w * inverse, ly0 = ly1 - h * inverse;
        quad[0].position = toScreen.MultiplyPoint({lx0, ly0});
        quad[1].position = toScreen.MultiplyPoint({lx0, ly1});
        quad[2].position = toScreen.MultiplyPoint({lx1, ly1});
        quad[3].position = toScreen.MultiplyPoint({lx1, ly0});
    }
    quad[0].uv = {0, 1}, quad[1].uv = {0, 0}, quad[2].uv = {1, 0}, quad[3].uv = {1, 1};
    // The colours are already in the image, so the vertices stay white and carry just the alpha.
    const Color tint{1, 1, 1, baseColor.a * alpha};
    for (Vertex& v : quad) {
        v.color = tint;
    }
    renderer_.DrawTriangles(&image, quad, kQuadIndices, text.Effects);
    ++stats_.texts;
}

}  // namespace tw
