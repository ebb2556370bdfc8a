#pragma once
// Rewards that are paid a moment after they are granted (when the flying icons reach the
// counter, when the prize message closes) are owed in the stored player state from the
// grant to the payment, and the state is saved at both ends. So a reward is paid exactly
// once: a second payment of the same reward finds nothing owed, and a game closed in
// between pays what it still owed when the board starts again.

#include "game/data/Enums.h"
#include "game/player/PlayerRecords.h"

namespace game::RewardLedger {

// How long flying coins or diamonds take to reach their counter: a reward shown with
// them is paid when they arrive.
inline constexpr float FlightSeconds = 1.5f;

// Records the reward as owed, saves, and returns its id.
//   Coin: `quantity` seconds of the total earnings, at the rate of the payment;
//   Diamond: diamonds; GoldenBox: boxes the board drops one by one;
//   CoinRatio, SpeedUp: a boost of `duration` seconds.
int Owe(RewardType type, double quantity, float duration = 0);

// Pays an owed reward: takes it off the ledger, applies it and saves. False when it is
// not owed (already paid).
bool Pay(int id);

// Pays it after `seconds` of game time on the launcher, which outlives panels and scenes
// (at once when there is no launcher).
void PayAfter(int id, float seconds);

// Pays everything a closed game left owed (a fight's result counts as one); the number paid.
int PayLeftovers();

bool IsOwed(int id);

// A won fight's result: its coins, diamonds and boxes, owed from the tap that takes them
// to the payment that credits them all in one save (the boxes join the counted boxes the
// board drops). Owing adds to what is owed already.
void OweFightReward(const FightReward& reward);
// Credits the owed fight result and saves; false when none is owed.
bool PayFightReward();

}  // namespace game::RewardLedger
