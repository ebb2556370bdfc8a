// The drone escort in the running fight: which patterns and damage a level fires, the
// hue by level, the flamethrower's pilot flame, reach and moving aim, the rocket's
// straight flight and homing, the cannon shell's fragments, the EMP field's hold, that
// every drone of the data fires and hurts an enemy, and that no drone flies when none
// is selected.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "FightTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/data/StaticDatas.h"
#include "game/fight/BGScroller.h"
#include "game/fight/DroneController.h"
#include "game/fight/DroneWeapons.h"
#include "game/fight/EnemyController.h"
#include "game/fight/GamePoolManager.h"
#include "game/fight/Mover.h"

using namespace game;
using fight_test::FightOptions;
using fight_test::FightRun;

namespace {

// Pool template paths. Tests that fire by hand pass them to Spawn, and the cannon test hands the
// fragment path to LiveCount.
const std::string RocketShot = "FightAssets/DroneWeapon/RocketBullet";
const std::string CannonShot = "FightAssets/DroneWeapon/CannonBullet";
const std::string EMPShot = "FightAssets/DroneWeapon/EMPBullet";
const std::string CannonFragment = "FightAssets/DroneWeapon/CannonFragment";

// Tests work in one of two ways. Some let the escort fire by itself and run game time past its
// interval. Others pass HoldFire to Start, spawn a shot from the pool, initialise it themselves
// and then step the fight. Either way the effect is read from a motionless enemy through Damage,
// or from the pool through LiveCount and LiveShots.
class DroneTest : public testing::Test {
protected:
    // A fight escorted by `droneId` at `level`; `shape` edits the loaded data first.
    // Nothing comes down the road and time runs at full speed, but the car holds its
    // fire (no finger is down), so whatever is hurt is hurt by the drone.
    std::unique_ptr<FightRun> Start(const std::string& droneId, int level = 0,
                                    std::function<void()> shape = {}) {
        FightOptions options;
        // The captures are copies, so the callback does not depend on the caller's arguments still
        // being alive when the fight runs it.
        options.Prepare = [droneId, level, shape] {
            UserData::OwnedDroneIdList.push_back(droneId);
            UserData::CurrentDroneId = droneId;
            UserData::DroneLevelDic[droneId] = level;
            if (shape) {
                // Runs after the drone is selected and its level stored, so `shape` has the last
                // word over this setup as well as over the data tables.
                shape();
            }
        };
        auto run = std::make_unique<FightRun>(folder.Path(), options);
        for (EnemySpawnPointInfo& point : run->Fight().EnemySpawnPointInfos) {
            // The spawn points stay in place; a timer this large keeps them from coming due within
            // a test. Assignments already waiting are dropped separately below.
            point.UsedTimer = 1e9f;
        }
        run->Fight().AssignEnemySpawnTempList.clear();
        BGScroller::Instance->StopMove = true;
        run->Player()->Moving = true;
        run->H().Step(20);  // up to full speed
        return run;
    }

    // Throws instead of using ASSERT_NE because gtest's fatal assertions work only in functions
    // that return void. The exception still ends the test as a failure, before a null drone is
    // dereferenced.
    static DroneController& Drone(FightRun& run) {
        DroneController* drone = run.Car()->Drone();
        if (!drone) {
            throw std::runtime_error("the car has no drone");
        }
        return *drone;
    }

    // A standing normal car at `at`, past its entry invulnerability.
    static EnemyController* StandingEnemy(FightRun& run, Vector3 at) {
        // The one id both completes the template path and is handed to Init, so the body and the
        // data belong to the same enemy.
        const std::string id = "Enemy01";
        tw::GameObject* go = GamePoolManager::Instance().Spawn(std::string(Texts::EnemyPrefabPath) + id, at,
                                                               0, run.Fight().EnemyParent);
        auto* enemy = go->GetComponent<EnemyController>();
        enemy->Init(id);
        // With its mover stopped the car stays where the test put it, so the distances and angles
        // worked out from `at` remain true during the flight of a shot.
        enemy->GetGameObject().GetComponent<Mover>()->StopMove = true;
        // 80 frames of 0.002 s make 0.16 s. A drone that is not holding its fire can already react
        // to the enemy during this time.
        run.H().Step(80, 0.002f);  // past its entry invulnerability
        return enemy;
    }

    // For the tests that fire shots by hand: the drone itself holds its fire.
    static std::function<void()> HoldFire(std::string droneId) {
        // FireRate is the number of seconds between shots, so 1000 puts the next shot far beyond
        // the length of a test. The rows of all levels are changed, whatever level Start is given.
        // Pass the result to Start as `shape`, so the edit is in place before the fight begins.
        return [droneId] {
            for (DroneLevelData& row : StaticDatas::DroneLevelDatasDic.at(droneId)) {
                row.FireRate = 1000;
            }
        };
    }

    // Total hit points lost since the enemy was at full health, so several hits add up: two hits
    // of 1.5 read as 3.
    static double Damage(const EnemyController& enemy) { return enemy.MaxHp() - enemy.Hp(); }

    // Live objects at the scene root carrying T (where shots fly).
    template <class T>
    static std::vector<T*> LiveShots() {
        std::vector<T*> found;
        for (tw::GameObject* root : tw::Application::Current().GetWorld().Roots()) {
            // Inactive roots are skipped, since a recycled object stays in the pool switched off.
            // Only the root object itself is asked for T; a part sitting on a child is not found.
            if (auto* part = root->ActiveSelf() ? root->GetComponent<T>() : nullptr) {
                found.push_back(part);
            }
        }
        return found;
    }

    // Counts active copies of one template, including any that were there before the test acted.
    // Callers therefore take a count first and compare the difference.
    static int LiveCount(const std::string& templatePath) {
        return GamePoolManager::Instance().Pool()->ActiveCount(templatePath);
    }

    // Declared in the fixture so that it outlives the FightRun, which is local to the test body
    // and was given this path.
    player_test::TempFolder folder;
};

// Unsigned angle in degrees, from 0 to 180; (0, 1) against (1, 1) gives 45. Neither vector may
// have zero length, as the division would give NaN. The clamp is needed because rounding can push
// the cosine of parallel vectors just past 1, where acos has no result.
float AngleBetween(Vector2 a, Vector2 b) {
    const float cosine = Vector2::Dot(a, b) / (a.Length() * b.Length());
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * tw::Rad2Deg;
}

// ---------------------------------------------------------------- levels

struct LevelRecordCase {
    const char* name;
    bool levelPatterns;  // the level record keeps a one-shot pattern of its own
    // Zero means the level sets no damage of its own, which sends the drone to its static Attack.
    double levelAttack;
    std::size_t shotsPerFire;  // both bodies together
    double damage;
};

// Patterns and damage fall back separately, so the second case drops just the patterns and the
// third just the damage. Each case gets a fresh fight, because the level row has to be edited
// before the drone reads it.
TEST_F(DroneTest, ALevelWithoutPatternsOrDamageFallsBackToTheDronesOwn) {
    // Drone_02 (shotgun): its own pattern is a fan of three; a damage below 0 in a case
    // stands for the drone's own.
    const LevelRecordCase cases[] = {
        {"level's own", true, 2.5, 2, 2.5},
        {"no patterns", false, 2.5, 6, 2.5},
        {"no damage", true, 0, 2, -1},
    };
    for (const LevelRecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = Start("Drone_02", 0, [c] {
            DroneLevelData& row = StaticDatas::DroneLevelDatasDic.at("Drone_02")[0];
            row.BulletSpawnInfos.clear();
            if (c.levelPatterns) {
                // One pattern holding one bullet: two shots a beat with both bodies. Without it
                // the drone's fan of three gives 2 x 3 = 6.
                row.BulletSpawnInfos.push_back({BulletSpawnInfo{{0, 0, 0}, 0}});
            }
            row.Attack = c.levelAttack;
        });
        DroneController& drone = Drone(*run);
        // The drone's own damage is read from the loaded data, so retuning the drone does not
        // break the case. The assertion after it rules out a match of zero with zero.
        const double damage = c.damage >= 0 ? c.damage : drone.StaticData().Attack;
        ASSERT_GT(damage, 0);
        const std::size_t patternSize = drone.Patterns().front().size();
        EXPECT_EQ(patternSize * 2, c.shotsPerFire);
        EXPECT_DOUBLE_EQ(drone.Damage(), damage);
        const std::string shot = drone.StaticData().BulletPath;
        // Shots fired during Start's warm-up may still be in the air, so they are counted first
        // and subtracted.
        const int before = LiveCount(shot);
        // A window slightly longer than the interval takes in a beat wherever the drone's timer
        // stands after the warm-up; the extra hundredth covers frame rounding.
        run->RunGameSeconds(drone.LevelData().FireRate + 0.01);
        EXPECT_EQ(std::size_t(LiveCount(shot) - before), c.shotsPerFire);
        for (Bullet* bullet : LiveShots<Bullet>()) {
            EXPECT_DOUBLE_EQ(bullet->Attack(), damage);
        }
    }
}

TEST_F(DroneTest, PatternsFireInTurn) {
    auto run = Start("Drone_02", 0, [] {
        DroneLevelData& row = StaticDatas::DroneLevelDatasDic.at("Drone_02")[0];
        const BulletSpawnInfo straight{{0, 0, 0}, 0};
        // Patterns of one and of three bullets, doubled by the two bodies, give 2 and 6. The third
        // beat returns to the first pattern, hence 2, 6, 2.
        row.BulletSpawnInfos = {{straight}, {straight, straight, straight}};
        row.FireRate = 0.2f;  // three shots before the first leaves the road
    });
    DroneController& drone = Drone(*run);
    const std::string shot = drone.StaticData().BulletPath;
    std::vector<int> shots;
    int live = LiveCount(shot);
    for (int i = 0; i < 3; ++i) {
        run->RunGameSeconds(drone.LevelData().FireRate);
        shots.push_back(LiveCount(shot) - live);
        // Moving the baseline forward makes each entry the shots of one beat. This holds only
        // while no earlier shot is recycled, since a lost shot would lower the difference.
        live = LiveCount(shot);
    }
    EXPECT_EQ(shots, (std::vector<int>{2, 6, 2}));
}

TEST_F(DroneTest, TheHueTurnsATenthPerLevelAndComesRoundEveryTenLevels) {
    auto run = Start("Drone_01");
    DroneController& drone = Drone(*run);
    // Changes the stored level and initialises the same drone again, which is enough to recolour
    // it without a new fight. Both bodies must agree before the left one's hue is returned.
    auto hueAt = [&drone](int level) {
        UserData::DroneLevelDic["Drone_01"] = level;
        drone.Init("Drone_01");
        EXPECT_FLOAT_EQ(drone.DroneLeft->Effects.HueShift, drone.DroneRight->Effects.HueShift);
        return drone.DroneLeft->Effects.HueShift;
    };
    const float first = hueAt(1);
    // Levels 11 and 21 lie ten and twenty tenths past level 1. The shift itself must return to the
    // same number, not just to a value that looks the same on screen.
    EXPECT_FLOAT_EQ(hueAt(11), first);
    EXPECT_FLOAT_EQ(hueAt(21), first);
    EXPECT_NEAR(hueAt(2) - first, 0.1f, 1e-6f);
    // Compared with a fixed value instead of `first`, so this pins where the scale starts: level 0
    // gives -0.1 and is not wrapped round to 0.9.
    EXPECT_NEAR(hueAt(0), -0.1f, 1e-6f) << "a new drone sits one tenth before level one";
}

// ---------------------------------------------------------------- flamethrower

TEST_F(DroneTest, TheFlamethrowerShowsItsPilotUntilAnEnemyIsInReachThenReachesItAndMovesItsAim) {
    // A weak flame, so the enemy lasts while the aim moves round it.
    auto run = Start("Drone_05", 0, [] { StaticDatas::DroneLevelDatasDic.at("Drone_05")[0].Attack = 0.001; });
    DroneController& drone = Drone(*run);
    FlamethrowerBullet* flame = drone.FlameLeft();
    ASSERT_NE(flame, nullptr);
    ASSERT_NE(drone.FlameRight(), nullptr);
    // Half a second with an empty road: with no enemy to aim at, the small flame shows and the
    // full one stays off.
    run->RunGameSeconds(0.5);
    EXPECT_FALSE(flame->IsBurning());
    EXPECT_TRUE(flame->FireEffect->ActiveSelf()) << "pilot flame";
    EXPECT_FALSE(flame->FiringEffect->ActiveSelf()) << "full flame";

    const Vector3 drones = drone.GetTransform().Position();
    EnemyController* enemy = StandingEnemy(*run, drones + Vector3{0, 4, 0});
    // Taken after StandingEnemy has run its 0.16 s, so this is a slightly late start for the aim
    // timing below.
    const double found = tw::Time::GameTime();
    run->RunGameSeconds(FlamethrowerBullet::GrowSeconds, 0.01f);
    EXPECT_TRUE(flame->IsBurning());
    EXPECT_FALSE(flame->FireEffect->ActiveSelf());
    // Measured from the nozzle to the aim point in the plane of the road, because the flame
    // stretches to where it aims and not to the enemy's centre.
    const float reach = (flame->AimPoint() - flame->GetTransform().Position()).XY().Length();
    EXPECT_NEAR(flame->FlameScale().y, reach, 0.05f) << "full length within 0.2 s";
    EXPECT_NEAR(flame->FlameScale().x, drone.LevelData().FlamethrowerWidth, 1e-5f);
    // The aim is scattered round the enemy, so it is checked against the allowed spread; the small
    // margin is for float rounding.
    EXPECT_LE((flame->AimPoint() - enemy->GetTransform().Position()).XY().Length(),
              DroneController::FlamethrowerAimSpread + 1e-4f);
    EXPECT_GT(Damage(*enemy), 0);

    // The aim point moves every 0.3 s and holds in between.
    std::vector<double> moves;
    Vector3 aim = flame->AimPoint();
    // About 0.2 s of the 1.3 s has gone on growing the flame. The remaining 1.1 s has room for
    // three moves 0.3 s apart, which the assertion after the loop requires.
    while (tw::Time::GameTime() - found < 1.3) {
        run->H().Step(1, 0.01f);
        if ((flame->AimPoint() - aim).XY().Length() > 1e-5f) {
            moves.push_back(tw::Time::GameTime());
            aim = flame->AimPoint();
        }
    }
    ASSERT_GE(moves.size(), 3u);
    for (std::size_t i = 1; i < moves.size(); ++i) {
        // A move is noticed at the end of a 0.01 s frame, so a measured gap can be about one frame
        // off; 0.015 allows for that. The wait before the first move is not checked, as its start
        // is unknown.
        EXPECT_NEAR(moves[i] - moves[i - 1], DroneController::FlamethrowerChangePosInterval, 0.015);
    }
}

// ---------------------------------------------------------------- rocket

TEST_F(DroneTest, ARocketWithNothingInItsConeFliesStraightAndFasterAndOneWithAnEnemyTurnsToIt) {
    auto run = Start("Drone_03", 0, HoldFire("Drone_03"));
    DroneController& drone = Drone(*run);
    const Vector3 from = drone.ShotPosLeft->Position();
    // Spawns a rocket at the left barrel and initialises both parts by hand: RocketMover for the
    // flight, Bullet for the hit. A pooled object needs this at every launch.
    auto launch = [&] {
        tw::GameObject* go = GamePoolManager::Instance().Spawn(RocketShot, from, 0);
        auto* rocket = go->GetComponent<RocketMover>();
        rocket->Init(drone.LevelData());
        go->GetComponent<Bullet>()->Init(1, {}, false, false, {}, 0);
        return rocket;
    };

    RocketMover* straight = launch();
    // The rocket waits for Delay before its flight proper, so the measuring begins just after
    // that.
    run->RunGameSeconds(straight->Delay + 0.05);
    float lastSpeed = 0;
    // Compares the distance covered in successive tenths of a second. Starting from a last speed
    // of 0 also demands that the first step goes upward.
    for (int i = 0; i < 4; ++i) {
        const Vector3 before = straight->GetTransform().Position();
        run->RunGameSeconds(0.1);
        const Vector3 step = straight->GetTransform().Position() - before;
        EXPECT_NEAR(step.x, 0, 1e-4f) << "straight up";
        EXPECT_GT(step.y, lastSpeed) << "faster each tenth of a second";
        lastSpeed = step.y;
        EXPECT_EQ(straight->Target(), nullptr);
    }
    // The first rocket is taken away before an enemy appears, so the damage checked at the end can
    // come only from the homing one.
    GamePoolManager::Instance().Despawn(&straight->GetGameObject());

    // Two across and 4.5 up is about 24 degrees off the launch direction, inside the cone but far
    // enough off that a straight flight would show.
    EnemyController* enemy = StandingEnemy(*run, from + Vector3{2, 4.5f, 0});
    RocketMover* homing = launch();
    run->RunGameSeconds(homing->Delay + 0.1);
    EXPECT_EQ(homing->Target(), enemy);
    // Angle between the rocket's nose and the line to the enemy. Both positions are read anew at
    // each call, so a smaller result means the rocket really turned.
    auto offAim = [&] {
        const Vector2 to = (enemy->GetTransform().Position() - homing->GetTransform().Position()).XY();
        return AngleBetween(homing->GetTransform().Up().XY(), to);
    };
    const float early = offAim();
    run->RunGameSeconds(0.1);
    EXPECT_LT(offAim(), early);
    run->RunGameSeconds(1);
    EXPECT_GT(Damage(*enemy), 0) << "it hit";
}

TEST_F(DroneTest, ARocketKeepsItsTargetWhenItSwingsOutOfTheConeAndTurnsBackOntoIt) {
    auto run = Start("Drone_03", 0, HoldFire("Drone_03"));
    DroneController& drone = Drone(*run);
    const Vector3 from = drone.ShotPosLeft->Position();
    EnemyController* enemy = StandingEnemy(*run, from + Vector3{1, 5, 0});
    tw::GameObject* go = GamePoolManager::Instance().Spawn(RocketShot, from, 0);
    auto* rocket = go->GetComponent<RocketMover>();
    rocket->Init(drone.LevelData());
    go->GetComponent<Bullet>()->Init(1, {}, false, false, {}, 0);
    run->RunGameSeconds(rocket->Delay + 0.1);
    // The target must be locked before the enemy moves; otherwise the later checks would say
    // nothing about keeping it.
    ASSERT_EQ(rocket->Target(), enemy);

    // The car it chases is now beside it and behind: within reach, far out of the cone.
    const Vector3 at = go->GetTransform().Position();
    // The offset (2.5, -1) is about 2.7 units away and 112 degrees from straight up. A rocket that
    // had to find its target again through the cone would lose it here.
    enemy->GetTransform().SetPosition(at + Vector3{2.5f, -1, 0});
    run->RunGameSeconds(0.2);
    EXPECT_EQ(rocket->Target(), enemy) << "still held";
    run->RunGameSeconds(1.5);
    EXPECT_GT(Damage(*enemy), 0) << "it came round and hit";
}

TEST_F(DroneTest, ARocketFliesAsFarAtThirtyFramesASecondAsAtSixty) {
    auto run = Start("Drone_03", 0, HoldFire("Drone_03"));
    DroneController& drone = Drone(*run);
    // The flights below are counted in frames, so both cover the same game time only if the time
    // scale has settled at 1. Start's twenty steps are not relied on for that.
    run->H().Step(200);  // time at full speed
    ASSERT_NEAR(tw::Time::TimeScale(), 1.0f, 1e-5f);
    auto flight = [&](float frame) {
        const Vector3 from = drone.ShotPosLeft->Position();
        tw::GameObject* go = GamePoolManager::Instance().Spawn(RocketShot, from, 0);
        go->GetComponent<RocketMover>()->Init(drone.LevelData());
        go->GetComponent<Bullet>()->Init(1, {}, false, false, {}, 0);
        // One second of flight: 60 frames of 1/60 or 30 of 1/30. Rounding matters, since 1 / frame
        // may fall just under the whole number and a plain cast would lose a frame.
        run->H().Step(int(std::lround(1 / frame)), frame);
        const float distance = go->GetTransform().Position().y - from.y;
        GamePoolManager::Instance().Despawn(go);
        return distance;
    };
    const float at60 = flight(1.0f / 60);
    const float at30 = flight(1.0f / 30);
    // Makes sure the rocket really flew, as a ratio of two tiny distances would prove nothing. The
    // 2 % below leaves room for the coarser steps.
    EXPECT_GT(at60, 3);
    EXPECT_NEAR(at30 / at60, 1, 0.02);
}

// ---------------------------------------------------------------- cannon

TEST_F(DroneTest, ACannonShellWithFourFragmentsSplitsAtRightAnglesAndTheyPassTheCarItBurstOn) {
    auto run = Start("Drone_08", 0, HoldFire("Drone_08"));
    DroneController& drone = Drone(*run);
    const Vector3 from = drone.ShotPosLeft->Position();
    EnemyController* enemy = StandingEnemy(*run, from + Vector3{0, 3, 0});
    const int before = LiveCount(CannonFragment);
    tw::GameObject* go = GamePoolManager::Instance().Spawn(CannonShot, from, 0);
    // Damage 1.5 and four fragments; the fragments carry the same 1.5.
    go->GetComponent<CannonBullet>()->Init(1.5, 4);
    run->RunGameSeconds(0.5, 0.01f);
    ASSERT_EQ(LiveCount(CannonFragment) - before, 4);
    std::multiset<int> angles;
    for (Bullet* fragment : LiveShots<Bullet>()) {
        const int angle = int(std::lround(fragment->GetTransform().RotationZ()));
        // Brings a rotation into 0 to 359, since % keeps the sign in C++: -90 becomes -90 + 360 =
        // 270, and 360 becomes 0.
        angles.insert((angle % 360 + 360) % 360);
        EXPECT_DOUBLE_EQ(fragment->Attack(), 1.5);
    }
    // A multiset keeps duplicates, so two fragments flying the same way would fail. So would any
    // other live Bullet at the scene root, because its angle would be added too.
    EXPECT_EQ(angles, (std::multiset<int>{0, 90, 180, 270}));
    // Had one fragment hurt the car as well, the total would be 3.
    EXPECT_DOUBLE_EQ(Damage(*enemy), 1.5) << "the shell's hit alone: the fragments fly on";
}

// ---------------------------------------------------------------- EMP

TEST_F(DroneTest, AnEMPFieldHurtsWhatIsInsideItEveryTwentiethOfASecondWhileItHolds) {
    auto run = Start("Drone_04", 0, HoldFire("Drone_04"));
    DroneController& drone = Drone(*run);
    const Vector3 at = drone.ShotPosLeft->Position() + Vector3{0, 4, 0};
    EnemyController* enemy = StandingEnemy(*run, at);
    // A copy, so the shorter hold and weaker damage reach this field without touching the loaded
    // level table.
    DroneLevelData data = drone.LevelData();
    data.Attack = 0.1;
    data.EMPHoldTime = 0.5f;
    tw::GameObject* go = GamePoolManager::Instance().Spawn(EMPShot, at, 0);
    auto* field = go->GetComponent<EMPBullet>();
    field->Init(data, {});
    go->GetComponent<Mover>()->StopMove = true;  // stays over the car

    // Stops 0.02 s before the charge ends; the next run of 0.04 s ends 0.02 s after it. The fine
    // 0.005 s frames keep both checks on their own side of the change.
    run->RunGameSeconds(EMPBullet::ChargeSeconds - 0.02, 0.005f);
    EXPECT_FALSE(field->IsHolding());
    EXPECT_DOUBLE_EQ(Damage(*enemy), 0) << "no harm while it charges";
    run->RunGameSeconds(0.04, 0.005f);
    EXPECT_TRUE(field->IsHolding());
    run->RunGameSeconds(data.EMPHoldTime + EMPBullet::FadeSeconds, 0.005f);
    EXPECT_FALSE(go->ActiveSelf()) << "recycled after the hold and the fade";
    // Total damage over damage per beat gives the beats. A hold of 0.5 s at one beat per 0.05 s
    // makes 10, or 11 when both ends of the hold count. The 1e-6 covers the rounding of repeated
    // sums.
    const double beats = Damage(*enemy) / data.Attack;
    EXPECT_GE(beats, 10 - 1e-6);
    EXPECT_LE(beats, 11 + 1e-6);
}

// ---------------------------------------------------------------- every drone in a fight

class EveryDroneTest : public DroneTest, public testing::WithParamInterface<const char*> {};

// Runs with the shipped level data and no HoldFire, so finding the enemy, firing and hitting are
// tested together for the drone named by the parameter.
TEST_P(EveryDroneTest, FiresOnItsOwnAndHurtsAnEnemyAhead) {
    auto run = Start(GetParam());
    DroneController& drone = Drone(*run);
    ASSERT_TRUE(drone.Inited());
    EXPECT_EQ(drone.DroneLeft->Sprite,
              tw::Resources::LoadSprite(std::string(Texts::DroneSpritePath) + GetParam()));
    EnemyController* enemy = StandingEnemy(*run, drone.ShotPosLeft->Position() + Vector3{0, 3.5f, 0});
    run->RunGameSeconds(3);
    // Either outcome is proof: a strong drone may destroy the car within the three seconds, in
    // which case its hit points are not read.
    EXPECT_TRUE(enemy->IsDead || Damage(*enemy) > 0) << drone.StaticData().Id;
}

// The ids are written out, so a drone added to the data is not fought here until it is listed. The
// template test below walks the data itself and picks it up.
INSTANTIATE_TEST_SUITE_P(Data, EveryDroneTest,
                         testing::Values("Drone_01", "Drone_02", "Drone_03", "Drone_04", "Drone_05",
                                         "Drone_06", "Drone_07", "Drone_08"));

// Every sprite under `root`, its children's included.
void CollectSprites(tw::Transform& root, std::vector<tw::SpriteRenderer*>& found) {
    if (auto* sprite = root.GetGameObject().GetComponent<tw::SpriteRenderer>()) {
        found.push_back(sprite);
    }
    // Goes down the whole tree without asking whether a child is active, so effects that start
    // switched off are collected too.
    for (tw::Transform* child : root.Children()) {
        CollectSprites(*child, found);
    }
}

TEST_F(DroneTest, EveryShotMuzzleHitAndEffectADroneNamesIsATemplateDrawnFromRealArt) {
    auto run = Start("Drone_01");
    for (const DroneStaticData& drone : StaticDatas::DroneStaticDatas) {
        // A set, so a path shared by several levels of a drone is spawned once for that drone.
        std::set<std::string> paths = {drone.BulletPath, drone.FireMuzzlePath, drone.HitPath};
        for (const DroneLevelData& level : StaticDatas::DroneLevelDatasDic.at(drone.Id)) {
            for (const EffectInfo& effect : level.Effects) {
                paths.insert(effect.Path);
            }
        }
        for (const std::string& path : paths) {
            SCOPED_TRACE(drone.Id + " " + path);
            // Stops here on an unknown path, before Spawn is asked for a template that does not
            // exist.
            ASSERT_TRUE(tw::Templates::Has(path));
            tw::GameObject* go = GamePoolManager::Instance().Spawn(path, {}, 0);
            std::vector<tw::SpriteRenderer*> sprites;
            CollectSprites(go->GetTransform(), sprites);
            // Without this a template holding no sprite would pass, since the loop below would
            // have nothing to check.
            EXPECT_FALSE(sprites.empty());
            for (tw::SpriteRenderer* sprite : sprites) {
                EXPECT_NE(sprite->Sprite, tw::Resources::Placeholder()) << sprite->GetGameObject().Name;
            }
            GamePoolManager::Instance().Despawn(go);
        }
    }
}

// Builds FightRun directly because Start would own and select a drone. The second check, after a
// second of driving with the finger down, shows that none is created later either.
TEST_F(DroneTest, WithNoDroneSelectedNoneFlies) {
    FightOptions options;
    options.Prepare = [] { UserData::CurrentDroneId.clear(); };
    FightRun run(folder.Path(), options);
    EXPECT_EQ(run.Car()->Drone(), nullptr);
    EXPECT_EQ(run.Car()->DroneGo.Get(), nullptr);
    run.FingerDown();
    run.RunGameSeconds(1);
    EXPECT_EQ(run.Car()->Drone(), nullptr);
}

}  // namespace

