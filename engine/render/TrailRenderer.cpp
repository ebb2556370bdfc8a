/*
 * Keeps a short history of where an object has been and turns it into a strip of triangles.
 * LateUpdate appends to points_ and Draw reads it, and both first drop expired points by the same
 * game clock. Points are appended with the current time, which keeps them in the order the expiry
 * relies on. Draw builds its nodes from oldest to newest, so the strip runs towards the object.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace tw {

void TrailRenderer::Clear() {
    points_.clear();
}

// Erases everything before the first point still alive. A Lifetime of zero or less keeps nothing,
// since an age of 0 is not below 0.
void TrailRenderer::DropExpired(double now) {
    const double lifetime = std::max(0.0f, Lifetime);
    const auto alive = std::find_if(points_.begin(), points_.end(),
                                    [&](const Point& p) { return now - p.time < lifetime; });
    points_.erase(points_.begin(), alive);
}

void TrailRenderer::LateUpdate() {
    const double now = tw::Time::GameTime();
    DropExpired(now);
    if (!Emitting) {
        return;
    }
    const Vector3 at = GetTransform().Position();
    const Vector2 position{at.x, at.y};
    if (points_.empty() || (position - points_.back().position).Length() >= MinVertexDistance) {
        points_.push_back({position, now});
    }
}

void TrailRenderer::Draw(WorldDrawContext& context) {
    const double now = tw::Time::GameTime();
    DropExpired(now);
    // The ribbon runs through the remembered points and ends at the object itself.
    struct Node {
        Vector2 position;
        float age;  // 0 at the head, 1 at the end of the lifetime
    };
    std::vector<Node> nodes;
    nodes.reserve(points_.size() + 1);
    const float lifetime = std::max(1e-4f, Lifetime);
    for (const Point& p : points_) {
        nodes.push_back({p.position, std::clamp(float(now - p.time) / lifetime, 0.0f, 1.0f)});
    }
    const Vector3 at = GetTransform().Position();
    // Remembered points can lag by up to MinVertexDistance, so the current position closes that
    // gap unless it would double the last node.
    if (Emitting && (nodes.empty() || (Vector2{at.x, at.y} - nodes.back().position).Length() > 1e-4f)) {
        nodes.push_back({{at.x, at.y}, 0});
    }
    if (nodes.size() < 2) {
        return;
    }
    vertices_.clear();
    indices_.clear();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Across the ribbon: square to the path through the neighbours.
        const Vector2 ahead = nodes[std::min(i + 1, nodes.size() - 1)].position;
        const Vector2 behind = nodes[i == 0 ? 0 : i - 1].position;
        Vector2 along = ahead - behind;
        const float length = along.Length();
        // Neighbours at the same spot give no direction, so a fixed one avoids dividing by zero.
        along = length > 1e-6f ? along / length : Vector2{0, 1};
        const Vector2 across{-along.y, along.x};
        const float age = nodes[i].age;
        const float halfWidth = 0.5f * (StartWidth + (EndWidth - StartWidth) * age);
        const Color color = Color::Lerp(StartColor, EndColor, age);
        const Vector2 left = nodes[i].position + across * halfWidth;
        const Vector2 right = nodes[i].position - across * halfWidth;
        vertices_.push_back({context.screenFromWorld.MultiplyPoint(left), {0, 0}, color});
        vertices_.push_back({context.screenFromWorld.MultiplyPoint(right), {1, 0}, color});
        if (i > 0) {
            // Two vertices per node: the segment ending at node 2 has base 2 and triangles 2, 3, 4
            // and 4, 3, 5.
            const int base = int(2 * (i - 1));
            for (const int index : {base, base + 1, base + 2, base + 2, base + 1, base + 3}) {
                indices_.push_back(index);
            }
        }
    }
    DrawEffects effects;
    effects.Additive = Additive;
    context.renderer.DrawTriangles(nullptr, vertices_, indices_, effects);
}

}  // namespace tw
