/*
 * Implements the shared run-time state's operations: launch loading, currency changes, board and
 * spawn queries, and the reset. Coins and diamonds go straight into UserData while fight earnings
 * stay in this class's own counters, and each change is followed by an event. Saving is a separate
 * call, which the currency methods do not make.
 */
#include "game/player/GameDataManager.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/data/WheelSetup.h"
#include "game/player/UserData.h"

namespace game {

bool GameDataManager::IsFirstFightGuiding() {
    return UserData::CurrentFightLevel == 1;
}

void GameDataManager::InitDatas() {
    LoadStaticDatas();
    // The wheel reads its setup when it is first opened; a broken one stops the launch
    // here, like any other data document, rather than in the middle of play.
    LoadSpinWheelSetup();
    UserData::LoadUserData();
}

bool GameDataManager::SaveUserDatas() {
    return UserData::SaveUsreData();
}

// The total changes before the event goes out, so a listener that reads it sees the new value.
// Nothing here stops a negative amount from taking it below zero.
void GameDataManager::AddCoin(double additional) {
    UserData::CurrentCoin += additional;
    Events::Send(Texts::EventUpdateCoin);
}

void GameDataManager::AddDiamond(double additional) {
    UserData::CurrentDiamond += additional;
    Events::Send(Texts::EventUpdateDiamond);
}

void GameDataManager::AddFightCoin(double additional) {
    FightCoin += additional;
    Events::Send(Texts::EventUpdateFightCoin);
}

void GameDataManager::AddFightDiamond(double additional) {
    FightDiamond += additional;
    Events::Send(Texts::EventUpdateFightDiamond);
}

// Places with a level of 0 or less are left out, and two cars of the same level give two entries.
std::vector<int> GameDataManager::GetPlaneLevelList() {
    std::vector<int> levels;
    for (const auto& [id, place] : UserData::ParkingPlaceInfoDic) {
        if (place.PlaneLevel > 0) {
            levels.push_back(place.PlaneLevel);
        }
    }
    return levels;
}

float GameDataManager::GetDefaultEnemyProp(EnemyType enemyType) {
    const float* weight = StaticDatas::DefaultEnemyProb.Find(enemyType);
    if (!weight) {
        tw::FailProgrammingError("no spawn weight for enemy type " + std::to_string(int(enemyType)));
        return 0;
    }
    switch (enemyType) {
        case EnemyType::OffensiveCar:
        case EnemyType::GuidedMissile:
        case EnemyType::Roadblock: {
            // Both levels are converted first, as integer division would give 0 until the
            // difficulty level. At fight level 5 of 20 the weight is scaled by 0.25; from level 20
            // on the clamp holds it at its full value. GameConfig accepts no DifficultyLevel below
            // 1, so a remote value can't make the divisor zero.
            const float growth = float(UserData::CurrentFightLevel) / float(StaticDatas::DifficultyLevel);
            return *weight * std::clamp(growth, 0.0f, 1.0f);
        }
        default:
            return *weight;
    }
}

namespace {
// The weak reference is resolved on each call, so an icon destroyed with its scene yields the
// origin.
tw::Vector3 PositionOf(const tw::WeakRef<tw::GameObject>& icon) {
    const tw::GameObject* object = icon.Get();
    return object ? object->GetTransform().Position() : tw::Vector3{};
}
}  // namespace

tw::Vector3 GameDataManager::CoinCounterPosition() {
    return PositionOf(CoinCounterIcon);
}

tw::Vector3 GameDataManager::DiamondCounterPosition() {
    return PositionOf(DiamondCounterIcon);
}

// Clears this class's own members only; UserData and StaticDatas are not touched.
void GameDataManager::ResetProcessState() {
    IsInsterstitial = false;
    IsFighting = false;
    IsInfinityFighting = false;
    EnterFightTime = 0;
    FightCoin = 0;
    FightDiamond = 0;
    FightKillNumber = 0;
    FightScore = 0;
    FightDistanceScore = 0;
    FightKillScore = 0;
    FightPropScore = 0;
    FightNormalBoxCount = 0;
    FightGoldBoxCount = 0;
    IsUFOEarningUp = false;
    CoinCounterIcon.Reset();
    DiamondCounterIcon.Reset();
    BarCounterStaticDataDicByLevel.clear();
    DiscountStaticDataDicByLevel.clear();
}

}  // namespace game
