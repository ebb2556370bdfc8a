#pragma once
// Placeholder for the 2D trigger service; the physics work fills it in.

namespace tw {

class PhysicsWorld2D {
public:
    void Step(float /*fixedDelta*/) {}
    void Clear() {}
};

}  // namespace tw
