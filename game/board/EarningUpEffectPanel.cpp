// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/board/EarningUpEffectPanel.h"

#include "engine/core/GameObject.h"

namespace game {

EarningUpEffectPanel* EarningUpEffectPanel::Create(tw::Transform* parent) {
    tw::GameObject* object = tw::GameObject::Create("EarningUpEffectPanel", parent);
    object->SetActive(false);
    return object->AddComponent<EarningUpEffectPanel>();
}

void EarningUpEffectPanel::ShowEarningUpEffect(bool) {}

}  // namespace game
