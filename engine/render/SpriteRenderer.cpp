/*
 * Draws a sprite as one textured quad and reports its bounds in world space. Both start from the
 * same pivot-relative corners and transform them by the object's matrix; drawing also goes on to
 * output pixels.
 */
#include "engine/render/SpriteRenderer.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/ImageMesh.h"

namespace tw {
namespace {
// Corners in local units: bottom-left, top-left, top-right, bottom-right.
std::array<Vector2, 4> LocalCorners(const tw::Sprite& sprite) {
    const Vector2 size = sprite.SizeInUnits();
    // The pivot is a fraction of the size and lands on the local origin: a 2 by 1 sprite with
    // pivot (0.5, 0) spans x -1 to 1 and y 0 to 1.
    const Vector2 min{-sprite.Pivot.x * size.x, -sprite.Pivot.y * size.y};
    return {
        {{min.x, min.y}, {min.x, min.y + size.y}, {min.x + size.x, min.y + size.y}, {min.x + size.x, min.y}}};
}
}  // namespace

Rect SpriteRenderer::WorldBounds() const {
    if (!Sprite) {
        return {};
    }
    const Matrix2D& m = GetTransform().LocalToWorld();
    // Starts inverted so the first corner sets both ends. All four corners are needed because
    // rotation can make any of them the extreme.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vector2 corner : LocalCorners(*Sprite)) {
        const Vector2 p = m.MultiplyPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SpriteRenderer::Draw(WorldDrawContext& context) {
    if (!Sprite || !Sprite->Image || Color.a <= 0) {
        return;
    }
    const PixelImage& image = *Sprite->Image;
    const Rect& t = Sprite->TextureRect;
    float u0 = t.x / float(image.width), u1 = (t.x + t.width) / float(image.width);
    float v0 = t.y / float(image.height), v1 = (t.y + t.height) / float(image.height);  // v0: top
    if (FlipX) {
        std::swap(u0, u1);
    }
    if (FlipY) {
        std::swap(v0, v1);
    }
    const Matrix2D m = context.screenFromWorld * GetTransform().LocalToWorld();
    const std::array<Vector2, 4> corners = LocalCorners(*Sprite);
    // Follows the corner order of LocalCorners. Local y points up while image rows run down, so
    // the bottom corners take v1.
    const std::array<Vector2, 4> uvs{{{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}}};
    std::array<Vertex, 4> vertices;
    for (std::size_t i = 0; i < 4; ++i) {
        vertices[i] = {m.MultiplyPoint(corners[i]), uvs[i], Color};
    }
    context.renderer.DrawTriangles(&image, vertices, FlipX || FlipY ? kQuadIndicesNoBlit : kQuadIndices,
                                   Effects);
}

}  // namespace tw
