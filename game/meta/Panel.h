#pragma once
// A panel of a scene: built once with the scene, then shown and hidden, never created
// per use. Panels on the scene controller's stack close by raising "EventOnPanelClose"
// with their object (RaiseClose); the others hide themselves. Each panel has its own
// Init(...) with the content it shows, run by whoever opens it.
//
// The back key (Escape, a phone's back button) presses the panel's CloseButton, so it
// closes the panel exactly as that button does; a panel without one ignores it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tw {
class Button;
}  // namespace tw

namespace game {

class Panel : public tw::Component {
public:
    // Makes the panel visible (its object active) with a short pop-in.
    void Show();
    // Hides the panel (its object inactive).
    void Hide();
    bool IsShown() const;

    // The button that closes the panel (its close cross, or the OK of a message box).
    tw::WeakRef<tw::Button> CloseButton;
    // What the back key does: a press of CloseButton, when the player could press it.
    void PressBack();

protected:
    // Asks the scene controller to close this panel through the panel stack.
    void RaiseClose();
};

}  // namespace game
