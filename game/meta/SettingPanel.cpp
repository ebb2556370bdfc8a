// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/meta/SettingPanel.h"

namespace game {

void SettingPanel::OnClickBtnSoundFX() {}
void SettingPanel::OnClickBtnMusic() {}
void SettingPanel::OnChangePlayerCtrlDragSpeed(float) {}
void SettingPanel::OnClickClose() {}

}  // namespace game
