#pragma once
// Daily quests and achievement chains: progress reported by the game through Check,
// the daily reset, claims and follow-ups. The quest records live in the player state
// (UserData::QuestsDynamicInfoDic); this object only keeps the listener of the day
// change.
//
//   QuestsManager::Instance().Check(CompleteType::MergeTimes, 0, 0);  // one merge
//
// Events raised: "EventUpdateQuestsItem" (quest id) for every record a report touched,
// "EventUpdateQuestsHasFinished" (whether any quest waits for its claim),
// "EventUpdateDailyQuests", and the claim message ("EventShowMessageBoxPanel").

#include "engine/events/EventBus.h"
#include "game/data/Enums.h"

namespace game {

struct QuestsDynamicInfo;

class QuestsManager {
public:
    static QuestsManager& Instance();

    // Once, at the end of loading the player state: adds the records a new or older
    // save lacks, runs the daily reset and starts listening for the day change.
    void Init();
    // Reports progress. A positive `overrideCount` is the progress itself (cars of a
    // level created so far, the best distance); otherwise the progress grows by one.
    void Check(CompleteType completeType, int completeParam, int overrideCount);
    // Claims a finished quest: pays its reward, shows it, opens its follow-ups. A quest
    // that is not waiting for its claim is left alone (a second tap on the same button).
    void Reward(int id);
    void UpdateHasFinished();
    // Every daily quest opens again with no progress when the stored online day is not
    // today (the main scene keeps that day).
    void UpdateDailyQuests();
    // Opens the quests whose opener `id` was just claimed, with the progress already made.
    void OnOtherRewarded(int id);

    static void ResetProcessState();

private:
    tw::Subscription newDayCome;
};

// The reward text of a quest row: "X" and the amount in the big-number format.
std::string QuestRewardCountText(const QuestsDynamicInfo& info);

}  // namespace game
