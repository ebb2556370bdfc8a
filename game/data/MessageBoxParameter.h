#pragma once
// The payload of "EventShowMessageBoxPanel": what a message box shows and does when it
// closes. A new object per request; the box keeps it after the event.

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
    tw::SpriteRef Sprite;  // reward picture (Reward only)
    std::string Desc;
    std::function<void()> OnClose;
    std::string BtnText{Texts::String_OK};
    std::string ReplenishDesc;
};

}  // namespace game
