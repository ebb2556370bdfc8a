/*
 * Builds the quest list from the player's records: a rebuild clears the old rows, sorts the
 * records into four lists of pointers, then spawns a row for each pointer under the container. The
 * pointers refer to the entries in UserData rather than to copies, and are gathered afresh on each
 * rebuild. A quest that is neither Finished nor Doing gets no row.
 */
#include "game/meta/QuestsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/Texts.h"
#include "game/meta/QuestsItem.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"

namespace game {

void QuestsPanel::Init() {
    InitItems();
}

void QuestsPanel::InitItems() {
    ClearItems();
    dailyFinished.clear();
    dailyUnfinished.clear();
    normalFinished.clear();
    normalUnfinished.clear();
    for (const auto& [id, info] : UserData::QuestsDynamicInfoDic) {
        const bool daily = info.StaticData.AcceptType == AcceptType::Daily;
        if (info.QuestsState == QuestsState::Finished) {
            (daily ? dailyFinished : normalFinished).push_back(&info);
        } else if (info.QuestsState == QuestsState::Doing) {
            (daily ? dailyUnfinished : normalUnfinished).push_back(&info);
        }
    }
    AddGroup(dailyFinished, dailyUnfinished);
    // Without a daily row there is nothing to set apart, so the list then starts directly with the
    // other group and blankRow stays null.
    if (!dailyFinished.empty() || !dailyUnfinished.empty()) {
        blankRow = ItemBlank(Content);
        blankRow->GetTransform().SetLocalPosition({0, 0, 0});
    }
    AddGroup(normalFinished, normalUnfinished);
}

void QuestsPanel::AddGroup(const std::vector<const QuestsDynamicInfo*>& finished,
                           const std::vector<const QuestsDynamicInfo*>& unfinished) {
    // Counts across both lists, so one row per group carries the title: the first finished quest,
    // or the first unfinished one when none is finished.
    int indexInGroup = 0;
    for (const auto* list : {&finished, &unfinished}) {
        for (const QuestsDynamicInfo* info : *list) {
            QuestsItem* item = ItemTemplate(Content);
            item->GetTransform().SetLocalPosition({0, 0, 0});
            item->Init(*info, this);
            item->ShowTitle(indexInGroup == 0);
            items.push_back(item);
            ++indexInGroup;
        }
    }
}

void QuestsPanel::ClearItems() {
    // Destruction waits for the end of the frame; the old rows leave the layout now.
    for (tw::Transform* child : Content->Children()) {
        child->GetGameObject().SetActive(false);
        tw::Object::Destroy(&child->GetGameObject());
    }
    items.clear();
    blankRow = nullptr;
}

void QuestsPanel::OnClickClose() {
    RaiseClose();
    ui::PlayClickSound();
}

}  // namespace game
