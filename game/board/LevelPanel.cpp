/*
 * Fills one page of the fight level map from UserData::CurrentFightLevel. LevelPanel::Init gathers
 * the item slots, finds the first level of the page and hands each slot its level; the item then
 * derives its own look. Nothing here listens for changes, so Init has to run again after the
 * current level moves.
 */
#include "game/board/LevelPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/BoardText.h"
#include "game/board/FightEntry.h"
#include "game/data/Texts.h"
#include "game/meta/PanelParts.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"

namespace game {

void LevelItem::Init(int shownLevel) {
    level = shownLevel;
    const int current = UserData::CurrentFightLevel;
    state = level < current ? State::Passed : level == current ? State::Current : State::Locked;
    panel_parts::SetText(TextLevel, board_text::Format(Texts::String_LEVEL, {std::to_string(level)}));
    switch (state) {
        case State::Passed:
            panel_parts::SetSprite(ImgBG, SpritePassBG);
            panel_parts::SetSprite(ImgPoint, SpritePassPoint);
            panel_parts::SetText(TextProgress, std::string(Texts::String_Complete));
            break;
        case State::Current:
            panel_parts::SetSprite(ImgBG, SpriteCurrentBG);
            panel_parts::SetSprite(ImgPoint, SpriteCurrentPoint);
            panel_parts::SetText(TextProgress, FightLevelProgressText() + "%");
            break;
        case State::Locked:
            panel_parts::SetSprite(ImgBG, SpriteUnpassBG);
            panel_parts::SetSprite(ImgPoint, SpriteUnpassPoint);
            panel_parts::SetText(TextProgress, "0%");
            break;
    }
    if (ImgPoint && ImgPoint->Sprite) {
        ImgPoint->SetNativeSize();  // the three points differ in size
    }
}

// With 10 levels a page, level 23 gives 23 - 22 % 10 = 21, and level 20 gives 20 - 19 % 10 = 11.
// The guard also keeps an empty page from dividing by zero.
int LevelPanel::PageStart(int level, int perPage) {
    if (perPage <= 0 || level < 1) {
        return 1;
    }
    return level - (level - 1) % perPage;
}

void LevelPanel::Init() {
    // Slots are gathered only while the list is empty, so later calls reuse the pointers and do
    // not add them twice. Children without a LevelItem are skipped and take up no level number.
    if (levelItems.empty() && LevelParent) {
        for (tw::Transform* slot : LevelParent->Children()) {
            if (auto* item = slot->GetGameObject().GetComponent<LevelItem>()) {
                levelItems.push_back(item);
            }
        }
    }
    levelCountPerPage = int(levelItems.size());
    const int start = PageStart(UserData::CurrentFightLevel, levelCountPerPage);
    for (int i = 0; i < levelCountPerPage; ++i) {
        levelItems[std::size_t(i)]->Init(start + i);
    }
}

void LevelPanel::OnClickFight() {
    ui::PlayClickSound();
    EnterLevelFight();
}

void LevelPanel::OnClickClose() {
    Hide();
    ui::PlayClickSound();
}

}  // namespace game
