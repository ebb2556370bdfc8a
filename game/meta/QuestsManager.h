#pragma once
// Daily quests and achievement chains: progress reported by the game through Check,
// the daily reset, claims and follow-ups.

#include "game/data/Enums.h"

namespace game {

class QuestsManager {
public:
    static QuestsManager& Instance();

    // Once, at the end of loading the player state.
    void Init();
    void Check(CompleteType completeType, int completeParam, int overrideCount);
    void Reward(int id);
    void UpdateHasFinished();
    void UpdateDailyQuests();
    void OnOtherRewarded(int id);

    static void ResetProcessState();
};

}  // namespace game
