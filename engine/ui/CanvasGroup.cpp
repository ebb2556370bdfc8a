#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace tw {
namespace {
template <class Visit>
void ForEachGroup(const Transform& transform, Visit visit) {
    for (const Transform* t = &transform; t; t = t->Parent()) {
        for (CanvasGroup* group : t->GetGameObject().GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) {
                continue;
            }
            if (!visit(*group) || group->IgnoreParentGroups) {
                return;
            }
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
