#pragma once
// The common dialog for notices and reward announcements. Opened on the panel
// stack by "EventShowMessageBoxPanel".

#include <string>

#include "game/meta/Panel.h"

namespace game {

struct MessageBoxParameter;

class MessageBoxPanel : public Panel {
public:
    void Init(const MessageBoxParameter& parameter);
    void OnClickClose();
};

}  // namespace game
