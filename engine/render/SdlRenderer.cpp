/*
 * Draws textured triangles through SDL, with a shortcut for upright quads on SDL's software
 * renderer. DrawTriangles first tries CopyUprightQuad there, which copies pixels one to one from a
 * cached picture, scaled beforehand if necessary; whatever it declines goes to SDL_RenderGeometry.
 * Two caches back this: recoloured pictures at their own size, and flipped or scaled copies held
 * under a pixel budget. When the target surface can be written directly, rows are blended into it,
 * and sdlQueued_ records that SDL's pending commands must be flushed first. Drawing belongs
 * between BeginFrame, which advances the frame number that stamps cache use, and EndFrame, which
 * drops stale entries.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace tw {
namespace {

// Compared with a strict greater-than in EndFrame: a picture last drawn in frame 10 survives frame
// 310 and is destroyed in frame 311.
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
    // Greys have no hue to turn, and the divisions below would be by zero or nearly so.
    if (delta <= 1e-6f) {
        return;
    }
    float hue;
    // Hue is measured in sixths of the wheel: red sits at 0, green at 2, blue at 4, and the
    // difference of the other two channels moves it by up to 1 either way. Reds leaning to blue
    // come out negative here; the floor below wraps them.
    if (maxC == r) {
        hue = std::fmod((g - b) / delta, 6.0f);
    } else if (maxC == g) {
        hue = (b - r) / delta + 2.0f;
    } else {
        hue = (r - g) / delta + 4.0f;
    }
    hue = hue / 6.0f + shift;
    // Brings any shift, negative or above one turn, back to a single turn. Pure red (1, 0, 0)
    // shifted by 0.5 gives hue 0.5, h6 = 3 and x = 1, so case 3 yields green and blue at full:
    // cyan.
    hue -= std::floor(hue);
    const float h6 = hue * 6.0f;
    const float x = delta * (1.0f - std::fabs(std::fmod(h6, 2.0f) - 1.0f));
    float rr = 0, gg = 0, bb = 0;
    // A tiny negative hue can round up to exactly 1 after the wrap, making h6 equal 6; the modulo
    // sends it to case 0, which is red again.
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

// Grey uses brightness weights that add up to 1, so white stays white and black stays black. Alpha
// is not passed in, so a tint leaves the shape of a sprite alone.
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

// Reduces a shift to whole degrees, 0 to 359, for use in cache keys: -0.25 becomes 0.75 turns and
// so 270, while 0.9999 rounds to 360 and wraps to 0. Shifts that round to the same degree share
// one cached picture, which keeps a slowly cycling hue from creating a texture for every tiny
// change.
int HueStep(float hueShift) {
    const float turns = hueShift - std::floor(hueShift);
    return int(std::lround(turns * 360.0f)) % 360;
}

SDL_Color ToSdl(const Color& c) {
    // Clamping comes before the cast because out-of-range values would not fit a byte; adding 0.5
    // rounds to nearest, so 0.5 becomes 128.
    auto channel = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace

// Works on pixels packed with red in the top byte and alpha in the lowest; the alpha byte passes
// through untouched. The hue test uses the rounded step, so a shift that shares the cache key of
// "no shift" also leaves the colours unshifted.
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

// The variant for vertex colours. Its channels are not clamped here; DrawTriangles passes the
// result through ToSdl, which does that.
Color ApplyEffects(const Color& color, float hueShift, TintMode tint) {
    Color out = color;
    if (HueStep(hueShift) != 0) {
        ShiftHue(out.r, out.g, out.b, hueShift);
    }
    ApplyTint(out.r, out.g, out.b, tint);
    return out;
}

// Pictures are told apart by address, not by content. A hue step fits in 9 bits, so shifted by 4
// it ends below bit 14, where the tint starts, and the two do not overlap.
std::size_t SdlRenderer::KeyHash::operator()(const Key& key) const {
    return std::hash<const void*>{}(key.image) ^ (std::size_t(key.hueStep) << 4) ^
           (std::size_t(key.tint) << 14);
}

std::size_t SdlRenderer::SizedKeyHash::operator()(const SizedKey& key) const {
    std::size_t hash = KeyHash{}(key.base);
    // Both flips are packed into one number from 0 to 3, so mirrored copies of the same rectangle
    // hash differently.
    for (const int part : {key.srcX, key.srcY, key.srcW, key.srcH, key.width, key.height,
                           int(key.flipX) | int(key.flipY) << 1}) {
        hash = hash * 1000003u ^ std::size_t(part);
    }
    return hash;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // A software renderer without a usable surface still takes the upright-quad path, but through
    // SDL_RenderCopy; target_ decides between the two.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Straight blending needs the surface as plain ARGB rows.
    if (software_ && target && target->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(target)) {
        target_ = target;
    }
}

// Textures belong to this class, the SDL_Renderer does not. It has to be still alive here, since
// destroying a renderer frees its textures too. The first loop needs no null check because
// EntryFor erases an entry whose texture could not be created.
SdlRenderer::~SdlRenderer() {
    for (auto& [key, entry] : textures_) {
        SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, entry] : sized_) {
        if (entry.texture) {  // a copy kept as pixels only has none
            SDL_DestroyTexture(entry.texture);
        }
    }
}

Vector2Int SdlRenderer::OutputSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {width, height};
}

void SdlRenderer::BeginFrame(Color clear) {
    // Advanced before any drawing, so that everything used in this frame is stamped with its
    // number and EndFrame sees an age of 0.
    ++frame_;
    drawCalls_ = 0;
    copyCalls_ = 0;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    // The clear may still be waiting in SDL's queue. Without this mark, pixels blended straight
    // into the target could be wiped when the clear finally runs.
    sdlQueued_ = true;
}

SDL_Texture* SdlRenderer::TextureFor(const PixelImage& image, const DrawEffects& effects) {
    Entry* entry = EntryFor(image, effects);
    return entry ? entry->texture : nullptr;
}

// Leaves the result in pixelScratch_, which both caches share, so it holds good only until the
// next call. Callers that need the pixels for longer copy them out.
void SdlRenderer::ConvertPixels(const PixelImage& image, const DrawEffects& effects) {
    // Renderers take ARGB natively (the software one blits it without conversion).
    pixelScratch_.resize(image.pixels.size());
    const bool recolour = HueStep(effects.HueShift) != 0 || effects.Tint != TintMode::None;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::uint32_t rgba =
            recolour ? ApplyEffects(image.pixels[i], effects.HueShift, effects.Tint) : image.pixels[i];
        // Rotates alpha from the lowest byte to the top: 0x11223344 becomes 0x44112233.
        pixelScratch_[i] = (rgba >> 8) | (rgba << 24);
    }
}

// Finds or builds the full-size texture for a picture with its effects. The image's version number
// is what reveals changed pixels, because the key holds just the address. Returns null for an
// empty picture or when SDL cannot create the texture.
SdlRenderer::Entry* SdlRenderer::EntryFor(const PixelImage& image, const DrawEffects& effects) {
    // A pixel array shorter than width times height would make the upload below read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < std::size_t(image.width) * std::size_t(image.height)) {
        return nullptr;
    }
    const Key key{&image, HueStep(effects.HueShift), effects.Tint};
    // A miss inserts an empty entry, which is why the failure branch below has to erase it again.
    Entry& entry = textures_[key];
    entry.lastUsedFrame = frame_;
    if (entry.texture && entry.version == image.version && entry.width == image.width &&
        entry.height == image.height) {
        return &entry;
    }
    // A new version of the same size reuses the texture and just uploads over it; a texture cannot
    // change its size, so other sizes need a new one.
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
    // Judged after recolouring, once per upload, so that CopyUprightQuad can choose a plain copy
    // without scanning the pixels on each draw.
    entry.opaque = std::all_of(pixelScratch_.begin(), pixelScratch_.end(),
                               [](std::uint32_t argb) { return (argb >> 24) == 0xFF; });
    // BlendIntoTarget reads these pixels rather than the texture, and the scratch buffer will be
    // overwritten by the next conversion.
    if (target_) {
        entry.pixels = pixelScratch_;
    }
    return &entry;
}

// Returns a copy of the quad's texture rectangle already flipped and scaled to its output size, so
// repeated draws at that size cost a plain copy. Null means the budget is full or SDL failed, and
// the caller falls back to triangles.
SdlRenderer::Entry* SdlRenderer::SizedEntryFor(const PixelImage& image, const DrawEffects& effects,
                                               const UprightQuad& quad) {
    const SizedKey key{{&image, HueStep(effects.HueShift), effects.Tint},
                       quad.srcX, quad.srcY, quad.srcW, quad.srcH, quad.dstW, quad.dstH, quad.flipX, quad.flipY};
    if (auto found = sized_.find(key); found != sized_.end()) {
        if (found->second.version == image.version) {
            found->second.lastUsedFrame = frame_;
            return &found->second;
        }
        // The stale copy's pixels must be given back before it is erased, or the budget would
        // shrink for good each time a picture changes.
        sizedPixels_ -= std::size_t(found->second.width) * std::size_t(found->second.height);
        if (found->second.texture) {  // a copy kept as pixels only has none
            SDL_DestroyTexture(found->second.texture);
        }
        sized_.erase(found);
    }
    const std::size_t pixels = std::size_t(quad.dstW) * std::size_t(quad.dstH);
    // Checked before any conversion, so a refused request costs little. Two copies of 1920x1080
    // take 4,147,200 of the 4,194,304 pixels; a third is refused. Nothing is evicted here: room
    // returns when EndFrame drops old copies or a stale version is replaced.
    if (sizedPixels_ + pixels > kSizedPixelBudget) {
        return nullptr;
    }
    ConvertPixels(image, effects);
    // This surface borrows pixelScratch_ instead of copying it, so the buffer must not be resized
    // until the surface is freed.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixelScratch_.data(), image.width, image.height, 32,
                                                             image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, quad.dstW, quad.dstH, 32, SDL_PIXELFORMAT_ARGB8888);
    // The opaque flag stays false for scaled copies; CopyUprightQuad consults the full-size entry
    // instead.
    Entry made{nullptr, image.version, quad.dstW, quad.dstH, frame_, false, {}};
    const SDL_Rect from{quad.srcX, quad.srcY, quad.srcW, quad.srcH};
    bool ok = source && scaled && SDL_SoftStretchLinear(source, &from, scaled, nullptr) == 0;
    if (ok) {
        auto* rows = static_cast<std::uint32_t*>(scaled->pixels);
        // SDL gives the pitch in bytes and may pad rows, so rows are stepped by this and not by
        // the width.
        const int stride = scaled->pitch / 4;
        for (int y = 0; quad.flipX && y < quad.dstH; ++y) {
            std::reverse(rows + y * stride, rows + y * stride + quad.dstW);
        }
        // Swaps the top half with the bottom half; with an odd height the middle row stays where
        // it is. Running over all rows would swap each pair back.
        for (int y = 0; quad.flipY && y < quad.dstH / 2; ++y) {
            std::swap_ranges(rows + y * stride, rows + y * stride + quad.dstW, rows + (quad.dstH - 1 - y) * stride);
        }
        if (target_) {
            // Packed without row padding, because BlendIntoTarget steps through the pixels by the
            // entry's width.
            made.pixels.resize(pixels);
            for (int y = 0; y < quad.dstH; ++y) {
                std::copy_n(rows + y * stride, quad.dstW, made.pixels.begin() + std::ptrdiff_t(y) * quad.dstW);
            }
        } else {
            made.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             quad.dstW, quad.dstH);
            ok = made.texture && SDL_UpdateTexture(made.texture, nullptr, scaled->pixels, scaled->pitch) == 0;
        }
    }
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(source);
    if (!ok) {
        if (made.texture) {  // a copy kept as pixels only has none
            SDL_DestroyTexture(made.texture);
        }
        return nullptr;
    }
    // Counted once the copy is known to exist, with the same width times height that is subtracted
    // when it goes.
    sizedPixels_ += pixels;
    Entry& entry = sized_[key];
    entry = std::move(made);
    return &entry;
}

namespace {

// One row of a straight copy onto the target, by SDL's rules for ARGB: the colour
// modulation first, then for blending the source weighted by its alpha over the
// destination weighted by the rest; adding keeps the destination's alpha.
template <SDL_BlendMode Mode, bool Modulate>
void BlendRow(const std::uint32_t* from, std::uint32_t* to, int count, SDL_Color mod) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = from[i];
        std::uint32_t a = s >> 24, r = (s >> 16) & 0xFF, g = (s >> 8) & 0xFF, b = s & 0xFF;
        if constexpr (Modulate) {
            r = r * mod.r / 255, g = g * mod.g / 255, b = b * mod.b / 255, a = a * mod.a / 255;
        }
        if constexpr (Mode == SDL_BLENDMODE_NONE) {
            to[i] = (a << 24) | (r << 16) | (g << 8) | b;
        } else {
            // A fully transparent source pixel leaves the destination as it is, in both blending
            // and adding.
            if (a == 0) {
                continue;
            }
            const std::uint32_t d = to[i];
            std::uint32_t da = d >> 24, dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
            if (a < 255) {
                r = r * a / 255, g = g * a / 255, b = b * a / 255;
            }
            if constexpr (Mode == SDL_BLENDMODE_ADD) {
                // Adding can pass 255, which would spill into the neighbouring channel when
                // packed, so each channel stops at 255.
                dr = std::min(255u, dr + r), dg = std::min(255u, dg + g), db = std::min(255u, db + b);
            } else {
                // Red 200 at alpha 128 over red 100: the source was cut to 100 above, the
                // destination gives 127 * 100 / 255 = 49, and the sum is 149. The two weights add
                // up to 255, so no channel can overflow.
                const std::uint32_t rest = 255 - a;
                dr = r + rest * dr / 255, dg = g + rest * dg / 255, db = b + rest * db / 255;
                da = a + rest * da / 255;
            }
            to[i] = (da << 24) | (dr << 16) | (dg << 8) | db;
        }
    }
}

// x / 255 in each 16-bit half of a word, for x up to 255 * 255 (exact there).
constexpr std::uint32_t DivideLanesBy255(std::uint32_t x) {
    // For x = 65025, x >> 8 is 254, and (65025 + 1 + 254) >> 8 = 255; for x = 254 the result is 0.
    // The largest sum, 65280, still fits in 16 bits, so nothing carries into the upper half. The
    // inner mask removes upper-half bits that the shift brings down.
    return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// The same rules for a source tinted in alpha only (fades), two channels per multiply:
// red and blue in one word, alpha and green in another.
template <SDL_BlendMode Mode>
void BlendRowFading(const std::uint32_t* from, std::uint32_t* to, int count, std::uint32_t fade) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = from[i];
        const std::uint32_t a = fade == 255 ? s >> 24 : (s >> 24) * fade / 255;
        if (a == 0) {
            continue;
        }
        const std::uint32_t d = to[i];
        if constexpr (Mode == SDL_BLENDMODE_ADD) {
            // After the division each half holds at most 255 + 255 = 510, nine bits, so the sums
            // cannot run into each other and bit 8 of a half shows that it overflowed.
            const std::uint32_t rb = DivideLanesBy255((s & 0x00FF00FFu) * a) + (d & 0x00FF00FFu);
            const std::uint32_t g = DivideLanesBy255(((s >> 8) & 0xFFu) * a) + ((d >> 8) & 0xFFu);
            // Lanes past 255 saturate.
            const std::uint32_t rbOver = (rb & 0x01000100u) >> 8, gOver = (g & 0x100u) >> 8;
            // An overflow bit times 0xFF fills its channel with ones: 200 + 100 = 300 is 0x12C,
            // or-ed with 0xFF gives 0x1FF, and the mask leaves 255. The destination's alpha is
            // carried over unchanged.
            to[i] = (d & 0xFF000000u) | ((rb | rbOver * 0xFFu) & 0x00FF00FFu) | (((g | gOver * 0xFFu) & 0xFFu) << 8);
        } else {
            if (a == 255) {
                to[i] = s | 0xFF000000u;
                continue;
            }
            const std::uint32_t rest = 255 - a;
            // The weights a and rest total 255, so each half stays within 255 * 255, the range the
            // division handles. Dividing the sum once also rounds once: 200 at alpha 128 over 100
            // gives 38300 / 255 = 150, where BlendRow, truncating twice, gives 149.
            const std::uint32_t rb = DivideLanesBy255((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * rest);
            // The source's alpha lane counts as 255: the result's alpha is a + rest * dA / 255.
            const std::uint32_t ag =
                DivideLanesBy255((0x00FF0000u | ((s >> 8) & 0xFFu)) * a + ((d >> 8) & 0x00FF00FFu) * rest);
            to[i] = rb | (ag << 8);
        }
    }
}

// Picks the cheapest loop for a row: a straight copy when nothing is tinted or blended, the
// two-channel loop when the tint affects alpha alone, and the per-channel loop for coloured tints.
template <SDL_BlendMode Mode>
void BlendRowModulated(const std::uint32_t* from, std::uint32_t* to, int count, SDL_Color mod) {
    const bool untinted = mod.r == 0xFF && mod.g == 0xFF && mod.b == 0xFF;
    if constexpr (Mode == SDL_BLENDMODE_NONE) {
        if (untinted && mod.a == 0xFF) {
            std::copy_n(from, count, to);
            return;
        }
    } else {
        if (untinted) {
            BlendRowFading<Mode>(from, to, count, mod.a);
            return;
        }
    }
    BlendRow<Mode, true>(from, to, count, mod);
}

}  // namespace

// Copies without scaling: texel (fromX, fromY) lands on the quad's top-left output pixel. Requires
// target_ to be set and the source entry to hold pixels.
void SdlRenderer::BlendIntoTarget(const Entry& source, int fromX, int fromY, const UprightQuad& to,
                                  std::uint32_t blendMode) {
    int x0 = std::max(0, to.dstX), y0 = std::max(0, to.dstY);
    int x1 = std::min(target_->w, to.dstX + to.dstW), y1 = std::min(target_->h, to.dstY + to.dstH);
    // Writing to the surface bypasses SDL's clip rectangle, so the clip is applied by hand. The
    // top of the stack suffices, as PushClipRect has already intersected it with the outer ones.
    if (!clips_.empty()) {
        const ClipRect& clip = clips_.back();
        x0 = std::max(x0, clip.x), y0 = std::max(y0, clip.y);
        x1 = std::min(x1, clip.x + clip.w), y1 = std::min(y1, clip.y + clip.h);
    }
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    if (sdlQueued_) {
        SDL_RenderFlush(renderer_);  // what SDL was asked to draw before lies underneath
        sdlQueued_ = false;
    }
    const SDL_Color mod = ToSdl(to.color);
    auto* rows = static_cast<std::uint8_t*>(target_->pixels);
    for (int y = y0; y < y1; ++y) {
        // Skips the part of the source that was cut off: with dstX = -5, fromX = 0 and x0 = 0, the
        // row starts at texel 5.
        const std::uint32_t* from = source.pixels.data() + std::ptrdiff_t(fromY + y - to.dstY) * source.width +
                                    (fromX + x0 - to.dstX);
        // The pitch counts bytes, so the row is found on a byte pointer before it is viewed as
        // 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(rows + std::ptrdiff_t(y) * target_->pitch) + x0;
        switch (blendMode) {
            case SDL_BLENDMODE_NONE:
                BlendRowModulated<SDL_BLENDMODE_NONE>(from, row, x1 - x0, mod);
                break;
            case SDL_BLENDMODE_ADD:
                BlendRowModulated<SDL_BLENDMODE_ADD>(from, row, x1 - x0, mod);
                break;
            default:
                BlendRowModulated<SDL_BLENDMODE_BLEND>(from, row, x1 - x0, mod);
                break;
        }
    }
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
    // Each index sets one bit, so 0xF means all four corners take part: 0, 1, 2, 2, 3, 0 passes,
    // while 0, 1, 2, 0, 1, 2 gives 0x7 and is refused. The colours must match because a copy has a
    // single tint for the whole rectangle.
    if (used != 0xF || !(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) {
        return false;
    }
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (const Vertex& vertex : v) {
        minX = std::min(minX, vertex.position.x), maxX = std::max(maxX, vertex.position.x);
        minY = std::min(minY, vertex.position.y), maxY = std::max(maxY, vertex.position.y);
    }
    // Written as a negated test so that NaN, for which comparisons are false, also ends up here.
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
        // Each vertex must lie on exactly one vertical and one horizontal edge, and no two may
        // claim the same corner. A square turned by 45 degrees fails at its top vertex, which is
        // neither left nor right.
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
        // With a 64-pixel side, 0.25 maps to texel 16 and passes; 0.26 maps to 16.64 and is
        // refused.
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
    // Edges are rounded, not the size, so neighbouring quads that share an edge meet without a
    // gap: 10.4 to 20.6 becomes 10 to 21, and the next piece starts at 21.
    const int x0 = int(std::lround(minX)), x1 = int(std::lround(maxX));
    const int y0 = int(std::lround(minY)), y1 = int(std::lround(maxY));
    // The texture rectangle is kept in ascending order and its direction goes into the flip flags.
    // A half turn thus shows up as both flips set.
    quad = {u0, v0, u1 - u0, v1 - v0, x0, y0, x1 - x0, y1 - y0, topLeft.x > topRight.x, topLeft.y > bottomLeft.y,
            v[0].color};
    return true;
}

}  // namespace

// True means the quad is dealt with, even if nothing was visible; false asks DrawTriangles to draw
// it as triangles.
bool SdlRenderer::CopyUprightQuad(const PixelImage& image, std::span<const Vertex> vertices,
                                  std::span<const int> indices, const DrawEffects& effects) {
    UprightQuad quad{};
    if (!FindUprightQuad(image, vertices, indices, quad)) {
        return false;
    }
    if (quad.dstW <= 0 || quad.dstH <= 0) {
        return true;  // narrower than half a pixel: nothing shows
    }
    // Fetched even when a scaled copy will be drawn: it supplies the opaque flag, and its stamp
    // keeps the full-size picture from expiring.
    Entry* base = EntryFor(image, effects);
    if (!base) {
        return true;  // an empty picture draws nothing either way
    }
    const bool oneToOne = !quad.flipX && !quad.flipY && quad.dstW == quad.srcW && quad.dstH == quad.srcH;
    const Entry* source = oneToOne ? base : SizedEntryFor(image, effects, quad);
    if (!source) {
        return false;
    }
    const SDL_Color color = ToSdl(quad.color);
    // Blending an opaque picture at full alpha changes nothing: copy it.
    const SDL_BlendMode blend = effects.Additive                     ? SDL_BLENDMODE_ADD
                                : base->opaque && color.a == 0xFF ? SDL_BLENDMODE_NONE
                                                                   : SDL_BLENDMODE_BLEND;
    // A scaled copy contains just the requested texture rectangle, so it is read from its own
    // corner; the full-size picture is read from the rectangle's position.
    const int fromX = oneToOne ? quad.srcX : 0, fromY = oneToOne ? quad.srcY : 0;
    if (target_) {
        BlendIntoTarget(*source, fromX, fromY, quad, blend);
    } else {
        // Tint and blend mode are stored on the texture and outlast the draw, so they are set
        // afresh for each copy.
        SDL_SetTextureColorMod(source->texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(source->texture, color.a);
        SDL_SetTextureBlendMode(source->texture, blend);
        const SDL_Rect from{fromX, fromY, quad.dstW, quad.dstH};
        const SDL_Rect to{quad.dstX, quad.dstY, quad.dstW, quad.dstH};
        SDL_RenderCopy(renderer_, source->texture, &from, &to);
        sdlQueued_ = true;
    }
    ++drawCalls_;
    ++copyCalls_;
    return true;
}

void SdlRenderer::DrawTriangles(const PixelImage* image, std::span<const Vertex> vertices,
                                std::span<const int> indices, const DrawEffects& effects) {
    // An empty clip has to stop here, because ApplyClip leaves SDL's previous rectangle in place
    // for it and the triangles would show through that one.
    if (vertices.empty() || (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0))) {
        return;
    }
    if (software_ && image && CopyUprightQuad(*image, vertices, indices, effects)) {
        return;
    }
    SDL_Texture* texture = image ? TextureFor(*image, effects) : nullptr;
    // Passing a null texture on would draw the shape in plain vertex colours, so a picture without
    // a texture is skipped instead.
    if (image && !texture) {
        return;
    }
    // For pictures the effects are already baked into the texture by ConvertPixels; recolouring
    // the vertices as well would apply them twice.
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
    sdlQueued_ = true;
    // Without indices SDL takes the vertices in order, three per triangle.
    SDL_RenderGeometry(renderer_, texture, scratch_.data(), int(scratch_.size()),
                       indices.empty() ? nullptr : indices.data(), int(indices.size()));
    ++drawCalls_;
}

void SdlRenderer::PushClipRect(const Rect& r) {
    // Grows outward to whole pixels so that partly covered ones stay visible: x = 10.25 with width
    // 5.25 ends at 15.5 and becomes 10 to 16, a width of 6.
    ClipRect clip{int(std::floor(r.x)), int(std::floor(r.y)), 0, 0};
    clip.w = std::max(0, int(std::ceil(r.x + r.width)) - clip.x);
    clip.h = std::max(0, int(std::ceil(r.y + r.height)) - clip.y);
    if (!clips_.empty()) {
        const ClipRect& outer = clips_.back();
        const int x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        const int x1 = std::min(clip.x + clip.w, outer.x + outer.w),
                  y1 = std::min(clip.y + clip.h, outer.y + outer.h);
        // Rectangles that do not meet give size 0 rather than a negative one. The empty clip is
        // still pushed, so each push keeps its matching pop.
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
    // Makes SDL finish its queued drawing before textures are destroyed below. Presenting the
    // result is left to the caller.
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
            // Must mirror the amount added in SizedEntryFor, since this is how a full budget gets
            // room again.
            sizedPixels_ -= std::size_t(it->second.width) * std::size_t(it->second.height);
            if (it->second.texture) {  // a copy kept as pixels only has none
                SDL_DestroyTexture(it->second.texture);
            }
            it = sized_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tw
