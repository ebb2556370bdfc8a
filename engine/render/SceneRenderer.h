#pragma once
// Draws a frame of the scene: clears to the main camera's background colour, draws
// the world drawables (sprites, particles) through the main camera and the enabled
// canvases in sorting order, interleaved: a canvas of order N comes after the world
// drawables of order <= N. A canvas draws its elements in hierarchy order (parents
// before children, siblings in order), skipping inactive objects, with canvas-group
// alpha and nested rect-mask clipping.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/ImageMesh.h"
#include "engine/render/TextEngine.h"

namespace tw {

class Camera;
class Canvas;
class Image;
class Renderer;
class Text;
class Transform;

// World units to output pixels (origin top-left, y down) for a camera.
Matrix2D ScreenFromWorld(const Camera& camera, Vector2Int outputSize);

class SceneRenderer {
public:
    SceneRenderer(Renderer& renderer, TextEngine& text) : renderer_(renderer), text_(text) {}

    // BeginFrame, everything, EndFrame.
    void RenderFrame();

    struct Stats {
        int worldDrawables = 0;
        int images = 0;
        int texts = 0;
    };
    const Stats& LastFrameStats() const { return stats_; }

private:
    void DrawCanvas(Canvas& canvas);
    void DrawSubtree(Transform& transform, float alpha, const Matrix2D& screenFromWorld, bool isCanvasRoot);
    void DrawImage(Image& image, const Matrix2D& toScreen, float alpha);
    void DrawText(Text& text, const Matrix2D& toScreen, float alpha);
    void ForgetUnusedTexts();

    // Each text element's painted image, kept while the element is drawn.
    struct CachedText {
        std::string key;
        BakedText baked;
        std::int64_t lastFrame = 0;
    };

    Renderer& renderer_;
    TextEngine& text_;
    Mesh mesh_;
    std::unordered_map<std::uint64_t, CachedText> texts_;
    std::string keyScratch_;
    std::int64_t frame_ = 0;
    Stats stats_;
};

}  // namespace tw
