/*
 * The trails are collected once on waking, those of inactive children included. The jump is
 * measured from one frame to the next, so slow movement does not add up to a clear.
 */
#include "game/fight/ClearTrailRenderOnDisable.h"

#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"

namespace game {

void ClearTrailRenderOnDisable::Awake() {
    for (tw::TrailRenderer* trail : GetGameObject().GetComponentsInChildren<tw::TrailRenderer>(true)) {
        trails.emplace_back(trail);
    }
    lastPosition = GetTransform().Position();
}

void ClearTrailRenderOnDisable::OnEnable() {
    ClearTrails();
}

void ClearTrailRenderOnDisable::Update() {
    const Vector3 position = GetTransform().Position();
    if (ClearOverDistance > 0 && (position - lastPosition).Length() >= ClearOverDistance) {
        ClearTrails();
    }
    lastPosition = position;
}

void ClearTrailRenderOnDisable::ClearTrails() {
    for (const WeakRef<tw::TrailRenderer>& trail : trails) {
        // A trail destroyed since Awake gives null here and is skipped.
        if (tw::TrailRenderer* live = trail.Get()) {
            live->Clear();
        }
    }
}

}  // namespace game
