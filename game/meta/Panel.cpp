#include "game/meta/Panel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/data/Texts.h"

namespace game {

void Panel::Show() {
    tw::GameObject& object = GetGameObject();
    if (object.ActiveSelf()) {
        return;
    }
    object.SetActive(true);
    // A small pop so an opening panel reads as a new layer, on the unscaled clock so it
    // also plays in the fight's slow motion.
    tw::Transform& transform = GetTransform();
    tw::Tweens::KillAll(&object);
    transform.SetLocalScale({0.9f, 0.9f, 1});
    tw::Tweens::Scale(transform, {1, 1, 1}, 0.15f)
        .SetEase(tw::Ease::OutBack)
        .SetUpdate(tw::UpdateType::Unscaled);
}

void Panel::Hide() {
    tw::GameObject& object = GetGameObject();
    tw::Tweens::KillAll(&object);
    object.GetTransform().SetLocalScale({1, 1, 1});
    object.SetActive(false);
}

bool Panel::IsShown() const {
    return GetGameObject().ActiveSelf();
}

void Panel::PressBack() {
    if (tw::Button* button = CloseButton.Get()) {
        button->Press();  // does nothing while the button is hidden or not interactable
    }
}

void Panel::RaiseClose() {
    Events::Send(Texts::EventOnPanelClose, &GetGameObject());
}

}  // namespace game
