// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/meta/TipMessagePanel.h"

#include "engine/core/GameObject.h"

namespace game {

TipMessagePanel* TipMessagePanel::Create(tw::Transform* parent) {
    tw::GameObject* object = tw::GameObject::Create("TipMessagePanel", parent);
    object->SetActive(false);
    return object->AddComponent<TipMessagePanel>();
}

void TipMessagePanel::ShowContent(const std::string&) {}

}  // namespace game
