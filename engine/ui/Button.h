#pragma once
// A button: a click (press and release over it, no drag between) calls every OnClick
// listener while the button is interactable. It plays no sound itself; the game's
// handlers do.
//
//   button->OnClick.AddListener([this] { OnClickBuy(); });

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace tw {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> OnClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // What a click does, for code that forwards a click it caught elsewhere.
    void Press();
};

}  // namespace tw
