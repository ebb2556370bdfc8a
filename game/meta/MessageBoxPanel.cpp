/*
 * Fills the one message box from a request and runs that request's close action when the button is
 * pressed. Init replaces the stored action, even with an empty one, so an earlier request's action
 * cannot run later.
 */
#include "game/meta/MessageBoxPanel.h"

#include "game/data/MessageBoxParameter.h"
#include "game/meta/PanelParts.h"
#include "game/player/SoundEffects.h"

namespace game {
namespace {
constexpr std::string_view rewardSound = "Audio/Reward";
}

void MessageBoxPanel::Init(const MessageBoxParameter& parameter) {
    const bool reward = parameter.Type == MessageBoxType::Reward;
    if (reward) {
        panel_parts::SetSprite(ImgRewardIcon, parameter.Sprite);
        panel_parts::SetText(TextRewardDesc, parameter.Desc);
    } else {
        panel_parts::SetText(TextMessageDesc, parameter.Desc);
    }
    // Exactly one of the two bodies is visible; what an earlier request left in the other stays
    // there, hidden.
    panel_parts::SetShown(RewardGroup, reward);
    panel_parts::SetShown(TextMessageDesc, !reward);
    panel_parts::SetText(TextTitle, parameter.Title);
    onClose = parameter.OnClose;
    panel_parts::SetText(TextBtn, parameter.BtnText);
    panel_parts::SetText(TextReplenishDesc, parameter.ReplenishDesc);
    if (reward) {
        PlaySoundEffect(rewardSound, 1.0f, 1);
    }
}

void MessageBoxPanel::OnClickClose() {
    // Taken first: the action may fill the box again with an action of its own.
    if (std::function<void()> action = std::exchange(onClose, nullptr)) {
        action();
    }
    RaiseClose();
    ui::PlayClickSound();
}

}  // namespace game
