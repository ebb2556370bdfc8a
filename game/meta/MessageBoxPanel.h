#pragma once
// The common dialog for notices and reward announcements. Opened on the panel stack by
// "EventShowMessageBoxPanel"; a second request while it is open fills the same box
// again, and only the last request's close action remains.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/Panel.h"

namespace game {

struct MessageBoxParameter;

class MessageBoxPanel : public Panel {
public:
    // Set by the scene.
    tw::Text* TextTitle = nullptr;
    tw::GameObject* RewardGroup = nullptr;  // the picture and the amount of a reward
    tw::Image* ImgRewardIcon = nullptr;
    tw::Text* TextRewardDesc = nullptr;
    tw::Text* TextMessageDesc = nullptr;  // the body of a plain notice
    tw::Text* TextBtn = nullptr;
    tw::Text* TextReplenishDesc = nullptr;

    void Init(const MessageBoxParameter& parameter);
    void OnClickClose();

private:
    std::function<void()> onClose;
};

}  // namespace game
