#pragma once
// Rewards that are paid a moment after they are granted (when the flying icons reach the
// counter, when the prize message closes) are owed in the stored player state from the
// grant to the payment, and the state is saved at both ends. So a reward is paid exactly
// once: a second payment of the same reward finds nothing owed, and a game closed in
// between pays what it still owed when the board starts again.

#include "game/data/Enums.h"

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

// Pays everything a closed game left owed; the number paid.
int PayLeftovers();

bool IsOwed(int id);

}  // namespace game::RewardLedger
