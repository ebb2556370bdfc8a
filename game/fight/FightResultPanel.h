#pragma once
// The plain ending of a fight until the full result panels exist: a line with the
// level or the distance and the score, a button back to the board (paying the fight's
// coins and diamonds once after a win) and, after a game over, the relive (at once on
// level 1, else for a video). The state changes of the ending itself (level + 1, best
// distance, counters) are the fight controller's and are saved there.

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/events/EventBus.h"

namespace tw {
class Text;
}

namespace game {

class FightResultPanel : public Component {
public:
    tw::GameObject* Root = nullptr;  // shown at the ending
    tw::Text* TextResult = nullptr;
    tw::GameObject* BtnRelive = nullptr;

    bool IsShown() const;
    void OnClickReturn();
    void OnClickRelive();

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowWin();
    void ShowGameOver();

    bool won = false;
    bool paid = false;
    tw::Subscription onWin, onGameOver;
};

}  // namespace game
