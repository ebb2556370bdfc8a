#pragma once
// Alpha and interaction for a whole UI subtree: panels fade as one, and a group can
// stop its subtree from catching pointer events.

#include "engine/core/Component.h"

namespace tw {

class Transform;

class CanvasGroup : public Component {
public:
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    // Product of the alphas of the enabled groups on this transform and its ancestors
    // (up to a group that ignores its parents).
    static float CombinedAlpha(const Transform& transform);
    // Whether pointer events may reach elements under this transform.
    static bool AllowsRaycasts(const Transform& transform);
    static bool AllowsInteraction(const Transform& transform);
};

}  // namespace tw
