#pragma once
// Asks the player to rate the game in the store, for a diamond gift: first whether
// they like the game, then whether they will rate it. Offered at most
// StaticDatas::CommentMaxTimes times in all and never again once the player went to the
// store. Opened on the panel stack.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/Panel.h"

namespace game {

enum class CommentPanelState {
    One = 0,  // does the player like the game
    Two = 1,  // will they rate it
};

class CommentPanel : public Panel {
public:
    // Set by the scene.
    tw::GameObject* GroupOne = nullptr;
    tw::GameObject* GroupTwo = nullptr;
    tw::Image* ImgDiamond = nullptr;  // where the gift's diamonds fly from
    tw::Text* TextDiamondCount = nullptr;

    void Init();
    void OnClickToTwo();
    void OnClickNo();
    void OnClickToComment();
    void OnClickClose();

    CommentPanelState State() const { return currentState; }

    // The store's write-a-review page of the game on that store host with that store id;
    // empty when the id is not all digits or the host not a plain host name (both come
    // from the build settings and go into a link).
    static std::string ReviewUrl(const std::string& storeHost, const std::string& appId);

private:
    CommentPanelState currentState = CommentPanelState::One;
};

}  // namespace game
