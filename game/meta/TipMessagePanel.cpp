/*
 * Shows each requested tip by writing its text first and then playing the animation from a stopped
 * state; without an animation the text is still written.
 */
#include "game/meta/TipMessagePanel.h"

#include "game/data/Texts.h"
#include "game/meta/PanelParts.h"

namespace game {

void TipMessagePanel::Awake() {
    tipListener = Events::Listen(Texts::EventShowTipMessage,
                                 [this](const std::string& content) { ShowContent(content); });
}

void TipMessagePanel::ShowContent(const std::string& content) {
    panel_parts::SetText(TextContent, content);
    if (!tipAnimation) {
        return;
    }
    if (tipAnimation->IsPlaying()) {
        tipAnimation->Stop();
    }
    tipAnimation->Play();
}

}  // namespace game
