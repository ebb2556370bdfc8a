#pragma once
// The fight scene's interface on its canvas: the HUD with the touch area under it, and
// the panel layer (message box, loading cover) with its router. Built by FightScene.cpp.

namespace tw {
class Transform;
}

namespace game {
class FightPanel;
}

namespace game::FightScene {

// The HUD over the whole canvas: the touch area, the slow-motion darkening, the status
// at the top, the power-up timers, the level 1 hints.
FightPanel* BuildFightPanel(tw::Transform* canvas);
// The router with the message box and the loading cover, drawn above everything else.
void BuildFightUIManager(tw::Transform* canvas);

}  // namespace game::FightScene
