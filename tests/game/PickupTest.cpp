// Pickups through the running fight: what each enemy drops, what collecting pays or
// starts, the magnet's pull and the loss at the bottom; and the reward formulas.

#include <gtest/gtest.h>

#include <set>

#include "FightTestSupport.h"
#include "game/data/EventNames.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/fight/CoinController.h"
#include "game/fight/BGScroller.h"
#include "game/fight/DropPropHandler.h"
#include "game/fight/EnemyController.h"
#include "game/fight/GamePoolManager.h"

using namespace game;
using fight_test::FightOptions;
using fight_test::FightRun;

namespace {

// Sets just the type and the coin value; the other fields keep their defaults.
EnemyStaticData Record(EnemyType type, int coin) {
    EnemyStaticData data;
    data.Type = type;
    data.DefaultCoin = coin;
    return data;
}

// The draw of 0.5 and the last argument are the same in these calls, so only the enemy type can
// account for the different kinds.
TEST(PickupFormulaTest, EachEnemyTypeDropsItsKind) {
    EXPECT_EQ(DropPropHandler::GetDropPropType(EnemyType::NormalCar, 0.5f, 3), DropPropType::Coin);
    EXPECT_EQ(DropPropHandler::GetDropPropType(EnemyType::OffensiveCar, 0.5f, 3), DropPropType::Coin);
    EXPECT_EQ(DropPropHandler::GetDropPropType(EnemyType::CoinCar, 0.5f, 3), DropPropType::GoldBar);
    EXPECT_EQ(DropPropHandler::GetDropPropType(EnemyType::DiamondCar, 0.5f, 3), DropPropType::Diamond);
    EXPECT_EQ(DropPropHandler::GetDropPropType(EnemyType::NormalBoxCar, 0.5f, 3), DropPropType::NormalBox);
    EXPECT_EQ(DropPropHandler::GetDropPropType(EnemyType::GoldBoxCar, 0.5f, 3), DropPropType::GoldBox);
    // The exploding car: one of the six power-ups, each with the same share.
    std::set<DropPropType> drawn;
    // Starts just above 0 and moves by a sixth: 0.01, 0.18, 0.34, 0.51, 0.68, 0.84. That is one
    // draw in each sixth of the range, so six different kinds in the set mean that no two sixths
    // share one.
    for (float r = 0.01f; r < 1; r += 1.0f / 6) {
        drawn.insert(DropPropHandler::GetDropPropType(EnemyType::ExplodeCar, r, 3));
    }
    EXPECT_EQ(drawn, (std::set<DropPropType>{DropPropType::Magnetism, DropPropType::Hp, DropPropType::Sprint,
                                              DropPropType::AttackUp, DropPropType::RemoveRoadblock,
                                              DropPropType::EnemyDisarm}));
}

// One reward: its kind, the record's coin value and the level go in, fightCoin is the total
// expected when counting starts at 0.
struct RewardCase {
    DropPropType kind;
    int coin;
    int level;
    double fightCoin;
};

TEST(PickupFormulaTest, CoinsAndGoldBarsPayByLevel) {
    // With a coin value of 10, level 1 pays 10 * 1 * 0.2 = 2 and level 4, where the factor is 2,
    // pays 10 * 2 * 0.2 = 4.
    const RewardCase cases[] = {
        {DropPropType::Coin, 10, 1, 2},
        {DropPropType::Coin, 10, 4, 4},
        {DropPropType::GoldBar, 10, 2, 2},  // 2^(1/3) truncated to 1
        {DropPropType::GoldBar, 10, 4, 4},
    };
    for (const RewardCase& c : cases) {
        // The total is static and would otherwise carry over from one case to the next.
        GameDataManager::FightCoin = 0;
        DropPropHandler::DoReward(c.kind, Record(EnemyType::NormalCar, c.coin), c.level);
        EXPECT_NEAR(GameDataManager::FightCoin, c.fightCoin, 1e-4) << int(c.kind) << " level " << c.level;
    }
    GameDataManager::FightDiamond = 0;
    GameDataManager::FightGoldBoxCount = 0;
    // The coin value of 3 and the level of 5 must have no effect: a diamond or a gold box counts
    // as exactly one.
    DropPropHandler::DoReward(DropPropType::Diamond, Record(EnemyType::DiamondCar, 3), 5);
    DropPropHandler::DoReward(DropPropType::GoldBox, Record(EnemyType::GoldBoxCar, 3), 5);
    EXPECT_EQ(GameDataManager::FightDiamond, 1);
    EXPECT_EQ(GameDataManager::FightGoldBoxCount, 1);
    // Leaves the static totals clean for the tests that follow in the same process.
    GameDataManager::ResetProcessState();
}

FightOptions QuietLevelFour() {
    FightOptions options;
    options.FightLevel = 4;
    return options;
}

// Nothing else comes down the road; a finger is down and time runs at full speed.
void StartDriving(FightRun& run) {
    // Taken by reference, because changing a copy would leave the real spawn points running.
    for (EnemySpawnPointInfo& point : run.Fight().EnemySpawnPointInfos) {
        point.UsedTimer = 1e9f;
    }
    run.FingerDown();
    run.H().Step(20);
}

class PickupTest : public testing::Test {
protected:
    // A new folder for each test. As a member it outlives the FightRun that the test body creates
    // on it.
    player_test::TempFolder folder;
};

// Uses the first record of the wanted type for both the prefab's name and Init, so the enemy's
// look and its data match. Returns null when no record has that type, which the caller has to
// check.
EnemyController* SpawnEnemy(FightController& fight, EnemyType type, Vector3 at) {
    for (const EnemyStaticData& record : StaticDatas::EnemyStaticDatas) {
        if (record.Type == type) {
            tw::GameObject* go = GamePoolManager::Instance().Spawn(
                std::string(Texts::EnemyPrefabPath) + record.Id, at, 0, fight.EnemyParent);
            auto* enemy = go->GetComponent<EnemyController>();
            enemy->Init(record.Id);
            return enemy;
        }
    }
    return nullptr;
}

TEST_F(PickupTest, AKilledNormalCarDropsFiveCoinsThatFlyToANearbyCarAndPay) {
    FightRun run(folder.Path(), QuietLevelFour());
    FightController& fight = run.Fight();
    StartDriving(run);
    const Vector3 car = run.Player()->GetTransform().Position();
    EnemyController* enemy = SpawnEnemy(fight, EnemyType::NormalCar, car + Vector3{0, 8, 0});
    ASSERT_NE(enemy, nullptr);
    run.RunGameSeconds(0.3);  // past the entry invulnerability, well before it reaches the car
    ASSERT_FALSE(enemy->IsDead);
    // Read just before the kill, so that only the coins dropped by this enemy count in the
    // difference.
    const double coinBefore = GameDataManager::FightCoin;
    enemy->OnHurt(1e6);
    // No frame is run in between: the five coins have to exist as soon as OnHurt returns.
    EXPECT_EQ(fight.PropParent->ChildCount(), 5);
    run.RunGameSeconds(2.5);
    EXPECT_EQ(fight.EatPropCount, 5);
    // Each coin carries a fifth of the reward, so all five together pay DefaultCoin times the
    // growth factor once. The product is formed in float before it is widened, to keep the
    // rounding within the tight tolerance.
    const double perCoin = double(float(enemy->StaticData.DefaultCoin) * FightCoinGrowth(4)) * 0.2;
    EXPECT_NEAR(GameDataManager::FightCoin - coinBefore, 5 * perCoin, 1e-6);
}

TEST_F(PickupTest, WithTheMagnetAPickupInTheLowerHalfIsPulledInAndOneInTheUpperHalfIsNot) {
    FightRun run(folder.Path(), QuietLevelFour());
    FightController& fight = run.Fight();
    StartDriving(run);
    // Sending the event starts the magnet directly, without having to collect one first.
    Events::Send(Texts::EventOnEnterMagnetism);
    const Vector3 car = run.Player()->GetTransform().Position();
    auto drop = [&fight](Vector3 at) {
        tw::GameObject* go = fight.SpawnPropObject("FightAssets/DropProp", at, 0);
        go->GetComponent<DropPropHandler>()->Init(StaticDatas::EnemyStaticDatas.front());
        // A weak reference, because a collected pickup may be gone by the time it is checked. The
        // check below accepts both a dead reference and an inactive object as collected.
        return WeakRef<tw::GameObject>(go);
    };
    // Both pickups start 4 units to the side of the car, so neither is in its path, and their
    // heights decide: -1 is just below the middle, the other is 1 unit under the upper boundary.
    auto low = drop({car.x + 4, -1, 0});
    auto high = drop({car.x - 4, fight.BoundaryHeight() / 2 - 1, 0});
    run.RunGameSeconds(0.5);
    EXPECT_FALSE(low && low->ActiveInHierarchy()) << "the low one was pulled in and collected";
    EXPECT_EQ(fight.EatPropCount, 1);
    EXPECT_TRUE(high && high->ActiveInHierarchy()) << "the high one is not pulled";
}

}  // namespace
