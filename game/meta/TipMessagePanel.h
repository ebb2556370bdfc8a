#pragma once
// A short animated line of text, requested through "EventShowTipMessage".

#include <string>

#include "game/meta/Panel.h"

namespace game {

class TipMessagePanel : public Panel {
public:
    void ShowContent(const std::string& content);
};

}  // namespace game
