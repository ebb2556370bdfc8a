#pragma once
// The tutorial overlay of the main scene: a darkened screen with a hole over the control
// a step points at, a hint text and a pointing hand; input passes through the hole.

#include "game/meta/Panel.h"

namespace game {

struct GuideInfo;

class GuidePanel : public Panel {
public:
    void TriggerGuide(const GuideInfo& info);
    void FinishedGuide();
};

}  // namespace game
