#pragma once
// The fight level map of the main scene: one page of level items, the page that holds
// the level the player fights next. Levels below it read "完成" on the passed look, the
// current one its kill progress, the ones above "0%" on the locked look. Shown without
// the stack by the main-scene controller on "EventShowLevelPanel", which calls Init();
// its fight button starts that level's fight, its close button hides it.

#include <vector>

#include "engine/render/Sprite.h"
#include "game/meta/Panel.h"

namespace tw {
class Image;
class Text;
class Transform;
}  // namespace tw

namespace game {

class LevelItem : public tw::Component {
public:
    // Set by the item's layout.
    tw::Image* ImgBG = nullptr;
    tw::Text* TextLevel = nullptr;
    tw::Image* ImgPoint = nullptr;
    tw::Text* TextProgress = nullptr;
    tw::SpriteRef SpritePassBG;
    tw::SpriteRef SpriteCurrentBG;
    tw::SpriteRef SpriteUnpassBG;
    tw::SpriteRef SpritePassPoint;
    tw::SpriteRef SpriteCurrentPoint;
    tw::SpriteRef SpriteUnpassPoint;

    enum class State { Passed, Current, Locked };

    // Shows `level` against the player's current fight level.
    void Init(int level);

    int Level() const { return level; }
    State Shown() const { return state; }

private:
    int level = 0;
    State state = State::Locked;
};

class LevelPanel : public Panel {
public:
    // Set by the panel's layout: the holder of the item slots, in level order.
    tw::Transform* LevelParent = nullptr;

    // Collects the slots (once), then fills them with the page of the current level.
    void Init();
    void OnClickFight();
    void OnClickClose();

    // The first level of the page that holds `level`, `perPage` levels a page.
    static int PageStart(int level, int perPage);

    int LevelCountPerPage() const { return levelCountPerPage; }
    const std::vector<LevelItem*>& Items() const { return levelItems; }

private:
    int levelCountPerPage = 0;
    std::vector<LevelItem*> levelItems;
};

}  // namespace game
