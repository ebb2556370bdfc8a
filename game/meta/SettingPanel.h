#pragma once
// Music, sound effects and fight steering sensitivity. Shown without the stack.

#include <string>

#include "game/meta/Panel.h"

namespace game {

class SettingPanel : public Panel {
public:
    void OnClickBtnSoundFX();
    void OnClickBtnMusic();
    void OnChangePlayerCtrlDragSpeed(float value);
    void OnClickClose();
};

}  // namespace game
