#pragma once
// The common dialog for notices and reward announcements. Opened on the panel
// stack by "EventShowMessageBoxPanel".

#include <string>

#include "game/meta/Panel.h"

namespace tw {
class Transform;
}

namespace game {

struct MessageBoxParameter;

class MessageBoxPanel : public Panel {
public:
    // Builds the panel's interface under `parent`, hidden.
    static MessageBoxPanel* Create(tw::Transform* parent);

    void Init(const MessageBoxParameter& parameter);
    void OnClickClose();
};

}  // namespace game
