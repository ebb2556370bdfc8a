/*
 * Turns slash-separated resource paths into files under the asset folders and loads them as text,
 * images or sprites. Lookups by resource path go through FindFile, which checks the path and then
 * tries each root with a list of extensions. LoadSprite adds a process-wide cache on top: it first
 * drops entries made for other roots, then looks up the key, and only on a miss decodes the file
 * into packed RGBA pixels. A sprite that cannot be found or decoded becomes a shared checkerboard
 * placeholder, so callers get something to draw. SVG files are rasterised at a chosen scale, while
 * the sprite's size stays in unscaled units.
 */
#include "engine/resources/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/PixelImageUtil.h"

namespace tw {
namespace {

// The empty entry lets a caller give the full file name: "a.json" is tried as "a.json.json", then
// "a.json.txt", then as it stands.
constexpr std::array<std::string_view, 3> kTextExtensions{".json", ".txt", ""};
constexpr std::array<std::string_view, 3> kImageExtensions{".png", ".svg", ".jpg"};
constexpr std::array<std::string_view, 3> kSoundExtensions{".wav", ".ogg", ".mp3"};

struct Cache {
    std::unordered_map<std::string, SpriteRef> sprites;
    // Empty at first, so the first sprite load records the roots.
    std::vector<std::filesystem::path> roots;  // the folders the cached sprites came from
    // Raster scale for SVG sprites loaded without a scale of their own; it survives clearing the
    // sprites.
    float qualityScale = 1;
};
Cache& State() {
    static Cache cache;
    return cache;
}

// Sprites are cached per set of asset folders: a test that builds an application over
// other folders must not see sprites of the previous one.
void DropCacheIfRootsChanged(const std::vector<std::filesystem::path>& roots) {
    Cache& cache = State();
    if (cache.roots != roots) {
        cache.sprites.clear();
        cache.roots = roots;
    }
}

// Roots form the outer loop, so an earlier folder wins whatever the extension: an .svg in the
// first root beats a .png in the second. Within one root the extension order decides.
template <class Extensions>
std::optional<std::filesystem::path> FindFile(std::string_view path, const Extensions& extensions) {
    if (!Resources::IsValidPath(path)) {
        return std::nullopt;
    }
    std::error_code error;
    for (const std::filesystem::path& root : Resources::Roots()) {
        // An empty root would make the lookup relative to the working directory.
        if (root.empty()) {
            continue;
        }
        for (std::string_view extension : extensions) {
            std::filesystem::path file =
                root / std::filesystem::path(std::string(path) + std::string(extension));
            // The error_code overload keeps an unreadable folder from throwing; it simply counts
            // as no match.
            if (std::filesystem::is_regular_file(file, error)) {
                return file;
            }
        }
    }
    return std::nullopt;
}

void WarnMissing(std::string_view kind, std::string_view path) {
    if (!Resources::IsValidPath(path)) {
        Log::WarnOnce(
            "resource-invalid:" + std::string(path),
            fmt::format("resource path rejected (absolute or leaving the asset folders): '{}'", path));
        return;
    }
    // The key holds the path but not the kind, so a missing text and a missing sprite of the same
    // path share one key.
    Log::WarnOnce("resource-missing:" + std::string(path),
                  fmt::format("missing {} resource '{}' (looked in the asset folders)", kind, path));
}

// The caller keeps ownership of `surface`; only the converted copy is freed here. Returns null if
// the conversion fails.
std::shared_ptr<PixelImage> SurfaceToImage(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA8888, 0);
    if (!rgba) {
        return nullptr;
    }
    auto image = MakePixelImage(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because a surface's pitch may be larger than width * 4, while
    // the image has no gaps between rows.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch);
        std::copy(row, row + rgba->w, image->pixels.begin() + std::ptrdiff_t(y) * rgba->w);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// The caller frees the returned surface. Scaling needs the natural size first, so any scale other
// than 1 opens and rasterises the file twice.
SDL_Surface* LoadSvgSurface(const std::filesystem::path& file, float scale) {
    auto load = [&](int width, int height) -> SDL_Surface* {
        SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
        if (!source) {
            return nullptr;
        }
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
        SDL_RWclose(source);
        return surface;
    };
    SDL_Surface* natural = load(0, 0);  // the SVG's own width and height
    if (!natural || std::fabs(scale - 1.0f) < 1e-3f) {
        return natural;
    }
    // A size of 0 asks SDL_image to choose it, so tiny results are raised to 1: 8 pixels at scale
    // 0.05 give 0.4, which rounds to 0.
    const int width = std::max(1, int(std::lround(float(natural->w) * scale)));
    const int height = std::max(1, int(std::lround(float(natural->h) * scale)));
    SDL_FreeSurface(natural);
    return load(width, height);
}

std::shared_ptr<PixelImage> MakeCheckerImage() {
    constexpr int size = 64, cell = 16;
    auto image = MakePixelImage(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            // Pixels are packed with red in the top byte and alpha in the lowest, so both colours
            // are opaque.
            image->pixels[std::size_t(y * size + x)] = magenta ? 0xFF00FFFFu : 0x000000FFu;
        }
    }
    return image;
}

}  // namespace

// Appending an absolute path to a root would replace the root, hence the ban on a leading slash.
// Backslashes and colons are refused on every platform.
bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // Compares whole segments, so "a/../b" fails but "a..b" passes. The `<=` admits the empty
    // segment after a trailing slash, and the loop ends because `start` moves past the last `end`.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::vector<std::filesystem::path> Resources::Roots() {
    if (Application::HasCurrent()) {
        const ApplicationConfig& config = Application::Current().Config();
        return {config.assetsDir, config.generatedAssetsDir};
    }
    return {TIDEWELL_DEFAULT_ASSETS_DIR, TIDEWELL_GENERATED_ASSETS_DIR};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = FindFile(path, kTextExtensions);
    if (!file) {
        WarnMissing("text", path);
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not `text`: inserting an empty file sets the fail bit on `text`
    // only, so an empty file still loads as an empty string.
    if (!in) {
        Log::WarnOnce("resource-unreadable:" + file->string(),
                      fmt::format("cannot read '{}'", file->string()));
        return std::nullopt;
    }
    return std::move(text).str();
}

std::optional<std::filesystem::path> Resources::ResolveFile(
    std::string_view path, std::initializer_list<std::string_view> extensions) {
    auto file = FindFile(path, extensions);
    if (!file) {
        WarnMissing("file", path);
    }
    return file;
}

bool Resources::Exists(std::string_view path) {
    return FindFile(path, kTextExtensions) || FindFile(path, kImageExtensions) ||
           FindFile(path, kSoundExtensions);
}

std::shared_ptr<PixelImage> Resources::DecodeImageFile(const std::filesystem::path& file, float svgScale) {
    const bool svg = file.extension() == ".svg";
    SDL_Surface* surface = svg ? LoadSvgSurface(file, svgScale) : IMG_Load(file.c_str());
    if (!surface) {
        return nullptr;
    }
    auto image = SurfaceToImage(surface);
    SDL_FreeSurface(surface);
    return image;
}

bool Resources::SavePng(const PixelImage& image, const std::filesystem::path& file) {
    // The surface reads width * height pixels straight from the vector, so a shorter vector must
    // be refused first.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < std::size_t(image.width) * std::size_t(image.height)) {
        return false;
    }
    // The surface borrows the pixels; RGBA8888 is exactly PixelImage's packing.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!surface) {
        return false;
    }
    const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        Log::Error("cannot write '{}': {}", file.string(), IMG_GetError());
    }
    return saved;
}

SpriteRef Resources::LoadSprite(std::string_view path) {
    return LoadSprite(path, 0);
}

SpriteRef Resources::LoadSprite(std::string_view path, float rasterScale) {
    DropCacheIfRootsChanged(Roots());
    Cache& cache = State();
    const bool ownScale = rasterScale > 0;
    const std::string key(path);
    // A scale of its own gets a separate entry, so one path can be cached at several resolutions;
    // the plain path is the key for the quality scale.
    const std::string cacheKey = ownScale ? fmt::format("{}@{}", key, rasterScale) : key;
    if (auto found = cache.sprites.find(cacheKey); found != cache.sprites.end()) {
        return found->second;
    }
    SpriteRef sprite = Placeholder();
    if (const auto file = FindFile(path, kImageExtensions)) {
        const bool svg = file->extension() == ".svg";
        const float scale = svg ? (ownScale ? std::clamp(rasterScale, 0.05f, 4.0f) : cache.qualityScale) : 1.0f;
        if (auto image = DecodeImageFile(*file, scale)) {
            // Dividing by the scale restores the logical size: a 100-wide SVG at scale 1.5 is
            // rasterised 150 wide and still reports 100. Other formats use scale 1.
            const float width = float(image->width) / scale, height = float(image->height) / scale;
            sprite = MakeSprite(std::move(image), std::round(width), std::round(height), key);
        } else {
            Log::WarnOnce("resource-broken:" + key,
                          fmt::format("cannot decode image '{}': {}", file->string(), IMG_GetError()));
        }
    } else {
        WarnMissing("sprite", path);
    }
    // Placeholders are cached too, so a failed path is not searched again until the cache is
    // cleared.
    cache.sprites.emplace(cacheKey, sprite);
    return sprite;
}

const SpriteRef& Resources::Placeholder() {
    static const SpriteRef placeholder = [] {
        auto sprite = std::make_shared<Sprite>();
        auto image = MakeCheckerImage();
        sprite->Path = "<missing>";
        sprite->Width = float(image->width);
        sprite->Height = float(image->height);
        sprite->TextureRect = {0, 0, float(image->width), float(image->height)};
        sprite->Image = std::move(image);
        sprite->IsPlaceholder = true;
        return SpriteRef(std::move(sprite));
    }();
    return placeholder;
}

void Resources::SetQualityScale(float scale) {
    scale = std::clamp(scale, 0.25f, 4.0f);
    if (scale != State().qualityScale) {
        State().qualityScale = scale;
        // The scale is not part of the plain keys, so old entries would otherwise be returned at
        // the former resolution. References callers already hold are not replaced.
        State().sprites.clear();
    }
}

float Resources::QualityScale() {
    return State().qualityScale;
}

void Resources::ClearCache() {
    State().sprites.clear();
}

}  // namespace tw
