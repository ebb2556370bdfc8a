// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/meta/MessageBoxPanel.h"

#include "engine/core/GameObject.h"
#include "game/meta/MessageBoxParameter.h"

namespace game {

MessageBoxPanel* MessageBoxPanel::Create(tw::Transform* parent) {
    tw::GameObject* object = tw::GameObject::Create("MessageBoxPanel", parent);
    object->SetActive(false);
    return object->AddComponent<MessageBoxPanel>();
}

void MessageBoxPanel::Init(const MessageBoxParameter&) {}
void MessageBoxPanel::OnClickClose() {}

}  // namespace game
