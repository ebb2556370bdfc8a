#pragma once
// The drawing interface the front ends implement (SDL's renderer in the window, SDL's
// software renderer for headless screenshots). Everything is drawn as textured,
// vertex-coloured triangles in output pixels (origin top-left, y down), which covers
// sprites, sliced and filled images, glyph quads and particles alike.

#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace tw {

struct Vertex {
    Vector2 position;  // output pixels
    Vector2 uv;        // 0..1 across the texture
    Color color{1, 1, 1, 1};
};

// Whole-draw colour effects that need pixel work beyond a colour multiply.
enum class TintMode : std::uint8_t {
    None,
    Grey,   // desaturated, for greyed-out items
    Black,  // silhouette (locked cars)
    White,  // flash
};

struct DrawEffects {
    float HueShift = 0;  // 0..1 of a full turn around the colour wheel ("_Hue")
    TintMode Tint = TintMode::None;
    bool Additive = false;  // glows and sparks
    bool operator==(const DrawEffects&) const = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual Vector2Int OutputSize() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    // `texture` null draws untextured (vertex colours only).
    virtual void DrawTriangles(const PixelImage* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices, const DrawEffects& effects = {}) = 0;
    // Clip rectangles nest (each is intersected with the one outside it).
    virtual void PushClipRect(const Rect& outputPixels) = 0;
    virtual void PopClipRect() = 0;
    virtual void EndFrame() = 0;
};

}  // namespace tw
