// The small helpers of fight effects and what they show: the number on an enemy's
// hit-point bar, the missile's exhaust trail that a recycled missile starts afresh, and
// an effect that removes itself after its lifetime.

#include <gtest/gtest.h>

#include "FightTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "game/data/StaticDatas.h"
#include "game/fight/DestroyByTime.h"
#include "game/fight/EnemyController.h"
#include "game/fight/GamePoolManager.h"
#include "game/fight/GuidedMissile.h"

using namespace game;
using fight_test::FightOptions;
using fight_test::FightRun;

namespace {

// A level fight with nothing coming down the road and a finger down.
std::unique_ptr<FightRun> QuietFight(const std::filesystem::path& folder, int level) {
    FightOptions options;
    options.FightLevel = level;
    auto run = std::make_unique<FightRun>(folder, options);
    for (EnemySpawnPointInfo& point : run->Fight().EnemySpawnPointInfos) {
        point.UsedTimer = 1e9f;
    }
    run->FingerDown();
    run->H().Step(20);
    return run;
}

const EnemyStaticData& FirstOfType(EnemyType type) {
    for (const EnemyStaticData& record : StaticDatas::EnemyStaticDatas) {
        if (record.Type == type) {
            return record;
        }
    }
    throw std::runtime_error("no enemy of that type in the data");
}

EnemyController* SpawnEnemy(FightController& fight, EnemyType type, Vector3 at) {
    const EnemyStaticData& record = FirstOfType(type);
    tw::GameObject* go =
        GamePoolManager::Instance().Spawn(std::string(Texts::EnemyPrefabPath) + record.Id, at, 0, fight.EnemyParent);
    auto* enemy = go->GetComponent<EnemyController>();
    enemy->Init(record.Id);
    return enemy;
}

class FightEffectsTest : public testing::Test {
protected:
    player_test::TempFolder folder;
};

TEST_F(FightEffectsTest, AnEnemyShowsItsHitPointsOnItsBarAndEachHitLowersThem) {
    auto run = QuietFight(folder.Path(), 11);  // a normal car has 5 x 1.05^10 = 8.14 hit points
    const Vector3 car = run->Player()->GetTransform().Position();
    // Beside the car's line of fire, so only this test's hits count.
    EnemyController* enemy = SpawnEnemy(run->Fight(), EnemyType::NormalCar, car + Vector3{5, 8, 0});
    ASSERT_NE(enemy->TextHP, nullptr);
    EXPECT_EQ(enemy->TextHP->Content, "8");
    EXPECT_TRUE(enemy->TextHP->GetGameObject().ActiveInHierarchy());
    run->RunGameSeconds(0.3);  // past the entry invulnerability
    enemy->OnHurt(2.5);
    EXPECT_EQ(enemy->TextHP->Content, "6") << "5.64, in whole hit points below a thousand";

    // The boss's hit points show in the HUD only: its bar and number are hidden.
    EnemyController* boss = SpawnEnemy(run->Fight(), EnemyType::BossCar, car + Vector3{-5, 10, 0});
    EXPECT_FALSE(boss->TextHP->GetGameObject().ActiveInHierarchy());
}

TEST_F(FightEffectsTest, AMissileTrailsSmokeAndARecycledOneStartsItsTrailWhereItReappears) {
    auto run = QuietFight(folder.Path(), 4);
    const std::string missileId = FirstOfType(EnemyType::GuidedMissile).Id;
    auto spawn = [&](Vector3 at) {
        tw::GameObject* go = run->Fight().SpawnOtherObject("FightAssets/GuidedMissile", at, 0, 0);
        go->GetComponent<GuidedMissileController>()->Init(missileId, nullptr);
        return go;
    };
    tw::GameObject* missile = spawn({-2, 8, 0});
    auto* trail = missile->GetComponentInChildren<tw::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    run->RunGameSeconds(0.2);
    const int diving = trail->PointCount();
    EXPECT_GT(diving, 3) << "a ribbon of points behind the diving missile";

    // Put somewhere else while in flight: the old trail is dropped, not joined up.
    missile->GetTransform().SetPosition({2, 6, 0});
    run->H().Step(1, 0.02f);
    EXPECT_EQ(trail->PointCount(), 1);
    run->H().Step(3, 0.02f);
    EXPECT_GT(trail->PointCount(), 1) << "ordinary flight keeps its trail";

    GamePoolManager::Instance().Despawn(missile);
    ASSERT_EQ(spawn({0, 9, 0}), missile) << "the pool hands out the same missile again";
    EXPECT_EQ(trail->PointCount(), 0) << "a recycled missile has no trail from its last flight";
}

TEST(DestroyByTimeTest, AnEffectRemovesItselfAfterItsLifetimeAndNotBefore) {
    tw::Harness harness;
    tw::GameObject* effect = tw::GameObject::Create("Flash");
    effect->AddComponent<DestroyByTime>()->lifetime = 0.5f;
    const WeakRef<tw::GameObject> ref(effect);
    harness.Step(20, 0.02f);  // 0.4 s
    EXPECT_TRUE(ref.Get());
    harness.Step(10, 0.02f);  // 0.6 s
    EXPECT_FALSE(ref.Get());
}

}  // namespace
