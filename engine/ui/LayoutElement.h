#pragma once
// Overrides of how a parent layout group treats this element: left out of the layout
// altogether, or a preferred size other than the one measured.

#include "engine/core/Component.h"

namespace tw {

class LayoutElement : public Component {
public:
    bool IgnoreLayout = false;
    float PreferredWidth = -1;  // below 0: not set
    float PreferredHeight = -1;
};

}  // namespace tw
