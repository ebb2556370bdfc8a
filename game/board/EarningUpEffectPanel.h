#pragma once
// The glow that plays while the UFO earning bonus runs.

#include <string>

#include "game/meta/Panel.h"

namespace game {

class EarningUpEffectPanel : public Panel {
public:
    void ShowEarningUpEffect(bool show);
};

}  // namespace game
