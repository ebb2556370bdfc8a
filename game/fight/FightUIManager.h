#pragma once
// The fight scene's small panel router: the loading cover (shown while a rewarded video
// is being fetched), the message box, and the stack of open panels. Opening a panel
// hides the one on top and puts the new one there; closing one hides it, takes it off
// and shows the new top.

#include <vector>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/EventBus.h"

namespace game {

class MessageBoxPanel;
class Panel;

class FightUIManager : public Component {
public:
    // Set in the scene.
    WeakRef<tw::GameObject> LoadingMask;
    WeakRef<game::MessageBoxPanel> MessageBoxPanel;

    // The panel stack, top last. A panel destroyed while on it drops out at the next
    // open or close.
    std::vector<WeakRef<Panel>> ActivePanelList;

    void ShowLoading(bool show);
    void OnPanelOpen(Panel& panel);
    void OnPanelClose(Panel& panel);

    void Awake() override;
    void OnDestroy() override;

private:
    void DropDeadPanels();

    std::vector<tw::Subscription> listeners;
};

}  // namespace game
