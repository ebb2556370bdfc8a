/*
 * Works out the coins earned while away and pays them once on collecting, or multiplied after a
 * rewarded video.
 */
#include "game/board/OfflineEarningPanel.h"

#include "engine/core/Object.h"
#include "game/data/MathUtils.h"
#include "game/data/Texts.h"
#include "game/meta/PanelParts.h"
#include "game/player/GameDataManager.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"
#include "game/services/RewardVideo.h"

namespace game {
namespace {
constexpr double videoMultiplier = 3;
}

void OfflineEarningPanel::ShowEarning(float seconds) {
    // 600 seconds at 50 coins a second and a rate of 0.5 offer 15000 coins, or 45000 with the
    // video.
    earning = double(seconds) * UserData::GetTotalEarningPerSec() * double(UserData::GetOfflineEarningRate());
    panel_parts::SetText(TextEarning, MathUtils::GetSpecialUnitNumber(earning));
}

void OfflineEarningPanel::OnClickBtnGet() {
    GameDataManager::AddCoin(earning);
    RaiseClose();
    ui::PlayClickSound();
}

void OfflineEarningPanel::OnClickBtnVideoGet() {
    // The reward may arrive after the panel is gone (a scene change during the video).
    tw::WeakRef<OfflineEarningPanel> self(this);
    GameHelper::PlayRewardVideo(
        [self] {
            // The amount is read when the reward arrives, so a newer ShowEarning counts. If the
            // panel is gone, nothing is paid.
            if (OfflineEarningPanel* panel = self.Get()) {
                GameDataManager::AddCoin(panel->earning * videoMultiplier);
                panel->RaiseClose();
                ui::PlayClickSound();
            }
        },
        {}, {}, Texts::VideoParameterMoreOfflineEarnings);
}

void OfflineEarningPanel::OnClickBtnClose() {
    RaiseClose();
    ui::PlayClickSound();
}

}  // namespace game
