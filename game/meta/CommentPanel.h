#pragma once
// Asks the player to rate the game in the store, for a diamond gift. Opened on the
// panel stack.

#include <string>

#include "game/meta/Panel.h"

namespace tw {
class Transform;
}

namespace game {

class CommentPanel : public Panel {
public:
    // Builds the panel's interface under `parent`, hidden.
    static CommentPanel* Create(tw::Transform* parent);

    void Init();
    void OnClickToTwo();
    void OnClickNo();
    void OnClickToComment();
    void OnClickClose();
};

}  // namespace game
