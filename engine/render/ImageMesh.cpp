/*
 * Turns a UI image into textured, coloured triangles appended to a Mesh. BuildImageMesh works out
 * the uv corners of the sprite's area, shrinks the rect when the aspect is to be kept, and hands
 * both to the builder for the image's type. Simple, sliced and straight fills end in
 * Mesh::AddQuad; a partial radial fill becomes a triangle fan. The builders keep no state and do
 * not clear the mesh, so new indices are offset by the vertices already there, and a caller
 * wanting a fresh mesh clears it first.
 */
#include "engine/render/ImageMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tw {
namespace {

Vector2 LerpUv(Vector2 uvMin, Vector2 uvMax, Vector2 t) {
    return {math::Lerp(uvMin.x, uvMax.x, t.x), math::Lerp(uvMin.y, uvMax.y, t.y)};
}

// A point on the border of the square [-1, 1]^2 in the direction of `angle`: filling
// by angle in the normalised square puts the quarter marks on the rect's corners.
Vector2 SquareBorderPoint(float angle) {
    // Dividing by the larger component pushes the unit vector out to the square: 45 degrees gives
    // (1, 1), 30 degrees about (1, 0.58). The larger one is at least 0.7, so the division is
    // sound, and the clamp trims rounding beyond 1.
    const float c = std::cos(angle), s = std::sin(angle);
    const float scale = 1.0f / std::max(std::fabs(c), std::fabs(s));
    return {std::clamp(c * scale, -1.0f, 1.0f), std::clamp(s * scale, -1.0f, 1.0f)};
}

// Builds a fan from the rect's centre to points along its border. Filling 0.25 clockwise from the
// bottom sweeps -90 to -180 degrees: the border is (0, -1), the corner (-1, -1), then (-1, 0),
// which makes two triangles over the lower-left quarter.
void BuildRadial(const Rect& rect, int origin, float amount, bool clockwise, Vector2 uvMin, Vector2 uvMax,
                 const Color& color, Mesh& out) {
    // Origin 0 = bottom, 1 = right, 2 = top, 3 = left.
    static constexpr std::array<float, 4> startAngles{-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = startAngles[std::size_t(std::clamp(origin, 0, 3))] * Deg2Rad;
    const float sweep = amount * 2 * Pi * (clockwise ? -1.0f : 1.0f);
    // Border points from the start to the end angle, with every corner crossed.
    std::vector<Vector2> border{SquareBorderPoint(start)};
    const float step = Pi / 2;
    // Corners lie at 45 degrees plus multiples of 90. This finds the nearest one in the direction
    // of travel: from -90 degrees it is -135 clockwise and -45 the other way.
    const float firstCorner = clockwise ? std::floor((start - Pi / 4) / step) * step + Pi / 4
                                        : std::ceil((start - Pi / 4) / step) * step + Pi / 4;
    for (float corner = firstCorner;; corner += clockwise ? -step : step) {
        // A corner exactly at the end angle also stops the loop, because the end point is added
        // after it and would otherwise appear twice.
        const bool beyond = clockwise ? corner <= start + sweep : corner >= start + sweep;
        const bool atStart = std::fabs(corner - start) < 1e-5f;
        if (beyond) {
            break;
        }
        if (!atStart) {
            border.push_back(SquareBorderPoint(corner));
        }
    }
    border.push_back(SquareBorderPoint(start + sweep));

    // Maps the square [-1, 1]^2 onto the rect and the uv area with the same fractions, so the fill
    // uncovers the picture without distorting it.
    const auto place = [&](Vector2 square) {
        const Vector2 t{(square.x + 1) * 0.5f, (square.y + 1) * 0.5f};
        return Vertex{
            {rect.x + rect.width * t.x, rect.y + rect.height * t.y}, LerpUv(uvMin, uvMax, t), color};
    };
    const int center = int(out.vertices.size());
    out.vertices.push_back(place({0, 0}));
    for (const Vector2& point : border) {
        out.vertices.push_back(place(point));
    }
    // Neighbouring border points share a triangle with the centre, so n points give n - 1
    // triangles.
    for (int i = 0; i + 1 < int(border.size()); ++i) {
        out.indices.insert(out.indices.end(), {center, center + 1 + i, center + 2 + i});
    }
}

}  // namespace

// The vertex order, from bottom-left by way of top-left to bottom-right, is the one kQuadIndices
// expects.
void Mesh::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color) {
    const int base = int(vertices.size());
    vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color});
    vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
    vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, color});
    vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
    for (int index : kQuadIndices) {
        indices.push_back(base + index);
    }
}

void BuildSimple(const Rect& rect, Vector2 uvMin, Vector2 uvMax, const Color& color, Mesh& out) {
    out.AddQuad(rect.Min(), rect.Max(), uvMin, uvMax, color);
}

void BuildSliced(const Rect& rect, const Sprite& sprite, Vector2 uvMin, Vector2 uvMax, const Color& color,
                 Mesh& out) {
    const SpriteBorder& border = sprite.Border;
    // Besides having nothing to slice, a sprite without a size would cause a division by zero in
    // the uv fractions below.
    if (border.IsZero() || sprite.Width <= 0 || sprite.Height <= 0) {
        BuildSimple(rect, uvMin, uvMax, color, out);
        return;
    }
    // Borders keep their pixel size (1 sprite pixel = 1 canvas pixel) unless the rect
    // is too small for both, then they shrink together.
    float left = border.left, right = border.right, bottom = border.bottom, top = border.top;
    // Borders of 30 and 10 in a rect 20 wide get k = 0.5 and become 15 and 5; the middle column is
    // then empty and is skipped below.
    if (left + right > rect.width && left + right > 0) {
        const float k = rect.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float k = rect.height / (bottom + top);
        bottom *= k, top *= k;
    }
    const std::array<float, 4> xs{rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const std::array<float, 4> ys{rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
    // The uv cuts use the sprite's full borders, not the shrunk ones, so a tight rect squeezes the
    // corner art instead of cropping it.
    std::array<float, 4> us{0, border.left / sprite.Width, 1 - border.right / sprite.Width, 1};
    std::array<float, 4> vs{0, border.bottom / sprite.Height, 1 - border.top / sprite.Height, 1};
    // Borders that meet leave the middle no texels to stretch; it stretches the one
    // texel at the seam instead (an empty source draws nothing, or plain white).
    const auto keepOneTexel = [](float& low, float& high, float size) {
        if (high - low < 1 / size) {
            const float middle = (low + high) / 2;
            low = std::max(0.0f, middle - 0.5f / size);
            high = std::min(1.0f, middle + 0.5f / size);
        }
    };
    // With borders of 5 and 5 on a sprite 10 wide both cuts are 0.5, and they move to 0.45 and
    // 0.55. The outer columns share these cuts.
    keepOneTexel(us[1], us[2], sprite.Width);
    keepOneTexel(vs[1], vs[2], sprite.Height);
    for (std::size_t j = 0; j < 3; ++j) {
        for (std::size_t i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) {
                continue;
            }
            out.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, LerpUv(uvMin, uvMax, {us[i], vs[j]}),
                        LerpUv(uvMin, uvMax, {us[i + 1], vs[j + 1]}), color);
        }
    }
}

void BuildFilled(const Rect& rect, enum Image::FillMethod method, int origin, float amount, bool clockwise,
                 Vector2 uvMin, Vector2 uvMax, const Color& color, Mesh& out) {
    // Clamped first, so the fill cannot run past the rect and the radial sweep stays within one
    // turn.
    amount = math::Clamp01(amount);
    if (amount <= 0) {
        return;
    }
    if (method == Image::FillMethod::Radial360) {
        if (amount >= 1) {
            BuildSimple(rect, uvMin, uvMax, color, out);
        } else {
            BuildRadial(rect, origin, amount, clockwise, uvMin, uvMax, color, out);
        }
        return;
    }
    // Horizontal: origin 0 fills from the left, 1 from the right. Vertical: 0 from the
    // bottom, 1 from the top.
    Vector2 t0{0, 0}, t1{1, 1};
    // The references choose the axis to cut, so one piece of code serves both directions.
    // Horizontal from the right with amount 0.3 sets t0.x to 0.7, and position and uv both keep
    // their last 30 percent.
    float& lo = method == Image::FillMethod::Horizontal ? t0.x : t0.y;
    float& hi = method == Image::FillMethod::Horizontal ? t1.x : t1.y;
    if (origin == 0) {
        hi = amount;
    } else {
        lo = 1 - amount;
    }
    const Vector2 min{rect.x + rect.width * t0.x, rect.y + rect.height * t0.y};
    const Vector2 max{rect.x + rect.width * t1.x, rect.y + rect.height * t1.y};
    out.AddQuad(min, max, LerpUv(uvMin, uvMax, t0), LerpUv(uvMin, uvMax, t1), color);
}

void BuildImageMesh(const Image& image, const Rect& rect, const Color& color, Mesh& out) {
    Vector2 uvMin{0, 1}, uvMax{1, 0};  // lower-left and upper-right; v runs down the texture
    Rect area = rect;
    const Sprite* sprite = image.Sprite.get();
    if (sprite && sprite->Image && sprite->Image->width > 0 && sprite->Image->height > 0) {
        const Rect& t = sprite->TextureRect;
        const float w = float(sprite->Image->width), h = float(sprite->Image->height);
        // The lower-left corner takes the larger v because v runs down. An area at (10, 20) of 30
        // x 40 in a 100 x 100 texture gives uvMin (0.1, 0.6) and uvMax (0.4, 0.2).
        uvMin = {t.x / w, (t.y + t.height) / h};
        uvMax = {(t.x + t.width) / w, t.y / h};
        if (image.PreserveAspect && image.Type != Image::Type::Sliced && sprite->Width > 0 &&
            sprite->Height > 0) {
            const float aspect = sprite->Width / sprite->Height;
            // The side with room to spare shrinks and the picture is centred: a square sprite in a
            // 200 x 100 rect is drawn 100 wide, 50 in from the left. The floor on the height
            // avoids dividing by zero.
            if (rect.width / std::max(rect.height, 1e-6f) > aspect) {
                area.width = rect.height * aspect;
                area.x = rect.x + (rect.width - area.width) * 0.5f;
            } else {
                area.height = rect.width / aspect;
                area.y = rect.y + (rect.height - area.height) * 0.5f;
            }
        }
    }
    switch (image.Type) {
        case Image::Type::Simple:
            BuildSimple(area, uvMin, uvMax, color, out);
            break;
        case Image::Type::Sliced:
            if (sprite) {
                BuildSliced(area, *sprite, uvMin, uvMax, color, out);
            } else {
                BuildSimple(area, uvMin, uvMax, color, out);
            }
            break;
        case Image::Type::Filled:
            BuildFilled(area, image.FillMethod, image.FillOrigin, image.FillAmount, image.FillClockwise,
                        uvMin, uvMax, color, out);
            break;
    }
}

}  // namespace tw
