/*
 * Creates images that carry a version of their own, wraps images as sprites, and packs float
 * colours into 32-bit pixels.
 */
#include "engine/render/PixelImageUtil.h"

#include <atomic>

namespace tw {

std::uint64_t NewPixelImageVersion() {
    // Starts high so hand-made images (version 1, 2, ...) never collide with ours.
    static std::atomic<std::uint64_t> next{std::uint64_t(1) << 32};
    // The atomic increment gives two threads different versions.
    return next++;
}

std::shared_ptr<PixelImage> MakePixelImage(int width, int height, std::uint32_t rgba) {
    auto image = std::make_shared<PixelImage>();
    image->width = width;
    image->height = height;
    image->pixels.assign(std::size_t(width) * std::size_t(height), rgba);
    image->version = NewPixelImageVersion();
    return image;
}

SpriteRef MakeSprite(std::shared_ptr<const PixelImage> image, float width, float height, std::string path) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Path = std::move(path);
    sprite->Width = width;
    sprite->Height = height;
    sprite->TextureRect = {0, 0, float(image->width), float(image->height)};
    // Moved last, because the line above still reads the image's size.
    sprite->Image = std::move(image);
    return sprite;
}

std::uint32_t PackColor(const Color& color) {
    // Clamped first, since converting a float too large for a byte is undefined; adding 0.5
    // rounds, so 0.5 becomes 128.
    auto channel = [](float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return PackRgba(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

}  // namespace tw
