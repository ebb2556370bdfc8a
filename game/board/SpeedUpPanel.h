#pragma once
// Sells 250 seconds of doubled speed for 10 diamonds or a video, and shows the time
// left with a bar of eight purchases' worth. Opened on the panel stack.

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/Panel.h"

namespace game {

class SpeedUpPanel : public Panel {
public:
    // The bar is full at this many purchases' worth of time.
    static constexpr int gridCount = 8;

    // Set by the scene.
    tw::Text* TextTimer = nullptr;
    tw::Image* ImgProgress = nullptr;  // a filled image
    tw::Text* TextDesc = nullptr;
    tw::Text* TextPrice = nullptr;

    void OnClickBtnVideoBuySpeedUp();
    void OnClickBtnDiamondBuySpeedUp();
    void OnClickBtnClose();

    // "HH:MM:SS" of whole seconds, the hours within a day (0-23).
    static std::string FormatTimer(float seconds);

    void Start() override;
    void Update() override;

private:
    void ShowTimeLeft();
};

}  // namespace game
