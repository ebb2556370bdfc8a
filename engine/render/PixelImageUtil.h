#pragma once
// Helpers around PixelImage for the drawing code: process-unique versions (renderers
// cache textures by image address and version, so a new image that happens to reuse
// a freed image's address must never look like the old one), and small generated
// images (the placeholder checker, particle shapes).

#include <cstdint>
#include <memory>

#include "engine/render/Sprite.h"

namespace tw {

// A version no other image in this process has had. Give it to every image you make
// and every time you change its pixels.
std::uint64_t NewPixelImageVersion();

// A fresh image of the size, every pixel `rgba` (0xRRGGBBAA), with a unique version.
std::shared_ptr<PixelImage> MakePixelImage(int width, int height, std::uint32_t rgba = 0);

// A sprite showing all of `image`, `width` x `height` reference pixels.
SpriteRef MakeSprite(std::shared_ptr<const PixelImage> image, float width, float height,
                     std::string path = {});

constexpr std::uint32_t PackRgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | a;
}
std::uint32_t PackColor(const Color& color);

}  // namespace tw
