#pragma once
// The payload of "EventShowMessageBoxPanel": what the scene's message box shows. Each
// request makes a new one; the box that receives it keeps its own copy.

#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "game/data/Texts.h"

namespace game {

enum class MessageBoxType {
    Message = 0,  // a plain notice
    Reward = 1,   // a reward announcement with a picture
};

struct MessageBoxParameter {
    MessageBoxType Type = MessageBoxType::Reward;
    std::string Title{Texts::String_CONGRATULATIONS};
    tw::SpriteRef Sprite;  // the reward picture (Reward only); none by default
    std::string Desc;
    std::function<void()> OnClose;  // run when the box is closed; none by default
    std::string BtnText{Texts::String_OK};
    std::string ReplenishDesc;  // extra line under the reward
};

}  // namespace game
