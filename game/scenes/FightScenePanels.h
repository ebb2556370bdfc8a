#pragma once
// Builders of the fight scene's result panels: each assembles one panel under `parent`
// (hidden) in the look of the board's panels and wires the panel component's references.
// Layout lives here, behaviour in the panel classes (game/fight).

namespace tw {
class Transform;
}

namespace game {

class GameWinPanel;
class GameOverPanel;

GameWinPanel* BuildGameWinPanel(tw::Transform* parent);
GameOverPanel* BuildGameOverPanel(tw::Transform* parent);

}  // namespace game
