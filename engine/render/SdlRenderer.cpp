#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace tw {
namespace {

constexpr std::int64_t kUnusedFramesBeforeRelease = 300;
// Pixels that scaled copies of pictures may hold at once (16 MB); past it a sprite is
// drawn scaled each frame, as triangles.
constexpr std::size_t kSizedPixelBudget = std::size_t(4) << 20;
// How far (output pixels) a corner may be off a straight edge and still count as upright:
// a sprite turned by exactly 180 degrees lands a few millionths off.
constexpr float kUprightTolerance = 1e-3f;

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

std::size_t SdlRenderer::SizedKeyHash::operator()(const SizedKey& key) const {
    std::size_t hash = KeyHash{}(key.base);
    for (const int part : {key.srcX, key.srcY, key.srcW, key.srcH, key.width, key.height,
                           int(key.flipX) | int(key.flipY) << 1}) {
        hash = hash * 1000003u ^ std::size_t(part);
    }
    return hash;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, entry] : textures_) {
        SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, entry] : sized_) {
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
    copyCalls_ = 0;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderer::TextureFor(const PixelImage& image, const DrawEffects& effects) {
    Entry* entry = EntryFor(image, effects);
    return entry ? entry->texture : nullptr;
}

void SdlRenderer::ConvertPixels(const PixelImage& image, const DrawEffects& effects) {
    // Renderers take ARGB natively (the software one blits it without conversion).
    pixelScratch_.resize(image.pixels.size());
    const bool recolour = HueStep(effects.HueShift) != 0 || effects.Tint != TintMode::None;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::uint32_t rgba =
            recolour ? ApplyEffects(image.pixels[i], effects.HueShift, effects.Tint) : image.pixels[i];
        pixelScratch_[i] = (rgba >> 8) | (rgba << 24);
    }
}

SdlRenderer::Entry* SdlRenderer::EntryFor(const PixelImage& image, const DrawEffects& effects) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < std::size_t(image.width) * std::size_t(image.height)) {
        return nullptr;
    }
    const Key key{&image, HueStep(effects.HueShift), effects.Tint};
    Entry& entry = textures_[key];
    entry.lastUsedFrame = frame_;
    if (entry.texture && entry.version == image.version && entry.width == image.width &&
        entry.height == image.height) {
        return &entry;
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
    ConvertPixels(image, effects);
    SDL_UpdateTexture(entry.texture, nullptr, pixelScratch_.data(), image.width * 4);
    entry.version = image.version;
    entry.width = image.width;
    entry.height = image.height;
    entry.opaque = std::all_of(pixelScratch_.begin(), pixelScratch_.end(),
                               [](std::uint32_t argb) { return (argb >> 24) == 0xFF; });
    return &entry;
}

SDL_Texture* SdlRenderer::SizedTextureFor(const PixelImage& image, const DrawEffects& effects,
                                          const UprightQuad& quad) {
    const SizedKey key{{&image, HueStep(effects.HueShift), effects.Tint},
                       quad.srcX, quad.srcY, quad.srcW, quad.srcH, quad.dstW, quad.dstH, quad.flipX, quad.flipY};
    if (auto found = sized_.find(key); found != sized_.end()) {
        if (found->second.version == image.version) {
            found->second.lastUsedFrame = frame_;
            return found->second.texture;
        }
        sizedPixels_ -= std::size_t(found->second.width) * std::size_t(found->second.height);
        SDL_DestroyTexture(found->second.texture);
        sized_.erase(found);
    }
    const std::size_t pixels = std::size_t(quad.dstW) * std::size_t(quad.dstH);
    if (sizedPixels_ + pixels > kSizedPixelBudget) {
        return nullptr;
    }
    ConvertPixels(image, effects);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixelScratch_.data(), image.width, image.height, 32,
                                                             image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, quad.dstW, quad.dstH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = nullptr;
    const SDL_Rect from{quad.srcX, quad.srcY, quad.srcW, quad.srcH};
    if (source && scaled && SDL_SoftStretchLinear(source, &from, scaled, nullptr) == 0) {
        auto* rows = static_cast<std::uint32_t*>(scaled->pixels);
        const int stride = scaled->pitch / 4;
        for (int y = 0; quad.flipX && y < quad.dstH; ++y) {
            std::reverse(rows + y * stride, rows + y * stride + quad.dstW);
        }
        for (int y = 0; quad.flipY && y < quad.dstH / 2; ++y) {
            std::swap_ranges(rows + y * stride, rows + y * stride + quad.dstW, rows + (quad.dstH - 1 - y) * stride);
        }
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, quad.dstW,
                                    quad.dstH);
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, scaled->pixels, scaled->pitch);
        }
    }
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(source);
    if (!texture) {
        return nullptr;
    }
    Entry& entry = sized_[key];
    entry = {texture, image.version, quad.dstW, quad.dstH, frame_, false};
    sizedPixels_ += pixels;
    return texture;
}

namespace {

// The quad as an upright rectangle on the output with straight texture coordinates,
// or nothing when it is turned, sheared, shaded or not one quad at all.
template <class Quad>
bool FindUprightQuad(const PixelImage& image, std::span<const Vertex> v, std::span<const int> indices, Quad& quad) {
    if (v.size() != 4 || indices.size() != 6) {
        return false;
    }
    int used = 0;
    for (const int index : indices) {
        if (index < 0 || index > 3) {
            return false;
        }
        used |= 1 << index;
    }
    if (used != 0xF || !(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) {
        return false;
    }
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (const Vertex& vertex : v) {
        minX = std::min(minX, vertex.position.x), maxX = std::max(maxX, vertex.position.x);
        minY = std::min(minY, vertex.position.y), maxY = std::max(maxY, vertex.position.y);
    }
    if (!(maxX - minX > kUprightTolerance && maxY - minY > kUprightTolerance)) {
        return false;  // degenerate, or NaN
    }
    // corner[right][bottom]: the vertex at each corner of the rectangle.
    const Vertex* corner[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    for (const Vertex& vertex : v) {
        const bool left = std::fabs(vertex.position.x - minX) <= kUprightTolerance;
        const bool right = std::fabs(vertex.position.x - maxX) <= kUprightTolerance;
        const bool top = std::fabs(vertex.position.y - minY) <= kUprightTolerance;
        const bool bottom = std::fabs(vertex.position.y - maxY) <= kUprightTolerance;
        if (left == right || top == bottom || corner[right][bottom]) {
            return false;
        }
        corner[right][bottom] = &vertex;
    }
    // Texture axes along the output axes (no quarter turn, no skew).
    const Vector2 topLeft = corner[0][0]->uv, topRight = corner[1][0]->uv;
    const Vector2 bottomLeft = corner[0][1]->uv, bottomRight = corner[1][1]->uv;
    constexpr float uvTolerance = 1e-5f;
    if (std::fabs(topLeft.y - topRight.y) > uvTolerance || std::fabs(bottomLeft.y - bottomRight.y) > uvTolerance ||
        std::fabs(topLeft.x - bottomLeft.x) > uvTolerance || std::fabs(topRight.x - bottomRight.x) > uvTolerance) {
        return false;
    }
    // Whole texels only: a fractional texture rectangle keeps the triangle path.
    auto texel = [](float uv, int size, int& out) {
        const float at = uv * float(size);
        out = int(std::lround(at));
        return std::fabs(at - float(out)) < 0.01f && out >= 0 && out <= size;
    };
    int u0, u1, v0, v1;
    if (!texel(std::min(topLeft.x, topRight.x), image.width, u0) ||
        !texel(std::max(topLeft.x, topRight.x), image.width, u1) ||
        !texel(std::min(topLeft.y, bottomLeft.y), image.height, v0) ||
        !texel(std::max(topLeft.y, bottomLeft.y), image.height, v1) || u1 <= u0 || v1 <= v0) {
        return false;
    }
    const int x0 = int(std::lround(minX)), x1 = int(std::lround(maxX));
    const int y0 = int(std::lround(minY)), y1 = int(std::lround(maxY));
    quad = {u0, v0, u1 - u0, v1 - v0, x0, y0, x1 - x0, y1 - y0, topLeft.x > topRight.x, topLeft.y > bottomLeft.y,
            v[0].color};
    return true;
}

}  // namespace

bool SdlRenderer::CopyUprightQuad(const PixelImage& image, std::span<const Vertex> vertices,
                                  std::span<const int> indices, const DrawEffects& effects) {
    UprightQuad quad{};
    if (!FindUprightQuad(image, vertices, indices, quad)) {
        return false;
    }
    if (quad.dstW <= 0 || quad.dstH <= 0) {
        return true;  // narrower than half a pixel: nothing shows
    }
    Entry* base = EntryFor(image, effects);
    if (!base) {
        return true;  // an empty picture draws nothing either way
    }
    const bool oneToOne = !quad.flipX && !quad.flipY && quad.dstW == quad.srcW && quad.dstH == quad.srcH;
    SDL_Texture* texture = oneToOne ? base->texture : SizedTextureFor(image, effects, quad);
    if (!texture) {
        return false;
    }
    const SDL_Color color = ToSdl(quad.color);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    // Blending an opaque picture at full alpha changes nothing: copy it.
    const SDL_BlendMode blend = effects.Additive                     ? SDL_BLENDMODE_ADD
                                : base->opaque && color.a == 0xFF ? SDL_BLENDMODE_NONE
                                                                   : SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(texture, blend);
    const SDL_Rect from{quad.srcX, quad.srcY, quad.srcW, quad.srcH};
    const SDL_Rect to{quad.dstX, quad.dstY, quad.dstW, quad.dstH};
    SDL_RenderCopy(renderer_, texture, oneToOne ? &from : nullptr, &to);
    ++drawCalls_;
    ++copyCalls_;
    return true;
}

void SdlRenderer::DrawTriangles(const PixelImage* image, std::span<const Vertex> vertices,
                                std::span<const int> indices, const DrawEffects& effects) {
    if (vertices.empty() || (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0))) {
        return;
    }
    if (software_ && image && CopyUprightQuad(*image, vertices, indices, effects)) {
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
    // Scaled copies go sooner: a growing spark leaves one per size it passed through.
    constexpr std::int64_t kUnusedFramesBeforeSizedRelease = 30;
    for (auto it = sized_.begin(); it != sized_.end();) {
        if (frame_ - it->second.lastUsedFrame > kUnusedFramesBeforeSizedRelease) {
            sizedPixels_ -= std::size_t(it->second.width) * std::size_t(it->second.height);
            SDL_DestroyTexture(it->second.texture);
            it = sized_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tw
