/*
 * Resizes an element to its preferred size on the axes set to fit, taking the measurement from
 * layout::PreferredSize.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace tw {

void ContentSizeFitter::Apply() {
    const bool fitX = HorizontalFit == FitMode::PreferredSize;
    const bool fitY = VerticalFit == FitMode::PreferredSize;
    auto* rect = RectTransform::Of(GetGameObject());
    if ((!fitX && !fitY) || !rect) {
        return;
    }
    // Both sizes are read before either axis changes. With no layout group, sprite or
    // preferred-size override, the preferred size is the current one and nothing is set.
    const Vector2 preferred = layout::PreferredSize(*rect);
    const Vector2 size = rect->Size();
    if (fitX && std::fabs(size.x - preferred.x) > 1e-3f) {
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
    }
    if (fitY && std::fabs(size.y - preferred.y) > 1e-3f) {
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
    }
}

}  // namespace tw
