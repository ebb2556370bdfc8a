#pragma once
// A fading ribbon behind a moving object: each frame the object's world position is
// remembered (a new point once it moved MinVertexDistance from the last one), points
// older than Time fall off the tail, and the ribbon through them is drawn from the
// object back, its width and colour blended from the head's to the tail's by age.
//
// Clear() forgets every point (a pooled object spawned somewhere else must not draw a
// streak from where it was). A disabled trail keeps its points and adds none; the tail
// still ages, so it has faded when the trail comes back.

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/WorldDrawable.h"

namespace tw {

class TrailRenderer : public WorldDrawable {
public:
    float Lifetime = 0.3f;           // seconds a point lives
    float MinVertexDistance = 0.1f;  // world units between remembered points
    float StartWidth = 0.2f;         // world units, at the head
    float EndWidth = 0;              // at the tail
    Color StartColor{1, 1, 1, 1};
    Color EndColor{1, 1, 1, 0};
    bool Additive = false;
    bool Emitting = true;  // false: no new points, the tail fades away

    void Clear();
    int PointCount() const { return int(points_.size()); }

    void LateUpdate() override;
    void Draw(WorldDrawContext& context) override;

private:
    struct Point {
        Vector2 position;
        double time;
    };
    void DropExpired(double now);

    std::vector<Point> points_;  // oldest first
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace tw
