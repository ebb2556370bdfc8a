// Placeholders until the panels' interfaces are built: an empty, hidden object that
// carries the panel component.
#include "game/scenes/MainScenePanels.h"

#include "engine/core/GameObject.h"
#include "game/board/EarningUpEffectPanel.h"
#include "game/board/EasyDiamondMove.h"
#include "game/board/FreeUpPanel.h"
#include "game/board/NewUnlockPanel.h"
#include "game/board/OfflineEarningPanel.h"
#include "game/board/SpeedUpPanel.h"
#include "game/meta/CommentPanel.h"
#include "game/meta/GuidePanel.h"
#include "game/meta/MessageBoxPanel.h"
#include "game/meta/QuestsPanel.h"
#include "game/meta/SettingPanel.h"
#include "game/meta/TipMessagePanel.h"

namespace game {
namespace {
// T is the panel component to attach, and the returned pointer is that component, not the object,
// so a caller that needs the object has to reach it through the component.
template <class T>
T* HiddenPanel(const char* name, tw::Transform* parent) {
    tw::GameObject* object = tw::GameObject::Create(name, parent);
    // Switched off before the component is added, so the panel is attached to an object that is
    // already inactive. With the two steps swapped it would be attached to a live one.
    object->SetActive(false);
    return object->AddComponent<T>();
}
}  // namespace

// The type and the object's name are given separately, so renaming the class leaves the name in
// the scene unchanged.
OfflineEarningPanel* BuildOfflineEarningPanel(tw::Transform* p) {
    return HiddenPanel<OfflineEarningPanel>("OfflineEarningPanel", p);
}
SpeedUpPanel* BuildSpeedUpPanel(tw::Transform* p) {
    return HiddenPanel<SpeedUpPanel>("SpeedUpPanel", p);
}
FreeUpPanel* BuildFreeUpPanel(tw::Transform* p) {
    return HiddenPanel<FreeUpPanel>("FreeUpPanel", p);
}
NewUnlockPanel* BuildNewUnlockPanel(tw::Transform* p) {
    return HiddenPanel<NewUnlockPanel>("NewUnlockPanel", p);
}
EarningUpEffectPanel* BuildEarningUpEffectPanel(tw::Transform* p) {
    return HiddenPanel<EarningUpEffectPanel>("EarningUpEffectPanel", p);
}
MessageBoxPanel* BuildMessageBoxPanel(tw::Transform* p) {
    return HiddenPanel<MessageBoxPanel>("MessageBoxPanel", p);
}
TipMessagePanel* BuildTipMessagePanel(tw::Transform* p) {
    return HiddenPanel<TipMessagePanel>("TipMessagePanel", p);
}
SettingPanel* BuildSettingPanel(tw::Transform* p) {
    return HiddenPanel<SettingPanel>("SettingPanel", p);
}
CommentPanel* BuildCommentPanel(tw::Transform* p) {
    return HiddenPanel<CommentPanel>("CommentPanel", p);
}
// Doesn't go through HiddenPanel, which would switch the object off: this layer is left active
// from the moment it is built.
EasyDiamondMove* BuildEasyDiamondMove(tw::Transform* p) {
    return tw::GameObject::Create("EasyDiamondMove", p)->AddComponent<EasyDiamondMove>();
}

}  // namespace game
