#pragma once
// Music, sound effects and fight steering sensitivity. Shown without the stack.

#include <string>

#include "game/meta/Panel.h"

namespace tw {
class Transform;
}

namespace game {

class SettingPanel : public Panel {
public:
    // Builds the panel's interface under `parent`, hidden.
    static SettingPanel* Create(tw::Transform* parent);

    void OnClickBtnSoundFX();
    void OnClickBtnMusic();
    void OnChangePlayerCtrlDragSpeed(float value);
    void OnClickClose();
};

}  // namespace game
