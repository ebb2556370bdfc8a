/*
 * Turns pointer events and interactability into one of three states and shows it as a tint or a
 * scale. The pointer handlers update two flags and call RefreshState, which applies feedback only
 * when the computed state differs from the one shown. LateUpdate repeats that check, since a
 * change of Interactable or of a canvas group raises no event here.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace tw {

bool Selectable::IsInteractable() const {
    return Interactable && CanvasGroup::AllowsInteraction(GetTransform());
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) {
        return State::Disabled;
    }
    return IsPressed() ? State::Pressed : State::Normal;
}

void Selectable::Awake() {
    if (!TargetGraphic) {
        TargetGraphic = GetGameObject().GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    shown_ = State::Normal;
    RefreshState();
}

// Applies Normal directly, because CurrentState could still answer Disabled; this also gives back
// a scale taken by a press.
void Selectable::OnDisable() {
    pressed_ = false;
    inside_ = false;
    ApplyState(State::Normal);
}

void Selectable::LateUpdate() {
    if (Transition != TransitionMode::None) {
        RefreshState();
    }
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    // A press that begins while the control is not interactable does not count later, even if the
    // control becomes interactable under the finger.
    pressed_ = IsInteractable();
    inside_ = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
    pressed_ = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    inside_ = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    inside_ = false;
    RefreshState();
}

void Selectable::RefreshState() {
    const State state = CurrentState();
    if (state != shown_) {
        ApplyState(state);
    }
}

void Selectable::ApplyState(State state) {
    shown_ = state;
    if (Transition == TransitionMode::ColorTint) {
        Graphic* graphic = TargetGraphic ? TargetGraphic.Get() : GetGameObject().GetComponent<Graphic>();
        if (graphic) {
            graphic->TintColor = state == State::Pressed    ? PressedColor
                                 : state == State::Disabled ? DisabledColor
                                                            : NormalColor;
        }
    }
    // The scale is taken at the press and given back at the release, so an animation
    // that scales the control between presses keeps its say.
    Transform& transform = GetTransform();
    // Without scaled_, a second pass would store the shrunk scale as the rest scale. The release
    // branch does not look at Transition, so a mode changed during a press still gets its scale
    // back.
    if (state == State::Pressed && Transition == TransitionMode::Scale && !scaled_) {
        restScale_ = transform.LocalScale();
        transform.SetLocalScale({restScale_.x * PressedScale, restScale_.y * PressedScale, restScale_.z});
        scaled_ = true;
    } else if (state != State::Pressed && scaled_) {
        transform.SetLocalScale(restScale_);
        scaled_ = false;
    }
}

}  // namespace tw
