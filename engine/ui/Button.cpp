/*
 * Sends pointer clicks and forwarded presses through one check before invoking OnClick.
 */
#include "engine/ui/Button.h"

namespace tw {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        OnClick.Invoke();
    }
}

}  // namespace tw
