#pragma once
// Sizes its own element to its preferred size (what its layout group needs for the
// children), per axis; the scroll content of a list grows with its entries this way.
// The pivot stays put, so a content pivoted at its top grows downwards.

#include "engine/core/Component.h"

namespace tw {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    // Run by the canvas layout pass.
    void Apply();
};

}  // namespace tw
