#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"

namespace tw {
namespace {

constexpr std::int64_t kUnusedFramesBeforeRelease = 300;

// Hue rotation in HSV space, the way a "_Hue" material property turns a sprite's
// colours around the wheel while keeping saturation and brightness.
void ShiftHue(float& r, float& g, float& b, float shift) {
    const float maxC = std::max({r, g, b}), minC = std::min({r, g, b});
    const float delta = maxC - minC;
    if (delta <= 1e-6f) {
        return;
    }
    float hue;
    if (maxC == r) {
        hue = std::fmod((g - b) / delta, 6.0f);
    } else if (maxC == g) {
        hue = (b - r) / delta + 2.0f;
    } else {
        hue = (r - g) / delta + 4.0f;
    }
    hue = hue / 6.0f + shift;
    hue -= std::floor(hue);
    const float h6 = hue * 6.0f;
    const float x = delta * (1.0f - std::fabs(std::fmod(h6, 2.0f) - 1.0f));
    float rr = 0, gg = 0, bb = 0;
    switch (int(h6) % 6) {
        case 0:
            rr = delta, gg = x;
            break;
        case 1:
            rr = x, gg = delta;
            break;
        case 2:
            gg = delta, bb = x;
            break;
        case 3:
            gg = x, bb = delta;
            break;
        case 4:
            rr = x, bb = delta;
            break;
        default:
            rr = delta, bb = x;
            break;
    }
    r = rr + minC, g = gg + minC, b = bb + minC;
}

void ApplyTint(float& r, float& g, float& b, TintMode tint) {
    switch (tint) {
        case TintMode::None:
            break;
        case TintMode::Grey:
            r = g = b = 0.299f * r + 0.587f * g + 0.114f * b;
            break;
        case TintMode::Black:
            r = g = b = 0;
            break;
        case TintMode::White:
            r = g = b = 1;
            break;
    }
}

int HueStep(float hueShift) {
    const float turns = hueShift - std::floor(hueShift);
    return int(std::lround(turns * 360.0f)) % 360;
}

SDL_Color ToSdl(const Color& c) {
    auto channel = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace

std::uint32_t ApplyEffects(std::uint32_t rgba, float hueShift, TintMode tint) {
    float r = float((rgba >> 24) & 0xFF) / 255.0f, g = float((rgba >> 16) & 0xFF) / 255.0f,
          b = float((rgba >> 8) & 0xFF) / 255.0f;
    if (HueStep(hueShift) != 0) {
        ShiftHue(r, g, b, hueShift);
    }
    ApplyTint(r, g, b, tint);
    auto channel = [](float v) { return std::uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (channel(r) << 24) | (channel(g) << 16) | (channel(b) << 8) | (rgba & 0xFF);
}

Color ApplyEffects(const Color& color, float hueShift, TintMode tint) {
    Color out = color;
    if (HueStep(hueShift) != 0) {
        ShiftHue(out.r, out.g, out.b, hueShift);
    }
    ApplyTint(out.r, out.g, out.b, tint);
    return out;
}

std::size_t SdlRenderer::KeyHash::operator()(const Key& key) const {
    return std::hash<const void*>{}(key.image) ^ (std::size_t(key.hueStep) << 4) ^
           (std::size_t(key.tint) << 14);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, entry] : textures_) {
        SDL_DestroyTexture(entry.texture);
    }
}

Vector2Int SdlRenderer::OutputSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {width, height};
}

void SdlRenderer::BeginFrame(Color clear) {
    ++frame_;
    drawCalls_ = 0;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderer::TextureFor(const PixelImage& image, const DrawEffects& effects) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < std::size_t(image.width) * std::size_t(image.height)) {
        return nullptr;
    }
    const Key key{&image, HueStep(effects.HueShift), effects.Tint};
    Entry& entry = textures_[key];
    entry.lastUsedFrame = frame_;
    if (entry.texture && entry.version == image.version && entry.width == image.width &&
        entry.height == image.height) {
        return entry.texture;
    }
    if (entry.texture && (entry.width != image.width || entry.height != image.height)) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          image.width, image.height);
        if (!entry.texture) {
            Log::WarnOnce("texture-create", fmt::format("cannot create a {}x{} texture: {}", image.width,
                                                        image.height, SDL_GetError()));
            textures_.erase(key);
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    // Renderers take ARGB natively (the software one blits it without conversion).
    pixelScratch_.resize(image.pixels.size());
    const bool recolour = key.hueStep != 0 || key.tint != TintMode::None;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::uint32_t rgba =
            recolour ? ApplyEffects(image.pixels[i], effects.HueShift, effects.Tint) : image.pixels[i];
        pixelScratch_[i] = (rgba >> 8) | (rgba << 24);
    }
    SDL_UpdateTexture(entry.texture, nullptr, pixelScratch_.data(), image.width * 4);
    entry.version = image.version;
    entry.width = image.width;
    entry.height = image.height;
    return entry.texture;
}

void SdlRenderer::DrawTriangles(const PixelImage* image, std::span<const Vertex> vertices,
                                std::span<const int> indices, const DrawEffects& effects) {
    if (vertices.empty() || (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0))) {
        return;
    }
    SDL_Texture* texture = image ? TextureFor(*image, effects) : nullptr;
    if (image && !texture) {
        return;
    }
    const bool recolourVertices =
        !image && (HueStep(effects.HueShift) != 0 || effects.Tint != TintMode::None);
    scratch_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        const Color color =
            recolourVertices ? ApplyEffects(v.color, effects.HueShift, effects.Tint) : v.color;
        // Whole-pixel corners: SDL's software renderer draws an axis-aligned quad as a
        // blit whose position and size it rounds separately, which leaves a one-pixel gap
        // between the pieces of a sliced image at some fractional positions.
        scratch_[i] = SDL_Vertex{{std::round(v.position.x), std::round(v.position.y)}, ToSdl(color), {v.uv.x, v.uv.y}};
    }
    const SDL_BlendMode blend = effects.Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (texture) {
        SDL_SetTextureBlendMode(texture, blend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    }
    SDL_RenderGeometry(renderer_, texture, scratch_.data(), int(scratch_.size()),
                       indices.empty() ? nullptr : indices.data(), int(indices.size()));
    ++drawCalls_;
}

void SdlRenderer::PushClipRect(const Rect& r) {
    ClipRect clip{int(std::floor(r.x)), int(std::floor(r.y)), 0, 0};
    clip.w = std::max(0, int(std::ceil(r.x + r.width)) - clip.x);
    clip.h = std::max(0, int(std::ceil(r.y + r.height)) - clip.y);
    if (!clips_.empty()) {
        const ClipRect& outer = clips_.back();
        const int x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        const int x1 = std::min(clip.x + clip.w, outer.x + outer.w),
                  y1 = std::min(clip.y + clip.h, outer.y + outer.h);
        clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clips_.push_back(clip);
    ApplyClip();
}

void SdlRenderer::PopClipRect() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const ClipRect& c = clips_.back();
    if (c.w > 0 && c.h > 0) {  // an empty clip is handled by not drawing at all
        const SDL_Rect rect{c.x, c.y, c.w, c.h};
        SDL_RenderSetClipRect(renderer_, &rect);
    }
}

void SdlRenderer::EndFrame() {
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsedFrame > kUnusedFramesBeforeRelease) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tw
