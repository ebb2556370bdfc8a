#pragma once
// A panel of a scene: built once with the scene, then shown and hidden, never created
// per use. Panels on the scene controller's stack close by raising "EventOnPanelClose"
// with their object (RaiseClose); the others hide themselves. Each panel has its own
// Init(...) with the content it shows, run by whoever opens it.

#include "engine/core/Component.h"

namespace game {

class Panel : public tw::Component {
public:
    // Makes the panel visible (its object active) with a short pop-in.
    void Show();
    // Hides the panel (its object inactive).
    void Hide();
    bool IsShown() const;

protected:
    // Asks the scene controller to close this panel through the panel stack.
    void RaiseClose();
};

}  // namespace game
