#pragma once
// Asks the player to rate the game in the store, for a diamond gift. Opened on the
// panel stack.

#include <string>

#include "game/meta/Panel.h"

namespace game {

class CommentPanel : public Panel {
public:
    void Init();
    void OnClickToTwo();
    void OnClickNo();
    void OnClickToComment();
    void OnClickClose();
};

}  // namespace game
