// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/board/FreeUpPanel.h"

#include "engine/core/GameObject.h"

namespace game {

FreeUpPanel* FreeUpPanel::Create(tw::Transform* parent) {
    tw::GameObject* object = tw::GameObject::Create("FreeUpPanel", parent);
    object->SetActive(false);
    return object->AddComponent<FreeUpPanel>();
}

void FreeUpPanel::Init(const std::string&, int) {}
void FreeUpPanel::OnClickGet() {}
void FreeUpPanel::OnClickColse() {}
void FreeUpPanel::CreatePlane() {}

}  // namespace game
