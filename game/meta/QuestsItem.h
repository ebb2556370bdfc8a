#pragma once
// One row of the quests panel: the quest's description, a progress bar with its count,
// the reward icon and amount, and either the claim button (finished) or the lock
// overlay (still counting). The first row of a group carries the group's header.
// Each row follows "EventUpdateQuestsItem" for its own quest while it lives.

#include "engine/core/Component.h"
#include "engine/events/EventBus.h"
#include "engine/render/Sprite.h"

namespace tw {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace tw

namespace game {

class QuestsPanel;
struct QuestsDynamicInfo;

class QuestsItem : public tw::Component {
public:
    // Set by the row's layout.
    tw::GameObject* ImgTitle = nullptr;  // the group header
    tw::Text* TextTitle = nullptr;
    tw::Text* TextDesc = nullptr;
    tw::Image* ImgProgress = nullptr;  // a filled image
    tw::Text* TextProgress = nullptr;
    tw::Image* ImgIocn = nullptr;  // the reward's picture
    tw::Text* TextRewardCount = nullptr;
    tw::Button* BtnGet = nullptr;
    tw::GameObject* GroupLock = nullptr;
    tw::SpriteRef CoinSprite;
    tw::SpriteRef DiamondSprite;

    // Shows the record; remembers the panel when one is given.
    void Init(const QuestsDynamicInfo& info, QuestsPanel* panel);
    void ShowTitle(bool show);
    void OnClickGet();

    // The id of the quest shown, 0 before Init.
    int CurrentId() const { return currentId; }
    // The shown quest's record in the player state, or null.
    const QuestsDynamicInfo* CurrentInfo() const;

    void Awake() override;

private:
    void OnUpdateQuestsItem(int id);

    int currentId = 0;
    QuestsPanel* panel = nullptr;
    tw::Subscription updateItem;
};

}  // namespace game
