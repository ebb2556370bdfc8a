/*
 * Draws a string as one textured quad whose image is kept between frames. Draw derives the raster
 * size from the combined transform, builds a key from what affects the image, and lays out and
 * bakes again only when that key differs. Position and alpha stay out of the key, so moving or
 * fading reuses the image. The quad is always upright, whatever the object's rotation.
 */
#include "engine/render/WorldText.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/ImageMesh.h"
#include "engine/render/Renderer.h"

namespace tw {

void WorldText::Draw(WorldDrawContext& context) {
    if (Content.empty() || Color.a <= 0.001f || !context.text) {
        return;
    }
    const Matrix2D toScreen = context.screenFromWorld * GetTransform().LocalToWorld();
    const float pixelsPerUnit = std::sqrt(toScreen.a * toScreen.a + toScreen.b * toScreen.b);
    // A FontSize of 0.5 at 100 pixels per unit gives 50.
    const int pixelSize = int(std::lround(FontSize * pixelsPerUnit));
    if (pixelSize < 1) {
        return;
    }
    TextStyle style;
    style.PixelSize = pixelSize;
    style.Bold = Bold;
    style.Wrap = false;
    style.RichText = false;
    TextPaint paint;
    paint.color = Color.WithAlpha(1);  // alpha is applied when drawing, so fades cost no repaint
    paint.bold = Bold;
    if (Outline && OutlineWidth > 0) {
        // A thin outline stays visible when zoomed out: 0.04 units at 10 pixels per unit rounds to
        // 0 and is raised to 1.
        paint.outlineRadius = std::max(1, int(std::lround(OutlineWidth * pixelsPerUnit)));
        paint.outlineColor = OutlineColor;
    }
    std::string key;
    style.AppendKey(key);
    for (const float part : {paint.color.r, paint.color.g, paint.color.b, paint.outlineColor.r, paint.outlineColor.g,
                             paint.outlineColor.b, paint.outlineColor.a}) {
        AppendKeyBytes(key, part);
    }
    AppendKeyBytes(key, paint.outlineRadius);
    // The text goes last, after the style and paint values, so its varying length cannot shift
    // them.
    key.append(Content);
    if (key != key_ || !baked_.image) {
        key_ = std::move(key);
        context.text->Bake(context.text->Layout(Content, style), paint, baked_);
    }
    if (!baked_.image) {
        return;
    }
    // The layout box is empty and centred on the object: the baked image's origin is
    // measured from that point. Whole output pixels keep the glyphs sharp.
    const PixelImage& image = *baked_.image;
    const Vector2 centre = toScreen.MultiplyPoint({0, 0});
    const float x0 = std::round(centre.x + float(baked_.originX));
    const float y0 = std::round(centre.y + float(baked_.originY));
    const float w = float(image.width), h = float(image.height);
    const tw::Color tint{1, 1, 1, Color.a};
    // Output y points down, so y0 is the top edge and takes v 0, the image's first row.
    const Vertex quad[4] = {{{x0, y0 + h}, {0, 1}, tint},
                            {{x0, y0}, {0, 0}, tint},
                            {{x0 + w, y0}, {1, 0}, tint},
                            {{x0 + w, y0 + h}, {1, 1}, tint}};
    context.renderer.DrawTriangles(&image, quad, kQuadIndices);
}

}  // namespace tw
