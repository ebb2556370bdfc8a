// The power-ups as a pickup starts them in a running fight: how long each lasts, that
// taking one again restarts it, and what the car does while it runs.

#include <gtest/gtest.h>

#include <cmath>

#include "FightTestSupport.h"
#include "game/data/StaticDatas.h"
#include "game/fight/DropPropHandler.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "game/fight/PlayerController.h"
#include "game/player/UserData.h"

using namespace game;
using fight_test::FightOptions;
using fight_test::FightRun;

namespace {

// Level 4 without a drone, nothing coming down the road, a finger down so time runs at
// full speed.
class PowerUpTest : public testing::Test {
protected:
    void SetUp() override {
        // The options, Prepare hook included, must be complete before the FightRun is built,
        // because its constructor is what receives them.
        FightOptions options;
        options.FightLevel = 4;
        options.Prepare = [] { UserData::CurrentDroneId.clear(); };  // only the car's own shots
        run = std::make_unique<FightRun>(folder.Path(), options);
        for (EnemySpawnPointInfo& point : run->Fight().EnemySpawnPointInfos) {
            point.UsedTimer = 1e9f;
        }
        run->FingerDown();
        run->H().Step(20);
    }
    // Calls the reward handler directly, so a test needs no prop to drop or be driven over. The
    // enemy table must not be empty, since front() on an empty container is undefined.
    void Take(DropPropType kind) { DropPropHandler::DoReward(kind, StaticDatas::EnemyStaticDatas.front(), 4); }
    // Player bullets just out of the muzzle (the car's earlier shots are further up).
    int FreshBullets() {
        // A bullet counts when its height is less than 1 unit from the muzzle, above or below. The
        // result therefore means "the latest shot" only if it is read right after the car fires.
        const float muzzleY = run->Car()->ShotPos->Position().y;
        int fresh = 0;
        tw::Application::Current().GetWorld().ForEachLiveComponent([&](tw::Component& component) {
            auto* bullet = dynamic_cast<Bullet*>(&component);
            // Inactive bullets still in the world are left out of the count.
            if (bullet && bullet->GetGameObject().ActiveInHierarchy() &&
                std::fabs(bullet->GetTransform().Position().y - muzzleY) < 1.0f) {
                ++fresh;
            }
        });
        return fresh;
    }

    // Declared before run, so it is destroyed after it: the fight is torn down while its data
    // folder still exists.
    player_test::TempFolder folder;
    std::unique_ptr<FightRun> run;
};

struct TimedCase {
    const char* Name;
    DropPropType Kind;
    float Duration;
    // A pointer to the flag rather than its value, so one loop can read a different member of the
    // same fight for each row, as fight.*c.Running.
    bool FightController::*Running;
};

const TimedCase kTimed[] = {
    {"Magnet", DropPropType::Magnetism, StaticDatas::DefaultMagnetismDuration, &FightController::IsMagnetism},
    {"Sprint", DropPropType::Sprint, StaticDatas::DefaultSprintDuration, &FightController::IsSprint},
    {"AttackUp", DropPropType::AttackUp, StaticDatas::DefaultAttackUpDuration, &FightController::IsAttackUp},
    {"RemoveRoadblock", DropPropType::RemoveRoadblock, StaticDatas::DefaultRemoveRoadblockDuration,
     &FightController::IsRemoveRoadblock},
    {"EnemyDisarm", DropPropType::EnemyDisarm, StaticDatas::DefaultEnemyDisarmDuration,
     &FightController::IsEnemyDisarm},
};

TEST_F(PowerUpTest, EachRunsForItsDurationAndTakingItAgainStartsItsTimeAfresh) {
    FightController& fight = run->Fight();
    for (const TimedCase& c : kTimed) {
        SCOPED_TRACE(c.Name);
        Take(c.Kind);
        EXPECT_TRUE(fight.*c.Running) << "starts when taken";
        // Together with the 0.4 s step below, this brackets the end to within 0.2 s on either side
        // of the duration.
        run->RunGameSeconds(c.Duration - 0.2);
        EXPECT_TRUE(fight.*c.Running) << "still running just before its end";
        run->RunGameSeconds(0.4);
        EXPECT_FALSE(fight.*c.Running) << "over just after its end";

        Take(c.Kind);
        run->RunGameSeconds(c.Duration * 0.6);
        Take(c.Kind);  // again, before the first has run out
        // With a duration of 10 s, this is 12 s after the first take but only 6 s after the
        // second, so an unrestarted timer would have ended. The last check comes at 16.2 s, where
        // durations added together would still be running until 20 s.
        run->RunGameSeconds(c.Duration * 0.6);
        EXPECT_TRUE(fight.*c.Running) << "the second take runs its whole duration";
        run->RunGameSeconds(c.Duration * 0.4 + 0.2);
        EXPECT_FALSE(fight.*c.Running);
        run->RunGameSeconds(1.5);  // the sprint's slow-down and clearing pass
    }
}

TEST_F(PowerUpTest, AttackUpFiresTheFifteenBulletFanForItsDurationThenTheCarsOwnPattern) {
    const auto bulletsOfOneShot = [this] {
        const int shots = run->Car()->ShotCount();
        // Small steps stop the wait in the step that fires, before the new bullets travel out of
        // the range FreshBullets counts.
        while (run->Car()->ShotCount() == shots) {
            run->H().Step(1, 1.0f / 50);
        }
        return FreshBullets();
    };
    // Measured before the pickup, as the baseline for the last check.
    const int own = bulletsOfOneShot();
    Take(DropPropType::AttackUp);
    EXPECT_EQ(bulletsOfOneShot(), int(StaticDatas::AttackUpBullet.size()));
    EXPECT_EQ(StaticDatas::AttackUpBullet.size(), 15u);
    // The wait for the fan shot has already used some of the time, so a whole duration more takes
    // the fight past the end.
    run->RunGameSeconds(StaticDatas::DefaultAttackUpDuration);
    EXPECT_EQ(bulletsOfOneShot(), own);
}

TEST_F(PowerUpTest, TheSprintKeepsTheCarUnhurtAndTheHealRestoresItsHitPoints) {
    PlayerPlane& car = *run->Car();
    const double full = car.MaxHp();
    Take(DropPropType::Sprint);
    // Half the hit points: enough to show if it lands, yet not fatal.
    car.OnHurt(full / 2, PlayerDeadSource::ByEnemyBullet);
    EXPECT_DOUBLE_EQ(car.CurrentHp(), full) << "no harm while sprinting";
    run->RunGameSeconds(StaticDatas::DefaultSprintDuration + 2);
    car.OnHurt(full / 2, PlayerDeadSource::ByEnemyBullet);
    EXPECT_DOUBLE_EQ(car.CurrentHp(), full / 2) << "hurt again once the sprint is over";
    Take(DropPropType::Hp);
    EXPECT_DOUBLE_EQ(car.CurrentHp(), full);
}

}  // namespace
