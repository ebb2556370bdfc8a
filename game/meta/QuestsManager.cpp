/*
 * Moves quest records through the states Unaccept, Doing, Finished and Rewarded. Init fills the
 * gaps in the stored records, Check raises progress and turns a quest to Finished, and Reward pays
 * it and hands its id to OnOtherRewarded, which opens follow-ups and feeds earlier progress back
 * through Check. The methods share UserData::QuestsDynamicInfoDic, so the player state has to be
 * loaded before Init runs. Matching and paying use the quest copy inside each record, not the
 * static table.
 */
#include "game/meta/QuestsManager.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/resources/Resources.h"
#include "game/data/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/data/MessageBoxParameter.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"

namespace game {
namespace {

std::unique_ptr<QuestsManager>& Slot() {
    static std::unique_ptr<QuestsManager> instance;
    return instance;
}

// The best distance of the endless fight in whole metres.
int BestInfinityDistance() {
    // Truncation drops the started metre: 350.8 gives 350, and 0.9 gives 0, which OnOtherRewarded
    // treats as nothing to carry over.
    return int(std::trunc(UserData::InfinityMatchBestDistance));
}

}  // namespace

QuestsManager& QuestsManager::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<QuestsManager>();
    }
    return *Slot();
}

void QuestsManager::Init() {
    for (const QuestsStaticData& quest : StaticDatas::QuestsStaticDatas) {
        if (UserData::QuestsDynamicInfoDic.Contains(quest.Id)) {
            continue;  // a stored record keeps its state and its saved copy of the quest
        }
        // A Daily quest also begins as Unaccept; UpdateDailyQuests turns it to Doing when the
        // stored online day differs from today.
        const QuestsState state =
            quest.AcceptType == AcceptType::Default ? QuestsState::Doing : QuestsState::Unaccept;
        UserData::QuestsDynamicInfoDic.InsertOrAssign(quest.Id, QuestsDynamicInfo{quest.Id, state, 0, quest});
    }
    // Runs after the loop so that daily records just inserted take part in the reset.
    UpdateDailyQuests();
    newDayCome = Events::Listen(Texts::EventNewDayCome, [this] { UpdateDailyQuests(); });
}

void QuestsManager::UpdateDailyQuests() {
    // Tests for a different day, not a later one, so a clock set back also resets. The stored day
    // is not changed here: another call before it moves on clears the progress again.
    if (tw::Clock::Today() != UserData::LastOnlineDay.Date()) {
        for (auto& [id, info] : UserData::QuestsDynamicInfoDic) {
            if (info.StaticData.AcceptType == AcceptType::Daily) {
                // Applies whatever the state was, so a Finished daily quest that was not claimed
                // starts over too.
                info.QuestsState = QuestsState::Doing;
                info.Progress = 0;
            }
        }
    }
    Events::Send(Texts::EventUpdateDailyQuests);
}

void QuestsManager::Check(CompleteType completeType, int completeParam, int overrideCount) {
    for (auto& [id, info] : UserData::QuestsDynamicInfoDic) {
        // A Finished quest goes on counting, so its progress can pass CompleteCount. Unaccept and
        // Rewarded records ignore reports.
        const bool counting =
            info.QuestsState == QuestsState::Doing || info.QuestsState == QuestsState::Finished;
        if (!counting || info.StaticData.CompleteType != completeType ||
            info.StaticData.CompleteParam != completeParam) {
            continue;
        }
        // With progress 4, an override of 0 gives 5 and an override of 12 gives 12. The override
        // replaces the old value even when it is lower.
        info.Progress = overrideCount > 0 ? overrideCount : info.Progress + 1;
        // The test for Doing makes the step to Finished happen once; later reports change the
        // number but do not announce the finish again.
        if (info.Progress >= info.StaticData.CompleteCount && info.QuestsState == QuestsState::Doing) {
            info.QuestsState = QuestsState::Finished;
            UpdateHasFinished();
        }
        Events::Send(Texts::EventUpdateQuestsItem, id);
    }
}

void QuestsManager::UpdateHasFinished() {
    bool anyFinished = false;
    for (const auto& [id, info] : UserData::QuestsDynamicInfoDic) {
        anyFinished = anyFinished || info.QuestsState == QuestsState::Finished;
    }
    Events::Send(Texts::EventUpdateQuestsHasFinished, anyFinished);
}

void QuestsManager::Reward(int id) {
    QuestsDynamicInfo* info = UserData::QuestsDynamicInfoDic.Find(id);
    if (!info || info->QuestsState != QuestsState::Finished) {
        // Only a finished quest shows its claim button; anything else is a stale tap,
        // and paying it would pay twice.
        tw::Log::Info("QuestsManager: quest {} is not waiting for its claim", id);
        return;
    }
    // The state changes before anything is paid or sent, so a second claim arriving during those
    // calls stops at the check above.
    info->QuestsState = QuestsState::Rewarded;
    const QuestsStaticData& quest = info->StaticData;
    std::string_view picture = Texts::CoinMorePath;
    if (quest.RewardType == RewardType::Coin) {
        GameDataManager::AddCoin(quest.RewardCount);
    } else if (quest.RewardType == RewardType::Diamond) {
        GameDataManager::AddDiamond(quest.RewardCount);
        picture = Texts::Diamond4Path;
    }
    MessageBoxParameter message;
    message.Sprite = tw::Resources::LoadSprite(picture);
    message.Desc = std::string("X").append(std::to_string(quest.RewardCount));
    Events::Send(Texts::EventShowMessageBoxPanel, std::move(message));
    // Tells listeners about the claim just made. A follow-up that finishes at once below sends the
    // event again through Check.
    UpdateHasFinished();
    OnOtherRewarded(id);
}

void QuestsManager::OnOtherRewarded(int id) {
    for (auto& [questId, info] : UserData::QuestsDynamicInfoDic) {
        const QuestsStaticData& quest = info.StaticData;
        if (info.QuestsState != QuestsState::Unaccept || quest.AcceptType != AcceptType::OtherComplete ||
            quest.AccpetQuestsId != id) {
            continue;
        }
        // Has to come before Check, which skips Unaccept records. Check walks the same dictionary
        // inside this loop; that works because it changes values and adds or removes no record. It
        // also sets other counting quests with the same type and parameter to the same number.
        info.QuestsState = QuestsState::Doing;
        if (quest.CompleteType == CompleteType::GetSushiInScene) {
            // The new quest starts with every car of that level created so far. With none
            // created there is nothing to carry over (a count of 0 would count one car).
            const int* created = UserData::LevelMergeTimes.Find(quest.CompleteParam);
            if (created && *created > 0) {
                Check(CompleteType::GetSushiInScene, quest.CompleteParam, *created);
            }
        } else if (quest.CompleteType == CompleteType::InfinityMatchDistance && BestInfinityDistance() > 0) {
            Check(CompleteType::InfinityMatchDistance, 0, BestInfinityDistance());
        }
    }
}

std::string QuestRewardCountText(const QuestsDynamicInfo& info) {
    return std::string("X").append(MathUtils::GetSpecialUnitNumber(info.StaticData.RewardCount));
}

// Destroys the manager together with its day-change subscription. The next Instance() builds a new
// one, which does not listen until Init is called.
void QuestsManager::ResetProcessState() {
    Slot().reset();
}

}  // namespace game
