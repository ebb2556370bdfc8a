// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/meta/SettingPanel.h"

#include "engine/core/GameObject.h"

namespace game {

SettingPanel* SettingPanel::Create(tw::Transform* parent) {
    tw::GameObject* object = tw::GameObject::Create("SettingPanel", parent);
    object->SetActive(false);
    return object->AddComponent<SettingPanel>();
}

void SettingPanel::OnClickBtnSoundFX() {}
void SettingPanel::OnClickBtnMusic() {}
void SettingPanel::OnChangePlayerCtrlDragSpeed(float) {}
void SettingPanel::OnClickClose() {}

}  // namespace game
