#pragma once
// Resources by path without extension ("UIAssets/Sprites/Cars/car_01", "Datas/Planes",
// "Audio/BtnClick"), looked up in the running application's asset folders: the
// shipped assets first, then what the build generated. Without an application the
// build's default folders are used.
//
// A path that does not resolve is an empty result and one warning line naming the
// path; a sprite comes back as a shared, clearly visible placeholder (a magenta and
// black checker) so the gap shows on screen instead of crashing. Paths are relative:
// an absolute path or a ".." step is rejected, so nothing outside the asset folders
// can be reached by a path the game builds from data.
//
// Main thread only.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace tw {

class Resources {
public:
    // Tries .json, .txt, then the path as given.
    static std::optional<std::string> LoadText(std::string_view path);
    // Tries .png, .svg, .jpg. Cached by path: the same path yields the same sprite.
    // Never null: a missing or broken image yields Placeholder().
    static SpriteRef LoadSprite(std::string_view path);
    // The same sprite with an SVG rasterised at its own size times `rasterScale` instead
    // of the quality scale: a picture far larger than the screen (a road tile 51 units
    // tall) is decoded only as finely as the screen shows it. The sprite keeps its
    // reference size. Cached by path and scale; a bitmap loads as it is.
    static SpriteRef LoadSprite(std::string_view path, float rasterScale);
    // The first existing file among path + each extension (in the order given), in
    // each asset folder in turn. Logs once and returns nothing when there is none.
    static std::optional<std::filesystem::path> ResolveFile(
        std::string_view path, std::initializer_list<std::string_view> extensions);
    // Whether a text, an image or a sound exists under this path (no log line).
    static bool Exists(std::string_view path);

    // Relative, non-empty, no "..", no backslash or drive tricks.
    static bool IsValidPath(std::string_view path);
    static const SpriteRef& Placeholder();

    // SVG art is rasterised at its own size times this factor, so a window larger
    // than the reference resolution still shows crisp sprites. Sprites keep their
    // reference size; only their texture has more pixels. Changing it clears the cache.
    static void SetQualityScale(float scale);
    static float QualityScale();

    // The folders searched, in order.
    static std::vector<std::filesystem::path> Roots();
    static void ClearCache();

    // Decodes an image file (PNG, JPEG, SVG...) to RGBA. SVG is rasterised at its own
    // size times `svgScale`. Null when the file cannot be read or decoded.
    static std::shared_ptr<PixelImage> DecodeImageFile(const std::filesystem::path& file, float svgScale = 1);
    // Writes RGBA pixels as a PNG file (screenshots, tools, test fixtures).
    static bool SavePng(const PixelImage& image, const std::filesystem::path& file);
};

}  // namespace tw
