#pragma once
// Sells 250 seconds of doubled speed for diamonds or a video. Opened on the panel stack.

#include <string>

#include "game/meta/Panel.h"

namespace tw {
class Transform;
}

namespace game {

class SpeedUpPanel : public Panel {
public:
    // Builds the panel's interface under `parent`, hidden.
    static SpeedUpPanel* Create(tw::Transform* parent);

    void OnClickBtnVideoBuySpeedUp();
    void OnClickBtnDiamondBuySpeedUp();
    void OnClickBtnClose();
};

}  // namespace game
