#pragma once
// The Renderer on SDL's 2D renderer: the window's (accelerated where available) and
// the software one that draws headless screenshots into a surface. Triangles go
// through SDL_RenderGeometry. SDL has no shaders, so the hue shift and the grey,
// black and white tints are applied to the pixels once and kept as a texture variant
// per image, version and effect; additive drawing is SDL's additive blend mode.
//
// On the software renderer an upright sprite (a single quad with straight edges and one
// colour, mirrored or not) is a plain pixel copy instead: scaling is done once into a
// texture of the size it shows at (SDL's own linear filter, kept while it is used), so
// each frame only blends pixels one to one, and a picture without a translucent pixel
// is copied without blending at all. That is what keeps a screen of a few hundred
// sprites, many drawn smaller than their pictures, cheap without a GPU. Given the surface
// the software renderer draws into, those copies are blended straight into it (SDL's
// blend rules, without its per-draw setup and its slow path for tinted pixels).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace tw {

class SdlRenderer final : public Renderer {
public:
    // `renderer` is borrowed; it must outlive this object.
    // `target`: the surface a software `renderer` draws into (optional, borrowed too).
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Vector2Int OutputSize() const override;
    void BeginFrame(Color clear) override;
    void DrawTriangles(const PixelImage* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, const DrawEffects& effects = {}) override;
    void PushClipRect(const Rect& outputPixels) override;
    void PopClipRect() override;
    // Finishes the frame's drawing (does not present: the window front end does) and
    // lets textures go that were not used for a while.
    void EndFrame() override;

    std::size_t CachedTextureCount() const { return textures_.size() + sized_.size(); }
    std::int64_t DrawCallCount() const { return drawCalls_; }
    // Draws so far this frame that were pixel copies rather than triangles.
    std::int64_t CopyCallCount() const { return copyCalls_; }

private:
    struct Key {
        const PixelImage* image;
        int hueStep;  // hue shift in 1/360 turns, 0 none
        TintMode tint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::int64_t lastUsedFrame = 0;
        bool opaque = false;  // no pixel below full alpha
        std::vector<std::uint32_t> pixels;  // ARGB rows, kept to blend straight into the target
    };
    struct ClipRect {
        int x, y, w, h;
    };
    // An upright quad as a copy: the texels it shows and the output pixels it covers.
    struct UprightQuad {
        int srcX, srcY, srcW, srcH;
        int dstX, dstY, dstW, dstH;
        bool flipX, flipY;
        Color color;
    };
    // A picture scaled (and mirrored) to the size it is drawn at.
    struct SizedKey {
        Key base;
        int srcX, srcY, srcW, srcH, width, height;
        bool flipX, flipY;
        bool operator==(const SizedKey&) const = default;
    };
    struct SizedKeyHash {
        std::size_t operator()(const SizedKey& key) const;
    };

    SDL_Texture* TextureFor(const PixelImage& image, const DrawEffects& effects);
    Entry* EntryFor(const PixelImage& image, const DrawEffects& effects);
    Entry* SizedEntryFor(const PixelImage& image, const DrawEffects& effects, const UprightQuad& quad);
    // Blends `from` of the source's pixels onto `to` of the target (same size), clipped.
    void BlendIntoTarget(const Entry& source, int fromX, int fromY, const UprightQuad& to, std::uint32_t blendMode);
    bool CopyUprightQuad(const PixelImage& image, std::span<const Vertex> vertices, std::span<const int> indices,
                         const DrawEffects& effects);
    // The image's pixels with the effects applied, as ARGB, in pixelScratch_.
    void ConvertPixels(const PixelImage& image, const DrawEffects& effects);
    void ApplyClip();

    SDL_Renderer* renderer_;
    SDL_Surface* target_ = nullptr;
    bool software_ = false;
    bool sdlQueued_ = false;  // SDL holds drawing not yet done on the target
    std::unordered_map<Key, Entry, KeyHash> textures_;
    std::unordered_map<SizedKey, Entry, SizedKeyHash> sized_;
    std::size_t sizedPixels_ = 0;  // held by sized_, kept under a budget
    std::vector<ClipRect> clips_;
    std::vector<SDL_Vertex> scratch_;
    std::vector<std::uint32_t> pixelScratch_;
    std::int64_t frame_ = 0;
    std::int64_t drawCalls_ = 0;
    std::int64_t copyCalls_ = 0;
};

// The colour effects as applied to one RGBA pixel (0xRRGGBBAA) or a colour; shared
// by the SDL backend and anything that recolours on the CPU.
std::uint32_t ApplyEffects(std::uint32_t rgba, float hueShift, TintMode tint);
Color ApplyEffects(const Color& color, float hueShift, TintMode tint);

}  // namespace tw
