#pragma once
// The offline earnings offer: what the board earned while the game was away,
// three times as much for a rewarded video. Opened on the panel stack.

#include <string>

#include "game/meta/Panel.h"

namespace tw {
class Transform;
}

namespace game {

class OfflineEarningPanel : public Panel {
public:
    // Builds the panel's interface under `parent`, hidden.
    static OfflineEarningPanel* Create(tw::Transform* parent);

    void ShowEarning(float seconds);
    void OnClickBtnGet();
    void OnClickBtnVideoGet();
    void OnClickBtnClose();
};

}  // namespace game
