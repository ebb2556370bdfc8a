#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tw {
namespace {
// The enabled groups from `transform` up, until one ignores its parents or `visit`
// returns false. Runs for every raycast hit and every selectable each frame, so it
// reads the cached parts of UI elements and never allocates.
template <class Visit>
void ForEachGroup(const Transform& transform, Visit visit) {
    for (const Transform* t = &transform; t; t = t->Parent()) {
        bool stop = false;
        auto consider = [&](const CanvasGroup& group) {
            if (!group.IsActiveAndEnabled()) {
                return true;
            }
            stop = stop || group.IgnoreParentGroups;
            return visit(group);
        };
        const GameObject& object = t->GetGameObject();
        if (const RectTransform* rect = RectTransform::Of(object)) {
            for (const CanvasGroup* group : rect->GetParts().groups) {
                if (!consider(*group)) {
                    return;
                }
            }
        } else {
            for (const auto& component : object.Components()) {
                if (auto* group = dynamic_cast<const CanvasGroup*>(component.get());
                    group && !consider(*group)) {
                    return;
                }
            }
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
