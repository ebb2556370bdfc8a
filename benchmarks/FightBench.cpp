// The fight under load: one frame with 300 player bullets, 80 enemy bullets, 40 enemies,
// 12 guided missiles, 4 roadblocks and 60 pickups on screen, the car's drone firing
// homing rockets and the HUD following it all (distance, loot counters, the darkening),
// simulated headless (no drawing) and the same frame drawn by the software renderer at
// 540x960; and the peak resident memory of a five-minute distance race played by the
// fight bot.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <functional>

#include "engine/core/Input.h"
#include "engine/harness/Harness.h"
#include "engine/harness/TempFolder.h"
#include "engine/pool/SpawnPool.h"
#include "engine/storage/Settings.h"
#include "game/GameState.h"
#include "game/data/DataSource.h"
#include "game/data/StaticDatas.h"
#include "game/fight/BGScroller.h"
#include "game/fight/DropPropHandler.h"
#include "game/fight/EnemyController.h"
#include "game/fight/EnemyWeapon.h"
#include "game/fight/FightController.h"
#include "game/fight/FightRandom.h"
#include "game/fight/GamePoolManager.h"
#include "game/fight/GuidedMissile.h"
#include "game/fight/PlayerController.h"
#include "game/fight/RoadblockController.h"
#include "game/player/GameDataManager.h"
#include "game/player/PlayerRecords.h"
#include "game/player/UserData.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/FightScene.h"
#include "game/scenes/MainScene.h"
#include "game/services/Analytics.h"
#include "FightBenchSupport.h"
#include "tools/fightbot/FightBot.h"

namespace {

using fight_bench::WithFight;
using game::FightController;
using game::GamePoolManager;

template <class T>
int CountLive(tw::Transform* parent) {
    int count = 0;
    for (tw::Transform* child : parent->Children()) {
        auto* part = child->GetGameObject().GetComponent<T>();
        count += part && child->GetGameObject().ActiveSelf() ? 1 : 0;
    }
    return count;
}

// Tops the screen up to the stress load: what left it or was destroyed comes back at a
// random place of the upper field, so every measured frame carries the whole load.
class StressLoad {
public:
    explicit StressLoad(FightController& fight) : fight_(fight) {
        // The car takes no damage (an endless sprint's invulnerability), so the fight goes on.
        fight_.IsSprint = true;
        fight_.SprintStartTime = 1e12;
        for (const game::EnemyStaticData& record : game::StaticDatas::EnemyStaticDatas) {
            if (record.Type == game::EnemyType::OffensiveCar && attacker_.empty()) {
                attacker_ = record.Id;
            } else if (record.Type == game::EnemyType::GuidedMissile && missile_.empty()) {
                missile_ = record.Id;
            } else if (record.Type == game::EnemyType::Roadblock && roadblock_.empty()) {
                roadblock_ = record.Id;
            } else if (record.Type == game::EnemyType::NormalCar && !dropper_) {
                dropper_ = &record;  // drops coins
            }
        }
    }

    void TopUp() {
        GamePoolManager& pool = GamePoolManager::Instance();
        const float w = fight_.BoundaryWidth() / 2 - 0.8f;
        const float h = fight_.BoundaryHeight() / 2;
        auto x = [w] { return game::FightRandom::Range(-w, w); };
        // New shots start low on the field, as the car's do, and fly up into the enemies.
        for (int i = Live(game::FightScene::PlayerBulletTemplate); i < 300; ++i) {
            if (auto* go = pool.Spawn(game::FightScene::PlayerBulletTemplate,
                                      {x(), game::FightRandom::Range(-h, -h + 3), 0}, 0)) {
                go->GetComponent<game::Bullet>()->Init(1, {}, false, false, game::Texts::DefaultCarHitEnemyEffectPath, 0);
            }
        }
        for (int i = Live("FightAssets/EnemyBullet/Energy"); i < 80; ++i) {
            if (auto* go = pool.Spawn("FightAssets/EnemyBullet/Energy", {x(), game::FightRandom::Range(-h, h), 0}, 180,
                                      fight_.OthersParent)) {
                go->GetComponent<game::BulletEnemy>()->Init(1, false, i % 2 == 0);
            }
        }
        for (int i = CountLive<game::EnemyController>(fight_.EnemyParent); i < 40; ++i) {
            if (auto* go = pool.Spawn(std::string(game::Texts::EnemyPrefabPath) + attacker_,
                                      {x(), game::FightRandom::Range(0, h), 0}, 0, fight_.EnemyParent)) {
                go->GetComponent<game::EnemyController>()->Init(attacker_);
            }
        }
        for (int i = Live("FightAssets/GuidedMissile"); i < 12; ++i) {
            if (auto* go = fight_.SpawnOtherObject("FightAssets/GuidedMissile", {x(), game::FightRandom::Range(0, h), 0},
                                                   0, 0)) {
                go->GetComponent<game::GuidedMissileController>()->Init(missile_, nullptr);
            }
        }
        for (int i = CountLive<game::RoadblockController>(fight_.OthersParent); i < 4; ++i) {
            if (auto* go = pool.Spawn(std::string(game::Texts::EnemyPrefabPath) + roadblock_,
                                      {0, game::FightRandom::Range(0, h), 0}, 0, fight_.OthersParent)) {
                go->GetComponent<game::RoadblockController>()->Init(roadblock_);
            }
        }
        TopUpPickups(x, h);
    }

private:
    // Pickups as killed cars leave them: popping up on the upper field and falling back,
    // the ones that reach the car collected (and counted on the HUD).
    void TopUpPickups(const std::function<float()>& x, float h) {
        if (!dropper_) {
            return;
        }
        for (int i = CountLive<game::DropPropHandler>(fight_.PropParent); i < 60; ++i) {
            if (auto* go = fight_.SpawnPropObject(pickupTemplate, {x(), game::FightRandom::Range(0, h), 0}, 0)) {
                go->GetComponent<game::DropPropHandler>()->Init(*dropper_);
            }
        }
    }

    static int Live(std::string_view templatePath) {
        tw::SpawnPool* pool = GamePoolManager::Instance().Pool();
        return pool ? pool->ActiveCount(templatePath) : 0;
    }

    FightController& fight_;
    static constexpr std::string_view pickupTemplate = "FightAssets/DropProp";  // what killed cars drop
    std::string attacker_, missile_, roadblock_;
    const game::EnemyStaticData* dropper_ = nullptr;
};

constexpr int stressCarLevel = 15;

// The stress frame's drone: the rocket drone at the highest level the hangar lets the
// stress car's player reach (two below the car), so its homing rockets search the crowd
// of enemies as a real player's would. (Its top level would kill the whole crowd every
// frame, which measures the respawning rather than a fight.)
void SelectStressDrone() {
    const std::string rocket = "Drone_03";
    const auto* levels = game::StaticDatas::DroneLevelDatasDic.Find(rocket);
    if (!levels || levels->empty()) {
        return;
    }
    game::UserData::UnlockDrone(rocket);
    game::UserData::CurrentDroneId = rocket;
    game::UserData::DroneLevelDic[rocket] = std::min(int(levels->size()) - 1, stressCarLevel - 2);
}

// Frames of the fight with the load topped up before each (outside the measured time).
// A distance race, so no score ends it.
void RunStressFrames(benchmark::State& state, tw::Harness& harness) {
    StressLoad load(*FightController::Instance);
    for (auto _ : state) {
        state.PauseTiming();
        load.TopUp();
        state.ResumeTiming();
        harness.Step(1, 1.0f / 60.0f);
    }
}

void BM_FightFrameStressHeadless(benchmark::State& state) {
    WithFight(
        {1080, 1920}, true, stressCarLevel,
        [&state](tw::Harness& harness) {
            RunStressFrames(state, harness);
            tw::SpawnPool* pool = GamePoolManager::Instance().Pool();
            state.counters["rockets_in_flight"] = pool ? pool->ActiveCount("FightAssets/DroneWeapon/RocketBullet") : 0;
        },
        SelectStressDrone);
    state.SetLabel(
        "300 player bullets, 80 enemy bullets, 40 enemies, 12 missiles, 4 roadblocks, 60 pickups, a rocket drone, the "
        "HUD; goal <= 400 us");
}
BENCHMARK(BM_FightFrameStressHeadless)->Unit(benchmark::kMicrosecond);

// The same frame without a drone: what the escort costs is the difference.
void BM_FightFrameStressHeadlessNoDrone(benchmark::State& state) {
    WithFight(
        {1080, 1920}, true, stressCarLevel, [&state](tw::Harness& harness) { RunStressFrames(state, harness); },
        [] { game::UserData::CurrentDroneId.clear(); });
    state.SetLabel("the stress frame with no drone selected");
}
BENCHMARK(BM_FightFrameStressHeadlessNoDrone)->Unit(benchmark::kMicrosecond);

void BM_FightFrameStressSoftware540x960(benchmark::State& state) {
    WithFight({540, 960}, true, stressCarLevel, [&state](tw::Harness& harness) {
        harness.FrontEnd().EnableRendering();
        harness.Step(10);  // textures cached
        RunStressFrames(state, harness);
    }, SelectStressDrone);
    state.SetLabel("the stress frame, simulated and drawn; goal <= 8 ms");
}
BENCHMARK(BM_FightFrameStressSoftware540x960)->Unit(benchmark::kMillisecond);

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // KiB on Linux
}

void BM_FightDistanceRaceFiveMinutesPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        // A car that lasts: the race should run the whole five minutes.
        WithFight({1080, 1920}, true, 40, [&state](tw::Harness& harness) {
            fightbot::FightBot bot(harness, 1.0f / 30.0f);
            const double start = tw::Time::GameTime();
            while (tw::Time::GameTime() - start < 300 && !bot.Won()) {
                bot.Step();
            }
            state.counters["seconds_played"] = tw::Time::GameTime() - start;
            state.counters["distance"] = game::BGScroller::Instance ? game::BGScroller::Instance->Distance() : 0;
        });
    }
    state.counters["peak_resident_MB"] = double(PeakResidentKiB()) / 1024.0;
    state.SetLabel("peak resident memory of the whole bench process; goal <= 250 MB");
}
BENCHMARK(BM_FightDistanceRaceFiveMinutesPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
