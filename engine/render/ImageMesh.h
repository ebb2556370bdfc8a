#pragma once
// The triangles of a UI image in its rect (local canvas pixels, y up): simple (with
// preserve-aspect), 9-sliced by the sprite's border, or filled horizontally,
// vertically or radially by the fill amount. UVs address the sprite's area of its
// texture (0..1 across the texture, v down).

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace tw {

// The two triangles of a quad whose vertices run bottom-left, top-left, top-right,
// bottom-right. Split along the top-left to bottom-right diagonal, the split SDL's
// software renderer recognises as an axis-aligned rectangle and blits directly,
// several times faster than rasterising the triangles.
inline constexpr int kQuadIndices[6] = {0, 1, 3, 1, 2, 3};
// The other diagonal: never taken for a rectangle (mirrored texture coordinates must
// go through the triangle path).
inline constexpr int kQuadIndicesNoBlit[6] = {0, 1, 2, 0, 2, 3};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color);
};

// Appends the image's triangles; `color` is the final vertex colour.
void BuildImageMesh(const Image& image, const Rect& rect, const Color& color, Mesh& out);

// The building blocks, exposed for tests and other drawers. uvMin is the uv of the
// rect's lower-left corner, uvMax of its upper-right.
void BuildSimple(const Rect& rect, Vector2 uvMin, Vector2 uvMax, const Color& color, Mesh& out);
void BuildSliced(const Rect& rect, const Sprite& sprite, Vector2 uvMin, Vector2 uvMax, const Color& color,
                 Mesh& out);
void BuildFilled(const Rect& rect, enum Image::FillMethod method, int origin, float amount, bool clockwise,
                 Vector2 uvMin, Vector2 uvMax, const Color& color, Mesh& out);

}  // namespace tw
