/*
 * Shows one quest record as a row and handles the tap on its claim button. The row stores only the
 * quest's id and looks the record up in the player state when it needs it. Init draws everything
 * but the header, both for the panel and for the row's own refreshes, while ShowTitle relies on
 * the id that Init has set. A claim goes through QuestsManager, after which the panel lays out its
 * items again.
 */
#include "game/meta/QuestsItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Texts.h"
#include "game/meta/QuestsManager.h"
#include "game/meta/QuestsPanel.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"

namespace game {

void QuestsItem::Awake() {
    updateItem =
        Events::Listen(Texts::EventUpdateQuestsItem, [this](const int& id) { OnUpdateQuestsItem(id); });
}

const QuestsDynamicInfo* QuestsItem::CurrentInfo() const {
    return UserData::QuestsDynamicInfoDic.Find(currentId);
}

void QuestsItem::Init(const QuestsDynamicInfo& info, QuestsPanel* owner) {
    currentId = info.Id;
    // The row's own refreshes pass null, which keeps the panel it already knows.
    if (owner) {
        panel = owner;
    }
    const QuestsStaticData& quest = info.StaticData;
    TextDesc->SetText(quest.Desc);
    // A progress of 3 out of 10 fills 0.3 of the bar. A goal of 0 shows it full and avoids the
    // division.
    ImgProgress->FillAmount =
        quest.CompleteCount > 0 ? float(info.Progress) / float(quest.CompleteCount) : 1.0f;
    TextProgress->SetText(std::to_string(info.Progress) + "/" + std::to_string(quest.CompleteCount));
    ImgIocn->Sprite = quest.RewardType == RewardType::Diamond ? DiamondSprite : CoinSprite;
    TextRewardCount->SetText(QuestRewardCountText(info));
    // Unaccepted, running and already rewarded quests all show the lock instead of the button.
    const bool claimable = info.QuestsState == QuestsState::Finished;
    BtnGet->GetGameObject().SetActive(claimable);
    GroupLock->SetActive(!claimable);
}

void QuestsItem::ShowTitle(bool show) {
    const QuestsDynamicInfo* info = CurrentInfo();
    // Without a record the header falls back to the achievement title.
    const bool daily = info && info->StaticData.AcceptType == AcceptType::Daily;
    TextTitle->SetText(std::string(daily ? Texts::String_DAILY : Texts::String_ACHIEVEMENT));
    ImgTitle->SetActive(show);
}

void QuestsItem::OnClickGet() {
    const QuestsDynamicInfo* info = CurrentInfo();
    if (!info) {
        return;
    }
    // Copied before Init moves the row to the next quest, since Reward below must still claim this
    // one.
    const int id = info->Id;
    // The row turns into the chain's next quest at once, so the list does not jump
    // while the claim message opens.
    if (!info->StaticData.IsOverQuests) {
        // The quest after this one in a chain has the next id; if there is none, the row stays as
        // it is.
        if (const QuestsDynamicInfo* next = UserData::QuestsDynamicInfoDic.Find(id + 1)) {
            Init(*next, nullptr);
        }
    }
    QuestsManager::Instance().Reward(id);
    ui::PlayClickSound();
    if (panel) {
        panel->InitItems();
    }
}

void QuestsItem::OnUpdateQuestsItem(int id) {
    // The event reaches every row, so each one picks out its own quest.
    if (id != currentId) {
        return;
    }
    if (const QuestsDynamicInfo* info = CurrentInfo()) {
        Init(*info, nullptr);
    }
}

}  // namespace game
