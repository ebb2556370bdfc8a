#pragma once
// Images as the engine holds them: decoded RGBA pixels (PixelImage) and sprites that
// show an image at a size in pixels of the reference resolution, with a pivot and an
// optional 9-slice border. Resources hands out shared, immutable sprites.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

// Pixels in RGBA order, one std::uint32_t per pixel as 0xRRGGBBAA, rows top to bottom.
// `version` changes when the pixels change (a growing glyph atlas), so renderers know
// to upload the texture again.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint64_t version = 1;
};

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // pixels, for sliced drawing
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
public:
    std::string Path;  // resource path without extension
    float Width = 0;   // pixels at the reference resolution
    float Height = 0;
    float PixelsPerUnit = 100;  // world units: 1 unit = 100 reference pixels
    Vector2 Pivot{0.5f, 0.5f};
    SpriteBorder Border;
    std::shared_ptr<const PixelImage> Image;  // may be shared by several sprites
    Rect TextureRect;                         // the sprite's area of Image, in pixels (y down)
    bool IsPlaceholder = false;               // shown for a path that did not resolve

    Vector2 SizeInUnits() const { return {Width / PixelsPerUnit, Height / PixelsPerUnit}; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace tw
