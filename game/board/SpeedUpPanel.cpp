/*
 * Sells extra speed-up time and shows how much is left. A purchase does not change the time
 * itself: it sends an event, and UIManager::OnSpeedUpEnter moves the end time in UserData. The
 * panel reads that end time again each frame, so a purchase shows up in the timer and the bar
 * without any further call.
 */
#include "game/board/SpeedUpPanel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Object.h"
#include "game/data/MathUtils.h"
#include "game/data/NumberText.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/PanelParts.h"
#include "game/player/GameDataManager.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"
#include "game/services/RewardVideo.h"

namespace game {

// Fractions are cut off and negative input shows as zero. The hours wrap after a day: 90061
// seconds are 25 h 1 min 1 s and give "01:01:01".
std::string SpeedUpPanel::FormatTimer(float seconds) {
    const long long whole = seconds > 0 ? static_cast<long long>(seconds) : 0;
    const int hours = int(whole / 3600 % 24);
    const int minutes = int(whole / 60 % 60);
    const int secs = int(whole % 60);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, secs);
    return text;
}

void SpeedUpPanel::Start() {
    panel_parts::SetText(TextPrice, std::to_string(StaticDatas::SpeedUpCostDiamond));
    panel_parts::SetText(TextDesc, FormatText(Texts::String_SpeedUpDesc,
                                              NumberText::General(StaticDatas::SpeedUpOnceAddTime)));
    ShowTimeLeft();
}

void SpeedUpPanel::Update() {
    ShowTimeLeft();
}

void SpeedUpPanel::ShowTimeLeft() {
    // The subtraction comes before the narrowing to float, because a large clock value held as a
    // float would lose whole seconds. An end time in the past gives zero.
    const float left = std::max(0.0f, float(UserData::SpeedUpTime - MathUtils::GetCurrentTimeSecond()));
    panel_parts::SetText(TextTimer, FormatTimer(left));
    // If one purchase adds 250 seconds, the bar is full at 2000, and 500 seconds left fill a
    // quarter. Beyond that the bar stays full while the timer text goes on growing.
    panel_parts::SetFill(ImgProgress,
                         std::min(1.0f, left / (StaticDatas::SpeedUpOnceAddTime * float(gridCount))));
}

void SpeedUpPanel::OnClickBtnVideoBuySpeedUp() {
    // No click here: the video takes the sound over. The click comes with the reward.
    GameHelper::PlayRewardVideo(
        [] {
            Events::Send(Texts::EventOnSpeedUpEnter, StaticDatas::SpeedUpOnceAddTime);
            ui::PlayClickSound();
        },
        {}, {}, Texts::VideoParameterSpeedUp);
}

void SpeedUpPanel::OnClickBtnDiamondBuySpeedUp() {
    // A balance exactly equal to the cost is enough.
    if (UserData::CurrentDiamond >= StaticDatas::SpeedUpCostDiamond) {
        Events::Send(Texts::EventOnSpeedUpEnter, StaticDatas::SpeedUpOnceAddTime);
        GameDataManager::AddDiamond(-double(StaticDatas::SpeedUpCostDiamond));
    }
    ui::PlayClickSound();
}

void SpeedUpPanel::OnClickBtnClose() {
    RaiseClose();
    ui::PlayClickSound();
}

}  // namespace game
