#pragma once
// The offline earnings offer: what the board earned while the game was away,
// three times as much for a rewarded video. Opened on the panel stack.

#include <string>

#include "game/meta/Panel.h"

namespace game {

class OfflineEarningPanel : public Panel {
public:
    void ShowEarning(float seconds);
    void OnClickBtnGet();
    void OnClickBtnVideoGet();
    void OnClickBtnClose();
};

}  // namespace game
