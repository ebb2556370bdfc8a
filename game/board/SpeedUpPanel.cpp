// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/board/SpeedUpPanel.h"

#include "engine/core/GameObject.h"

namespace game {

SpeedUpPanel* SpeedUpPanel::Create(tw::Transform* parent) {
    tw::GameObject* object = tw::GameObject::Create("SpeedUpPanel", parent);
    object->SetActive(false);
    return object->AddComponent<SpeedUpPanel>();
}

void SpeedUpPanel::OnClickBtnVideoBuySpeedUp() {}
void SpeedUpPanel::OnClickBtnDiamondBuySpeedUp() {}
void SpeedUpPanel::OnClickBtnClose() {}

}  // namespace game
