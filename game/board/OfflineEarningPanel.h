#pragma once
// The offline earnings offer: what the board earned while the game was away, three
// times as much for a rewarded video. Opened on the panel stack; closing without
// collecting forfeits the amount.

#include "engine/ui/Text.h"
#include "game/meta/Panel.h"

namespace game {

class OfflineEarningPanel : public Panel {
public:
    // Set by the scene.
    tw::Text* TextEarning = nullptr;

    // Offers the board's earnings of `seconds` away (not capped), replacing any offer.
    void ShowEarning(float seconds);
    void OnClickBtnGet();
    void OnClickBtnVideoGet();
    void OnClickBtnClose();

    double Earning() const { return earning; }

private:
    double earning = 0;
};

}  // namespace game
