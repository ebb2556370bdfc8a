// Placeholders until the quests panel and the tutorial overlay are built: an empty,
// hidden object that carries the panel component. The other panels' layouts live in
// game/scenes/panels/, one file each.
#include "game/scenes/MainScenePanels.h"

#include "engine/core/GameObject.h"
#include "game/meta/GuidePanel.h"
#include "game/meta/QuestsPanel.h"

namespace game {
namespace {
template <class T>
T* HiddenPanel(const char* name, tw::Transform* parent) {
    tw::GameObject* object = tw::GameObject::Create(name, parent);
    object->SetActive(false);
    return object->AddComponent<T>();
}
}  // namespace

QuestsPanel* BuildQuestsPanel(tw::Transform* p) {
    return HiddenPanel<QuestsPanel>("QuestsPanel", p);
}
GuidePanel* BuildGuidePanel(tw::Transform* p) {
    return HiddenPanel<GuidePanel>("GuidePanel", p);
}

}  // namespace game
