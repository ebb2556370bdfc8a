// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/board/OfflineEarningPanel.h"

#include "engine/core/GameObject.h"

namespace game {

OfflineEarningPanel* OfflineEarningPanel::Create(tw::Transform* parent) {
    tw::GameObject* object = tw::GameObject::Create("OfflineEarningPanel", parent);
    object->SetActive(false);
    return object->AddComponent<OfflineEarningPanel>();
}

void OfflineEarningPanel::ShowEarning(float) {}
void OfflineEarningPanel::OnClickBtnGet() {}
void OfflineEarningPanel::OnClickBtnVideoGet() {}
void OfflineEarningPanel::OnClickBtnClose() {}

}  // namespace game
