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

Matrix2D ScreenFromWorld(const Camera& camera, Vector2Int outputSize) {
    const Vector3 eye = camera.GetTransform().Position();
    const float ppu = float(outputSize.y) / (camera.OrthographicSize * 2.0f);
    return {
        ppu, 0, 0, -ppu, float(outputSize.x) * 0.5f - eye.x * ppu, float(outputSize.y) * 0.5f + eye.y * ppu};
}

void SceneRenderer::RenderFrame() {
    stats_ = {};
    text_.BeginFrame();
    Canvas::UpdateAllLayouts();
    const Camera* main = Camera::Main();
    renderer_.BeginFrame(main ? main->BackgroundColor : Color::Black());

    const std::vector<WorldDrawable*> drawables = WorldDrawable::AllSorted();
    WorldDrawContext context{renderer_, main ? ScreenFromWorld(*main, renderer_.OutputSize()) : Matrix2D{}};
    std::size_t next = 0;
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
    DrawSubtree(canvas.GetTransform(), 1.0f, screenFromWorld, true);
}

void SceneRenderer::DrawSubtree(Transform& transform, float alpha, const Matrix2D& screenFromWorld,
                                bool isCanvasRoot) {
    GameObject& object = transform.GetGameObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (!isCanvasRoot) {
        if (const Canvas* nested = object.GetComponent<Canvas>(); nested && nested->IsActiveAndEnabled()) {
            return;
        }
    }
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->Enabled()) {
            alpha = group->IgnoreParentGroups ? group->Alpha : alpha * group->Alpha;
        }
    }
    const Matrix2D toScreen = screenFromWorld * transform.LocalToWorld();
    const RectMask2D* mask = EnabledComponent<RectMask2D>(object);
    if (mask) {
        if (const auto* rect = object.GetComponent<RectTransform>()) {
            renderer_.PushClipRect(ScreenBounds(rect->GetRect(), toScreen));
        } else {
            mask = nullptr;
        }
    }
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
    Color color = image.Color;
    color.a *= alpha;
    if (color.a <= 0.001f) {
        return;
    }
    mesh_.Clear();
    BuildImageMesh(image, image.Rect().GetRect(), color, mesh_);
    if (mesh_.vertices.empty()) {
        return;
    }
    TransformMesh(mesh_, toScreen);
    const PixelImage* texture = image.Sprite && image.Sprite->Image ? image.Sprite->Image.get() : nullptr;
    renderer_.DrawTriangles(texture, mesh_.vertices, mesh_.indices, image.Effects);
    ++stats_.images;
}

void SceneRenderer::DrawText(Text& text, const Matrix2D& toScreen, float alpha) {
    if (text.Content.empty() || text.Color.a * alpha <= 0.001f) {
        return;
    }
    const float scale =
        std::sqrt(toScreen.a * toScreen.a + toScreen.b * toScreen.b);  // screen px per canvas px
    if (scale <= 1e-4f) {
        return;
    }
    const Rect rect = text.Rect().GetRect();
    TextStyle style;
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

    const bool axisAligned = std::fabs(toScreen.b) < 1e-5f && std::fabs(toScreen.c) < 1e-5f;
    const Vector2 boxTopLeft = toScreen.MultiplyPoint({rect.x, rect.y + rect.height});
    const float inverse = 1.0f / scale;
    const Color base{text.Color.r, text.Color.g, text.Color.b, text.Color.a * alpha};
    Mesh tofu;

    // Passes: shadow, outline copies, then the text itself (raster-pixel offsets).
    struct Pass {
        Vector2 offset;
        std::optional<Color> color;
    };
    std::vector<Pass> passes;
    if (text.Shadow) {
        passes.push_back({{text.ShadowOffset.x * scale, -text.ShadowOffset.y * scale}, text.ShadowColor});
    }
    if (text.Outline && text.OutlineWidth > 0) {
        const float d = text.OutlineWidth * scale;
        for (int k = 0; k < 8; ++k) {
            const float angle = float(k) * Pi / 4;
            passes.push_back(
                {{std::round(std::cos(angle) * d), std::round(std::sin(angle) * d)}, text.OutlineColor});
        }
    }
    passes.push_back({{0, 0}, std::nullopt});

    for (Mesh& page : pageMeshes_) {
        page.Clear();
    }
    for (const Pass& pass : passes) {
        for (const PlacedGlyph& placed : layout.glyphs) {
            Glyph& glyph = *placed.glyph;
            text_.EnsureRasterised(glyph, layout.PixelSize, text.Bold, placed.codepoint);
            if (glyph.Width <= 0 || (!glyph.Tofu && glyph.Page < 0)) {
                continue;
            }
            Color color = pass.color ? *pass.color : placed.color.value_or(base);
            color.a *= pass.color || placed.color ? base.a : 1.0f;
            const float x0 = placed.x + float(glyph.OffsetX) + pass.offset.x;
            const float y0 = placed.y + float(glyph.OffsetY) + pass.offset.y;
            Vertex quad[4];
            if (axisAligned) {
                // One raster pixel per screen pixel: snap so glyphs stay sharp.
                const float sx = std::round(boxTopLeft.x + x0), sy = std::round(boxTopLeft.y + y0);
                const float sw = float(glyph.Width), sh = float(glyph.Height);
                quad[0].position = {sx, sy + sh};
                quad[1].position = {sx, sy};
                quad[2].position = {sx + sw, sy};
                quad[3].position = {sx + sw, sy + sh};
            } else {
                const float lx0 = rect.x + x0 * inverse, ly1 = rect.y + rect.height - y0 * inverse;
                const float lx1 = lx0 + float(glyph.Width) * inverse,
                            ly0 = ly1 - float(glyph.Height) * inverse;
                quad[0].position = toScreen.MultiplyPoint({lx0, ly0});
                quad[1].position = toScreen.MultiplyPoint({lx0, ly1});
                quad[2].position = toScreen.MultiplyPoint({lx1, ly1});
                quad[3].position = toScreen.MultiplyPoint({lx1, ly0});
            }
            Mesh* target = &tofu;
            if (!glyph.Tofu) {
                if (pageMeshes_.size() <= std::size_t(glyph.Page)) {
                    pageMeshes_.resize(std::size_t(glyph.Page) + 1);
                }
                target = &pageMeshes_[std::size_t(glyph.Page)];
                const PixelImage* atlas = text_.AtlasPage(glyph.Page);
                if (!atlas) {
                    continue;
                }
                const float u0 = float(glyph.AtlasX) / float(atlas->width);
                const float v0 = float(glyph.AtlasY) / float(atlas->height);
                const float u1 = float(glyph.AtlasX + glyph.Width) / float(atlas->width);
                const float v1 = float(glyph.AtlasY + glyph.Height) / float(atlas->height);
                quad[0].uv = {u0, v1}, quad[1].uv = {u0, v0}, quad[2].uv = {u1, v0}, quad[3].uv = {u1, v1};
            } else {
                color.a *= 0.6f;
            }
            const int first = int(target->vertices.size());
            for (Vertex& v : quad) {
                v.color = color;
                target->vertices.push_back(v);
            }
            target->indices.insert(target->indices.end(),
                                   {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    for (std::size_t page = 0; page < pageMeshes_.size(); ++page) {
        if (!pageMeshes_[page].vertices.empty()) {
            renderer_.DrawTriangles(text_.AtlasPage(int(page)), pageMeshes_[page].vertices,
                                    pageMeshes_[page].indices, text.Effects);
        }
    }
    if (!tofu.vertices.empty()) {
        renderer_.DrawTriangles(nullptr, tofu.vertices, tofu.indices, text.Effects);
    }
    ++stats_.texts;
}

}  // namespace tw
