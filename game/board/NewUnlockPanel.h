#pragma once
// Celebrates a newly reached car level. Shown without the stack; hides itself.

#include <string>

#include "game/meta/Panel.h"

namespace game {

class NewUnlockPanel : public Panel {
public:
    void Play(int level);
    void OnClickClose();
};

}  // namespace game
