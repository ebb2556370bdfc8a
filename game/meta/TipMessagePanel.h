#pragma once
// A short animated line of text, requested through "EventShowTipMessage" (no free
// place, a locked fight, the drone level rule). It listens from its creation to its
// destruction, so its object stays active; the scene's tip animation shows the line
// and takes it away again. A new tip restarts the animation with the new text.

#include <string>

#include "engine/events/EventBus.h"
#include "engine/tween/Animation.h"
#include "engine/ui/Text.h"
#include "game/meta/Panel.h"

namespace game {

class TipMessagePanel : public Panel {
public:
    // Set by the scene.
    tw::Text* TextContent = nullptr;
    tw::Animation* tipAnimation = nullptr;

    void ShowContent(const std::string& content);

    void Awake() override;

private:
    tw::Subscription tipListener;
};

}  // namespace game
