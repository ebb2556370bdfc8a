// The fight through the running scene: the pass score and the boss phase, the win
// (saved at once, so a relaunch skips the tutorial) and the game over with the relive
// sprint that clears the road, the distance race whose end is a win, the speed factor
// over 100 seconds, slow motion without a finger, spawning with full lanes and the
// power-ups that change what is drawn; and the formulas of hit points, waves, damage
// and the road's tile draw.

#include <gtest/gtest.h>

#include <cmath>

#include "BoardTestSupport.h"
#include "FightTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Settings.h"
#include "game/data/StaticDatas.h"
#include "game/fight/BGScroller.h"
#include "game/fight/EnemyController.h"
#include "game/fight/EnemyWeapon.h"
#include "game/fight/GamePoolManager.h"
#include "game/fight/GuidedMissile.h"
#include "game/fight/RoadblockController.h"
#include "game/scenes/FightScene.h"

using namespace game;
using fight_test::FightOptions;
using fight_test::FightRun;

namespace {

// Each test gets its own fixture and so its own save folder. Several runs started inside one test
// share that folder, which is how a relaunch sees what an earlier run saved.
class FightTest : public testing::Test {
protected:
    // Starts a normal fight, or the distance race when distance is true, in the fixture's folder.
    // The caller owns the run, and since tests keep it in a local it is destroyed before the
    // folder.
    std::unique_ptr<FightRun> Start(int carLevel = 5, int fightLevel = 2, bool distance = false) {
        FightOptions options;
        options.CarLevel = carLevel;
        options.FightLevel = fightLevel;
        options.Distance = distance;
        return std::make_unique<FightRun>(folder.Path(), options);
    }
    player_test::TempFolder folder;
};

// Holds the score where a test puts it: the road stands still and nothing spawns.
void FreezeScore(FightController& fight) {
    // Stopping the road is one half of the freeze. The loop below is the other: a huge UsedTimer
    // marks each spawn point as taken for far longer than a test lasts, so waves find no free
    // lane.
    BGScroller::Instance->StopMove = true;
    for (EnemySpawnPointInfo& point : fight.EnemySpawnPointInfos) {
        point.UsedTimer = 1e9f;
    }
    // Level one starts with scripted spawns waiting in this list, so blocking the lanes is not
    // relied on for them.
    fight.AssignEnemySpawnTempList.clear();
}
void FreezeScore(FightRun& run) {
    FreezeScore(run.Fight());
}

// Returns the first living boss among the direct children of EnemyParent, or null when there is
// none. A boss killed but still in the tree counts as none. The scene keeps ownership, so the
// pointer must not be held past its death.
EnemyController* Boss(FightController& fight) {
    for (tw::Transform* child : fight.EnemyParent->Children()) {
        auto* enemy = child->GetGameObject().GetComponent<EnemyController>();
        if (enemy && enemy->StaticData.Type == EnemyType::BossCar && !enemy->IsDead) {
            return enemy;
        }
    }
    return nullptr;
}

// Counts the direct children whose game object satisfies keep; deeper descendants are not visited.
int Count(tw::Transform* parent, auto&& keep) {
    int count = 0;
    for (tw::Transform* child : parent->Children()) {
        count += keep(child->GetGameObject()) ? 1 : 0;
    }
    return count;
}

// ---------------------------------------------------------------- pass score and boss

struct PassCase {
    int level;
    int passScore;
};

// Checks the two parts of the phase change for each case: the pass score of the level, and the
// exact frame in which the sum of carried score and this try's score reaches it.
class FightPassScoreTest : public FightTest, public testing::WithParamInterface<PassCase> {};

TEST_P(FightPassScoreTest, TheBossPhaseStartsInTheFrameTheScoreReachesThePassScoreExactly) {
    const PassCase c = GetParam();
    auto run = Start(5, c.level);
    EXPECT_EQ(StaticDatas::PassLevelScore(), c.passScore);
    FreezeScore(*run);
    // One frame runs before the try's score is read, so whatever that frame adds is already
    // included in the sum worked out below.
    run->H().Step();
    const int tryScore = GameDataManager::FightScore;
    // Leaves the total one short. With a pass score of 3000 and a try score of 2, the carried part
    // becomes 2997 and the total 2999; adding 1 then lands exactly on 3000, which tells reaching
    // the score apart from exceeding it.
    UserData::FightScore = c.passScore - tryScore - 1;  // the carried score of earlier tries
    run->H().Step();
    EXPECT_FALSE(run->Fight().IsBossing);
    UserData::FightScore += 1;
    run->H().Step();
    EXPECT_TRUE(run->Fight().IsBossing);
    EXPECT_EQ(Boss(run->Fight()), nullptr) << "the boss comes 2 seconds later";
}

INSTANTIATE_TEST_SUITE_P(Levels, FightPassScoreTest, testing::Values(PassCase{1, 3000}, PassCase{25, 15000}));

TEST_F(FightTest, TheBossArrivesTwoSecondsIntoTheBossPhaseAndItsDeathWinsTwoSecondsLaterSavingTheNextLevel) {
    auto run = Start(5, 3);
    FreezeScore(*run);
    // A held finger brings the time scale up towards 1; without one, game time crawls at a
    // hundredth.
    run->FingerDown();
    UserData::FightScore = StaticDatas::PassLevelScore();
    run->H().Step();
    ASSERT_TRUE(run->Fight().IsBossing);
    // 1.9 s and then 0.2 s more bracket the two second delay: no boss at 1.9, a boss by 2.1.
    run->RunGameSeconds(1.9);
    EXPECT_EQ(Boss(run->Fight()), nullptr);
    run->RunGameSeconds(0.2);
    EnemyController* boss = Boss(run->Fight());
    ASSERT_NE(boss, nullptr);
    // Level 3 is two levels above the first, so the base of 400 grows twice by 5 percent: 400 *
    // 1.05 * 1.05 = 441.
    EXPECT_NEAR(boss->MaxHp(), 400 * std::pow(1.05, 2), 0.01);

    int wins = 0;
    auto onWin = Events::Listen(Texts::EventOnWin, [&wins] { ++wins; });
    run->RunGameSeconds(1.5);  // past its entry invulnerability
    // Damage equal to the remaining hit points kills in one blow, but it has to come after the
    // entry wait above, during which the boss takes no damage.
    boss->OnHurt(boss->Hp());
    EXPECT_TRUE(run->Fight().IsBossDead);
    run->H().Step();
    EXPECT_EQ(run->Fight().CurrentState, FightState::Win);
    // The state turns to Win at once while the event waits. 1.8 s and then 0.4 s bracket that
    // second delay, and the count of exactly 1 also rules out a repeated event.
    run->RunGameSeconds(1.8);
    EXPECT_EQ(wins, 0);
    run->RunGameSeconds(0.4);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(UserData::CurrentFightLevel, 4);
    // Read from the settings store and not from UserData, so a level advanced in memory alone
    // would fail here.
    EXPECT_EQ(tw::Settings::GetInt(Texts::PPKey_CurrentFightLevel), 4) << "saved at the win";
    // The carried score belongs to the level just passed; left in place it would count towards the
    // next level's pass score.
    EXPECT_EQ(UserData::FightScore, 0);
}

TEST_F(FightTest, AfterTheFirstWinARelaunchKeepsTheTutorialDone) {
    {
        // The inner block destroys the first run before the relaunch below, so two runs never
        // share the save at the same time.
        auto run = Start(3, 1);
        FreezeScore(*run);
        UserData::FightScore = 3000;
        run->H().Step();
        run->RunGameSeconds(2.2);
        EnemyController* boss = Boss(run->Fight());
        ASSERT_NE(boss, nullptr);
        run->RunGameSeconds(1.5);
        boss->OnHurt(boss->Hp());
        run->RunGameSeconds(2.5);
        ASSERT_EQ(UserData::CurrentFightLevel, 2);
    }
    // A new launch on the same save: the tutorial's record was kept, not started over.
    board_test::RunOptions relaunch;
    // The options must not skip the tutorial here, or finished steps would say nothing about what
    // the save kept.
    relaunch.SkipTutorial = false;
    board_test::MainRun main(folder.Path(), relaunch);
    EXPECT_EQ(UserData::CurrentFightLevel, 2);
    for (const auto& [id, guide] : UserData::GuideInfoDic) {
        EXPECT_EQ(guide.GuideState, GuideState::Finished) << "step " << id;
    }
}

// ---------------------------------------------------------------- endings

TEST_F(FightTest, DeathInTheDistanceRaceIsAWinThatKeepsTheBestDistance) {
    auto run = Start(5, 2, true);
    // A low record that three seconds of driving can beat, so the check below shows that the run's
    // distance was stored.
    UserData::InfinityMatchBestDistance = 5;
    run->FingerDown();
    run->RunGameSeconds(3);
    int wins = 0, overs = 0;
    auto onWin = Events::Listen(Texts::EventOnWin, [&wins] { ++wins; });
    auto onOver = Events::Listen(Texts::EventOnGameOver, [&overs] { ++overs; });
    // Read before the fatal hit and compared with GE, because the frame that handles the death may
    // still add a little distance.
    const float distance = BGScroller::Instance->Distance();
    run->Car()->OnHurt(1e9, PlayerDeadSource::ByEnemyBullet);
    run->H().Step();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(overs, 0);
    EXPECT_EQ(run->Fight().CurrentState, FightState::Win);
    EXPECT_GE(UserData::InfinityMatchBestDistance, distance);
    EXPECT_TRUE(BGScroller::Instance->StopMove);
}

// Follows one death from the hit through the relive to the end of the sprint. The road is filled
// first, so that the clearing has something to remove.
TEST_F(FightTest, ReliveStartsAnInvulnerableSprintWhoseEndClearsEveryHazardButTheBoss) {
    auto run = Start(10, 8);
    run->FingerDown();
    run->RunGameSeconds(12);  // waves, missiles and roadblocks are on the road
    run->Car()->OnHurt(1e9, PlayerDeadSource::ByRoadblock);
    ASSERT_EQ(run->Fight().CurrentState, FightState::Lost);
    EXPECT_FLOAT_EQ(tw::Time::TimeScale(), 0.1f);
    EXPECT_EQ(run->Player(), nullptr);

    EXPECT_TRUE(run->H().Require("Canvas/GameOverPanel").ActiveSelf());
    run->Fight().ContinueGame();  // what the relive button does once its video was seen
    // ContinueGame is called directly and not through the panel's button, so the panel is closed
    // by hand.
    run->H().Require("Canvas/GameOverPanel").SetActive(false);
    ASSERT_NE(run->Car(), nullptr);
    EXPECT_EQ(run->Fight().CurrentState, FightState::Fighting);
    EXPECT_TRUE(run->Fight().IsSprint);
    run->Car()->OnHurt(1e9, PlayerDeadSource::ByEnemyCar);
    EXPECT_FALSE(run->Car()->IsDead) << "a sprinting car cannot be hurt";

    // The spawned road objects at the moment the sprint ends (after the controller's clearing).
    int hazardsLeft = -1, enemiesLeft = -1;
    // Counts inside the event, since by the next frame new waves could have spawned and hidden
    // what the clearing did.
    auto onExit = Events::Listen(Texts::EventOnExitSprint, [&] {
        FightController& fight = *FightController::Instance;
        hazardsLeft = Count(fight.OthersParent, [](tw::GameObject& go) {
            return go.GetComponent<GuidedMissileManager>() || go.GetComponent<GuidedMissileController>() ||
                   go.GetComponent<RoadblockController>() || go.GetComponent<BulletEnemy>();
        });
        enemiesLeft = Count(fight.EnemyParent, [](tw::GameObject& go) {
            auto* enemy = go.GetComponent<EnemyController>();
            // A dead enemy may still hang under the parent and is no hazard, and the boss is meant
            // to survive the clearing, so neither is counted.
            return enemy && !enemy->IsDead && enemy->StaticData.Type != EnemyType::BossCar;
        });
    });
    run->FingerUp();  // a new press on the revived car
    // The release gets a frame of its own before the new press, so the two are not handled in the
    // same frame.
    run->H().Step();
    run->FingerDown();
    int onRoad = 0;
    // The cap of 5000 frames at 1/50 s, 100 s of frame time, keeps a sprint that never ends from
    // hanging the test; the check after the loop then fails instead.
    for (int i = 0; i < 5000 && run->Fight().IsSprint; ++i) {
        run->H().Step(1, 1.0f / 50);
        // The peak is kept because the count after the clearing says nothing about what was there
        // before it.
        onRoad = std::max(onRoad, run->Fight().OthersParent->ChildCount() + run->Fight().EnemyParent->ChildCount());
    }
    EXPECT_FALSE(run->Fight().IsSprint);
    EXPECT_EQ(run->Fight().CurrentState, FightState::Fighting);
    EXPECT_GT(onRoad, 0) << "something was on the road to clear";
    EXPECT_EQ(hazardsLeft, 0);
    EXPECT_EQ(enemiesLeft, 0);
}

// ---------------------------------------------------------------- time

TEST_F(FightTest, TimeRunsAtOneHundredthWithoutAFingerAndClosesTenPercentOfTheGapPerFrameWithOne) {
    auto run = Start();
    run->H().Step();
    EXPECT_FLOAT_EQ(tw::Time::TimeScale(), 0.01f);
    run->FingerDown();
    run->H().Step();
    // The gap from 0.01 to 1 is 0.99, and a tenth of it is closed in the first frame: 0.01 + 0.099
    // = 0.109.
    EXPECT_NEAR(tw::Time::TimeScale(), 0.01f + 0.99f * 0.1f, 1e-4);
    run->H().Step(40);
    // After 41 frames the gap left is 0.99 * 0.9^41, about 0.013, which is why the tolerance is
    // 0.02 and not zero.
    EXPECT_NEAR(tw::Time::TimeScale(), 1.0f, 0.02f);
    const int shots = run->Car()->ShotCount();
    EXPECT_GT(shots, 0) << "a held finger fires";
    run->FingerUp();
    run->H().Step(60);
    EXPECT_NEAR(tw::Time::TimeScale(), 0.01f, 0.01f);
    const int later = run->Car()->ShotCount();
    run->H().Step(30);
    EXPECT_EQ(run->Car()->ShotCount(), later) << "no finger, no fire";
}

TEST_F(FightTest, ADraggedCarStopsWithItsWholeBodyOnTheAsphaltOnTallAndTallerScreens) {
    // With a design width of 10.8 units this gives 10.8 * 800 / 1080 / 2 = 4 units from the road's
    // middle to a kerb.
    const float asphaltHalfWidth = StaticDatas::DevWidth * (800.0f / 1080.0f) / 2;  // the road art's kerbs
    for (int height : {1920, 2520}) {
        for (float side : {-1.0f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << "1080x" << height << " side " << side);
            FightOptions options;
            options.Screen = {1080, height};
            FightRun run(folder.Path(), options);
            FreezeScore(run);
            tw::Vector2 finger{540, float(height) / 2};
            tw::Input::Push({tw::PointerSample::Kind::Down, finger});
            run.H().Step(5);
            // 30 moves of 40 pixels make 1200, more than the whole 1080 pixel width, so the finger
            // ends well off the screen and the clamp must stop the car.
            for (int i = 0; i < 30; ++i) {  // far past the kerb
                finger.x += side * 40;
                tw::Input::Push({tw::PointerSample::Kind::Move, finger});
                run.H().Step();
            }
            const float x = run.Car()->GetTransform().Position().x;
            const float halfWidth = run.Car()->Icon->Sprite->SizeInUnits().x / 2;
            // Multiplying by side makes both directions positive. The bound leaves less than half
            // a car between body and kerb, so a car that hardly moved cannot pass the next check
            // by staying in the middle.
            EXPECT_GT(side * x, asphaltHalfWidth - 2 * halfWidth) << "it reached the edge";
            EXPECT_LE(std::fabs(x) + halfWidth, asphaltHalfWidth + 1e-4f) << "no wheel on the kerb";
        }
    }
}

TEST_F(FightTest, TheTimeSpeedFactorReachesTwoAfterOneHundredSecondsOfGameTime) {
    auto run = Start(40, 2, true);
    run->Fight().TimeSpeedFactor = 0;
    run->FingerDown();
    run->RunGameSeconds(99, 1.0f / 20);
    ASSERT_EQ(run->Fight().CurrentState, FightState::Fighting);
    EXPECT_LT(run->Fight().TimeSpeedFactor, 2.0f);
    EXPECT_GT(run->Fight().TimeSpeedFactor, 1.9f);
    run->RunGameSeconds(2, 1.0f / 20);
    EXPECT_FLOAT_EQ(run->Fight().TimeSpeedFactor, 2.0f);
}

// ---------------------------------------------------------------- spawning

TEST_F(FightTest, AWaveWithEveryLaneTakenLosesItsEnemiesButCountsThem) {
    auto run = Start(5, 4);
    // Unlike FreezeScore, this takes the lanes but leaves the road moving, so waves still come due
    // and find no free lane.
    for (EnemySpawnPointInfo& point : run->Fight().EnemySpawnPointInfos) {
        point.UsedTimer = 1e9f;
    }
    run->FingerDown();
    const int before = run->Fight().EnemySpawnedCount;
    run->RunGameSeconds(6);
    EXPECT_GT(run->Fight().EnemySpawnedCount, before);
    // Inactive children are left out, so an object that is present but switched off does not count
    // as a spawned enemy.
    EXPECT_EQ(Count(run->Fight().EnemyParent, [](tw::GameObject& go) { return go.ActiveSelf(); }), 0);
}

TEST_F(FightTest, DisarmLeavesOutMissilesAndRemoveRoadblockTurnsRoadblocksIntoCoinRows) {
    auto run = Start(5, 20);
    // Calls the draw directly without stepping the scene, so no enemies appear and no game time
    // passes in which a power-up could run out. 3000 draws make it very unlikely that a type still
    // in the pool goes unseen.
    auto draw = [&run](int times) {
        std::map<EnemyType, int> drawn;
        for (int i = 0; i < times; ++i) {
            const EnemyStaticData* data = run->Fight().GetRandomSpawnEnemyData();
            // A draw may return null; it is booked as a normal car, a type none of the checks
            // below look at. Types never drawn read as 0 through the map's operator[].
            ++drawn[data ? data->Type : EnemyType::NormalCar];
        }
        return drawn;
    };
    auto plain = draw(3000);
    EXPECT_GT(plain[EnemyType::GuidedMissile], 0);
    EXPECT_GT(plain[EnemyType::Roadblock], 0);
    // Without the power-up no coin rows are drawn, so those found later come from replaced
    // roadblocks.
    EXPECT_EQ(plain[EnemyType::CoinControler], 0);

    Events::Send(Texts::EventOnEnterEnemyDisarm);
    Events::Send(Texts::EventOnEnterRemoveRoadblock);
    auto armed = draw(3000);
    EXPECT_EQ(armed[EnemyType::GuidedMissile], 0);
    EXPECT_EQ(armed[EnemyType::Roadblock], 0);
    EXPECT_GT(armed[EnemyType::CoinControler], 0);
}

TEST_F(FightTest, LevelOneOpensWithItsScriptBeforeAnyRandomWave) {
    auto run = Start(3, 1);
    const std::size_t script = StaticDatas::LevelAssignEnemySpawnDatasDic.at(1).size();
    // The whole script must be waiting before the first frame; two seconds later it has shrunk,
    // which shows that the early spawns were taken from it.
    EXPECT_EQ(run->Fight().AssignEnemySpawnTempList.size(), script);
    int roadblockHints = 0;
    auto hint = Events::Listen(Texts::EventGuideTextRoadblock, [&roadblockHints] { ++roadblockHints; });
    run->FingerDown();
    run->RunGameSeconds(2);
    EXPECT_GT(run->Fight().EnemySpawnedCount, 0);
    EXPECT_LT(run->Fight().AssignEnemySpawnTempList.size(), script);
    run->RunGameSeconds(30);
    EXPECT_EQ(roadblockHints, 1);
}

// ---------------------------------------------------------------- formulas

struct HpCase {
    EnemyType type;
    bool distance;
    int level;
    int spawned;
    double expected;
};

// Outside the race the base grows by 1.05 per level above the first: a normal car at level 11 has
// 5 * 1.05^10, about 8.14. In the race the expected values step by 1.2 for each full ten spawned,
// starting one step below the base: 0 to 9 give 5 / 1.2, 10 gives 5, and 35 gives 5 * 1.2 * 1.2 =
// 7.2.
TEST(FightFormulaTest, EnemyHitPointsGrowByLevelAndInTheDistanceRaceBySpawnedCount) {
    const HpCase cases[] = {
        {EnemyType::NormalCar, false, 1, 0, 5},
        {EnemyType::NormalCar, false, 11, 0, 5 * std::pow(1.05, 10)},
        {EnemyType::BossCar, false, 1, 0, 400},
        {EnemyType::BossCar, false, 21, 0, 400 * std::pow(1.05, 20)},
        {EnemyType::OffensiveCar, true, 1, 0, 10 / 1.2},
        {EnemyType::NormalCar, true, 1, 9, 5 / 1.2},
        {EnemyType::NormalCar, true, 1, 10, 5},
        {EnemyType::NormalCar, true, 1, 35, 5 * 1.44},
    };
    for (const HpCase& c : cases) {
        EnemyStaticData data;
        data.Type = c.type;
        // 99 matches none of the expected values, so using DefaultHp for a type that has its own
        // base would fail each row.
        data.DefaultHp = 99;  // the type's base wins
        EXPECT_NEAR(EnemyController::HitPointsFor(data, c.distance, c.level, c.spawned), c.expected, 0.01)
            << int(c.type) << " level " << c.level << " spawned " << c.spawned;
    }
    EnemyStaticData unlisted;
    unlisted.Type = EnemyType::GuidedMissile;
    unlisted.DefaultHp = 7;
    EXPECT_NEAR(EnemyController::HitPointsFor(unlisted, false, 1, 0), 7, 1e-9) << "a type without a base";
}

// The base attack of 50 holds through level 19. At 20 and 40 the added damage is 400 and 1600, in
// both cases the level squared.
TEST(FightFormulaTest, MissilesAndRoadblocksHitHarderFromLevelTwenty) {
    EXPECT_EQ(GuidedMissileController::AttackAtLevel(50, 19), 50);
    EXPECT_EQ(GuidedMissileController::AttackAtLevel(50, 20), 450);
    EXPECT_EQ(GuidedMissileController::AttackAtLevel(50, 40), 1650);
}

// The first angle is minus half the total spread: four shots 10 degrees apart span 30, so they
// start at -15. An odd count puts one shot on the aim, an even count straddles it by half a step.
TEST(FightFormulaTest, AFanIsSymmetricAboutTheAim) {
    EXPECT_EQ(EnemyWeapon::FanAngles(1, 10), (std::vector<float>{0}));
    EXPECT_EQ(EnemyWeapon::FanAngles(3, 10), (std::vector<float>{-10, 0, 10}));
    EXPECT_EQ(EnemyWeapon::FanAngles(4, 10), (std::vector<float>{-15, -5, 5, 15}));
}

// The last argument is a roll along the summed weights. Weights 1, 2, 1 give a the range from 0 up
// to 1, b from 1 up to 3, and c from 3 up to 4. A roll of exactly 1.0 therefore belongs to b, and
// a tile of weight 0 is passed over unless all weights are 0.
TEST(FightFormulaTest, RoadTilesAreDrawnByWeightAndTheFirstWhenNoWeightIsSet) {
    const std::vector<std::string> tiles{"a", "b", "c"};
    EXPECT_EQ(BGScroller::PickByWeight(tiles, {0, 0, 0}, 0), "a");
    EXPECT_EQ(BGScroller::PickByWeight(tiles, {1, 2, 1}, 0.5f), "a");
    EXPECT_EQ(BGScroller::PickByWeight(tiles, {1, 2, 1}, 1.0f), "b");
    EXPECT_EQ(BGScroller::PickByWeight(tiles, {1, 2, 1}, 3.5f), "c");
    EXPECT_EQ(BGScroller::PickByWeight(tiles, {0, 0, 1}, 0.2f), "c");
}

// The width stays at 10.8 units and the height follows the screen's shape: 10.8 * 2048 / 1536 =
// 14.4 for the 3:4 screen.
TEST(FightFormulaTest, TheFieldIsTheDesignWidthAndAsTallAsTheScreenShapeAllows) {
    EXPECT_NEAR(FightController::FieldHeightFor(1080, 1920), 19.2f, 1e-4);
    EXPECT_NEAR(FightController::FieldHeightFor(1080, 2520), 25.2f, 1e-4);  // 9:21
    EXPECT_NEAR(FightController::FieldHeightFor(1536, 2048), 14.4f, 1e-4);  // 3:4
}

// ---------------------------------------------------------------- from the board and back

TEST_F(FightTest, TheFightButtonOpensTheFightAndTheWinPanelTakesTheWinnerBackToTheBoardPaid) {
    board_test::RunOptions options;
    options.Prepare = [] {
        UserData::CurrentFightLevel = 3;
        UserData::UnlockedPlaneLevel = 6;
    };
    auto main = std::make_unique<board_test::MainRun>(folder.Path(), options);
    main->H().Tap("Canvas/MainPanel/BtnFight");
    main->H().Step(2);
    ASSERT_NE(FightController::Instance, nullptr);
    // Valid only while the fight scene is open; after the win panel's button the instance is gone,
    // so nothing below that tap may use this reference.
    FightController& fight = *FightController::Instance;
    EXPECT_EQ(fight.CurrentState, FightState::Fighting);
    EXPECT_FALSE(GameDataManager::IsInfinityFighting);

    // Win: the pass score, then the boss.
    FreezeScore(fight);
    UserData::FightScore = StaticDatas::PassLevelScore();
    main->H().Step();
    // Waits by game time, not by a frame count. Four seconds cover the boss's two second delay and
    // the entry time in which it cannot be hurt.
    const double end = tw::Time::GameTime() + 4;
    while (tw::Time::GameTime() < end) {
        main->H().Step(1, 1.0f / 50);
    }
    EnemyController* boss = Boss(fight);
    ASSERT_NE(boss, nullptr);
    // Set just before the kill, so that the amount to be paid out is known.
    GameDataManager::FightCoin = 1234;
    boss->OnHurt(boss->Hp());
    // 2.5 s is past the two second delay between the boss's death and the win event, so the panel
    // should be open.
    const double shown = tw::Time::GameTime() + 2.5;
    while (tw::Time::GameTime() < shown) {
        main->H().Step(1, 1.0f / 50);
    }
    ASSERT_TRUE(main->H().Require("Canvas/GameWinPanel").ActiveSelf());
    EXPECT_EQ(UserData::CurrentFightLevel, 4);

    // Taken after the win but before the button, so the difference measured below includes the
    // payout.
    const double coins = UserData::CurrentCoin;
    main->H().RunFor(5);  // the plain get is offered after 5 s
    main->H().Tap("Canvas/GameWinPanel/Window/BtnGet");
    main->H().Step(3);
    EXPECT_EQ(FightController::Instance, nullptr);
    ASSERT_NE(UIManager::Instance, nullptr) << "back on the board";
    EXPECT_GE(UserData::CurrentCoin, coins + 1234) << "the fight's coins, and the board's for the time away";
    // The fight runs at its own time scale; were it not restored, the board would keep running
    // slowed.
    EXPECT_FLOAT_EQ(tw::Time::TimeScale(), 1.0f);
}

}  // namespace
