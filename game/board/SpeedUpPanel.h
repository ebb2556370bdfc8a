#pragma once
// Sells 250 seconds of doubled speed for diamonds or a video. Opened on the panel stack.

#include <string>

#include "game/meta/Panel.h"

namespace game {

class SpeedUpPanel : public Panel {
public:
    void OnClickBtnVideoBuySpeedUp();
    void OnClickBtnDiamondBuySpeedUp();
    void OnClickBtnClose();
};

}  // namespace game
