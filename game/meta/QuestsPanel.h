#pragma once
// The quests panel: daily quests, achievements, the spacer row, progress bars, reward
// icons and claim buttons. Opened on the panel stack.

#include "game/meta/Panel.h"

namespace game {

class QuestsPanel : public Panel {
public:
    void Init();
    void OnClickClose();
};

}  // namespace game
