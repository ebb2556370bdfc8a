#pragma once
// Base of the controls a finger presses (buttons, toggles, sliders): whether the
// control is interactable, and the feedback it gives while pressed or disabled. The
// feedback is a tint of its target graphic (Graphic::TintColor, so the colour the game
// sets stays its own) or a scale of the control's own transform.
//
// A control is interactable when Interactable is set and every enclosing CanvasGroup
// allows interaction. It looks pressed while a finger that pressed it is down and
// still over it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace tw {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class TransitionMode { None, ColorTint, Scale };
    enum class State { Normal, Pressed, Disabled };

    bool Interactable = true;
    TransitionMode Transition = TransitionMode::ColorTint;
    WeakRef<Graphic> TargetGraphic;  // empty: the Graphic on this object, found at Awake
    tw::Color NormalColor{1, 1, 1, 1};
    tw::Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    tw::Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float PressedScale = 0.92f;  // for TransitionMode::Scale, of the scale at the press

    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPressed() const { return pressed_ && inside_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows changes of Interactable and of enclosing canvas groups.
    void LateUpdate() override;

protected:
    // Applies the feedback of the current state; controls call it after a change.
    void RefreshState();

private:
    void ApplyState(State state);

    bool pressed_ = false;
    bool inside_ = false;
    State shown_ = State::Normal;
    Vector3 restScale_{1, 1, 1};
    bool scaled_ = false;
};

}  // namespace tw
