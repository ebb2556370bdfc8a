#pragma once
// Keeps the trails of a pooled object from drawing streaks: every trail among its
// children is cleared each time the object comes back into play, and whenever it has
// jumped at least ClearOverDistance since the last frame (a recycled instance placed
// somewhere else while it stayed active).

#include <vector>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tw {
class TrailRenderer;
}

namespace game {

class ClearTrailRenderOnDisable : public Component {
public:
    float ClearOverDistance = 0;  // world units; 0: only on enable

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void ClearTrails();

    std::vector<WeakRef<tw::TrailRenderer>> trails;
    Vector3 lastPosition;
};

}  // namespace game
