#pragma once
// The glow that plays while the UFO earning bonus runs.

#include <string>

#include "game/meta/Panel.h"

namespace tw {
class Transform;
}

namespace game {

class EarningUpEffectPanel : public Panel {
public:
    // Builds the panel's interface under `parent`, hidden.
    static EarningUpEffectPanel* Create(tw::Transform* parent);

    void ShowEarningUpEffect(bool show);
};

}  // namespace game
