/*
 * Keeps two debts in the stored player state: a list of single rewards, each found by its id, and
 * one running total for fight results. Owing adds to them and saves; paying takes the debt off
 * first, then credits it and saves, so the removal and the credit reach the same final save.
 * PayLeftovers drains both through the ordinary pay functions. UserData must be loaded before any
 * call, because loading replaces both debts and a save before it is refused.
 */
#include "game/player/RewardLedger.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/sequence/Timers.h"
#include "game/data/Texts.h"
#include "game/player/GameDataManager.h"
#include "game/player/GameLauncher.h"
#include "game/player/UserData.h"

namespace game::RewardLedger {
namespace {

// Leaves the ledger and the save to Pay. Coins are priced here, at payment: a quantity of 60 at 50
// coins per second gives 3000. The two boosts use only the duration.
void Apply(const PendingReward& reward) {
    switch (reward.Type) {
        case RewardType::Coin:
            GameDataManager::AddCoin(UserData::GetTotalEarningPerSec() * reward.Quantity);
            break;
        case RewardType::Diamond:
            GameDataManager::AddDiamond(reward.Quantity);
            break;
        case RewardType::GoldenBox:
            UserData::GoldenBoxRemain += int(reward.Quantity);
            break;
        case RewardType::CoinRatio:
            Events::Send(Texts::EventUFOEarningUp, reward.Duration);
            break;
        case RewardType::SpeedUp:
            Events::Send(Texts::EventOnSpeedUpEnter, reward.Duration);
            break;
    }
}

}  // namespace

int Owe(RewardType type, double quantity, float duration) {
    // One above the highest id still owed: 6 when 2 and 5 are owed, 1 when the list is empty.
    int id = 1;
    for (const PendingReward& owed : UserData::PendingRewards) {
        id = std::max(id, owed.Id + 1);
    }
    UserData::PendingRewards.push_back(PendingReward{id, type, quantity, duration});
    UserData::SaveUsreData();
    return id;
}

bool IsOwed(int id) {
    return std::any_of(UserData::PendingRewards.begin(), UserData::PendingRewards.end(),
                       [id](const PendingReward& owed) { return owed.Id == id; });
}

bool Pay(int id) {
    auto& owed = UserData::PendingRewards;
    const auto found = std::find_if(owed.begin(), owed.end(), [id](const PendingReward& r) { return r.Id == id; });
    if (found == owed.end()) {
        return false;
    }
    // Copied because the erase invalidates the iterator.
    const PendingReward reward = *found;
    owed.erase(found);
    Apply(reward);
    UserData::SaveUsreData();
    return true;
}

void PayAfter(int id, float seconds) {
    if (GameLauncher* launcher = GameLauncher::Instance()) {
        // Captures the id alone, as the list may have changed by the time this runs; Pay looks the
        // reward up again.
        launcher->RunAfter(seconds, [id] { Pay(id); });
    } else {
        Pay(id);  // nothing to time it (a tool): pay at once rather than never
    }
}

void OweFightReward(const FightReward& reward) {
    FightReward& owed = UserData::PendingFightReward;
    // Two unpaid results of 100 and 50 coins are paid as 150.
    owed.Coin += reward.Coin;
    owed.Diamond += reward.Diamond;
    owed.NormalBox += reward.NormalBox;
    owed.GoldBox += reward.GoldBox;
    UserData::SaveUsreData();
}

bool PayFightReward() {
    const FightReward reward = UserData::PendingFightReward;
    if (reward.IsEmpty()) {
        return false;
    }
    UserData::PendingFightReward = {};
    UserData::NormalBoxRemain += reward.NormalBox;
    UserData::GoldenBoxRemain += reward.GoldBox;
    GameDataManager::AddCoin(reward.Coin);
    GameDataManager::AddDiamond(reward.Diamond);
    UserData::SaveUsreData();
    return true;
}

int PayLeftovers() {
    int paid = 0;
    if (PayFightReward()) {
        tw::Log::Info("rewards: paying a fight's result left owed by an earlier session");
        ++paid;
    }
    // Pay erases the first entry with this id, which is the front one, so each pass shortens the
    // list.
    while (!UserData::PendingRewards.empty()) {
        const int id = UserData::PendingRewards.front().Id;
        tw::Log::Info("rewards: paying reward {} left owed by an earlier session", id);
        Pay(id);
        ++paid;
    }
    return paid;
}

}  // namespace game::RewardLedger
