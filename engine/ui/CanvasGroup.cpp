#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace tw {
namespace {
// The enabled groups from `transform` up, until one ignores its parents or `visit`
// returns false. Walks the components directly: this runs for every raycast hit and
// every selectable each frame, so it must not allocate.
template <class Visit>
void ForEachGroup(const Transform& transform, Visit visit) {
    for (const Transform* t = &transform; t; t = t->Parent()) {
        bool stop = false;
        for (const auto& component : t->GetGameObject().Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || !group->IsActiveAndEnabled()) {
                continue;
            }
            if (!visit(*group)) {
                return;
            }
            stop = stop || group->IgnoreParentGroups;
        }
        if (stop) {
            return;
        }
    }
}
}  // namespace

float CanvasGroup::CombinedAlpha(const Transform& transform) {
    float alpha = 1;
    ForEachGroup(transform, [&](const CanvasGroup& group) {
        alpha *= group.Alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsRaycasts(const Transform& transform) {
    bool allowed = true;
    ForEachGroup(transform, [&](const CanvasGroup& group) {
        allowed = group.BlocksRaycasts;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsInteraction(const Transform& transform) {
    bool allowed = true;
    ForEachGroup(transform, [&](const CanvasGroup& group) {
        allowed = group.Interactable;
        return allowed;
    });
    return allowed;
}

}  // namespace tw
