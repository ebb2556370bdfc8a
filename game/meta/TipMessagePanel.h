#pragma once
// A short animated line of text, requested through "EventShowTipMessage".

#include <string>

#include "game/meta/Panel.h"

namespace tw {
class Transform;
}

namespace game {

class TipMessagePanel : public Panel {
public:
    // Builds the panel's interface under `parent`, hidden.
    static TipMessagePanel* Create(tw::Transform* parent);

    void ShowContent(const std::string& content);
};

}  // namespace game
