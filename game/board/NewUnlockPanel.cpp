// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/board/NewUnlockPanel.h"

#include "engine/core/GameObject.h"

namespace game {

NewUnlockPanel* NewUnlockPanel::Create(tw::Transform* parent) {
    tw::GameObject* object = tw::GameObject::Create("NewUnlockPanel", parent);
    object->SetActive(false);
    return object->AddComponent<NewUnlockPanel>();
}

void NewUnlockPanel::Play(int) {}
void NewUnlockPanel::OnClickClose() {}

}  // namespace game
