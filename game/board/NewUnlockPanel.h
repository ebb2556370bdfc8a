#pragma once
// Celebrates a newly reached car level. Shown without the stack; hides itself.

#include <string>

#include "game/meta/Panel.h"

namespace tw {
class Transform;
}

namespace game {

class NewUnlockPanel : public Panel {
public:
    // Builds the panel's interface under `parent`, hidden.
    static NewUnlockPanel* Create(tw::Transform* parent);

    void Play(int level);
    void OnClickClose();
};

}  // namespace game
