// What a pool saves: a spawn-and-despawn cycle through a warm pool against
// instantiating the template and destroying the instance, with N instances in use
// around it (a screen full of bullets).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/harness/Harness.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"

namespace {

// Times three ways to obtain and give up a bullet while others stay in use: reusing a parked pool
// instance, spawning from a pool already at its limit, and building from the template and
// destroying. Each benchmark creates its harness, registers the template and fills up to its
// argument before the timed loop starts. Pools and templates are reached through static calls, so
// each run clears what it used and the next one registers again.
constexpr const char* kBullet = "Bench/Pool/Bullet";

struct Spin : tw::Component {
    void OnEnable() override { benchmark::DoNotOptimize(this); }
};

// Root and child carry one Spin each, so an instance means two objects and two components.
void RegisterBullet() {
    tw::Templates::Register(kBullet, [](tw::Transform* parent) {
        tw::GameObject* root = tw::GameObject::Create("Bullet", parent);
        root->AddComponent<Spin>();
        tw::GameObject::Create("Sprite", &root->GetTransform())->AddComponent<Spin>();
        return root;
    });
}

void BM_PoolSpawnDespawn(benchmark::State& state) {
    tw::Harness harness;
    RegisterBullet();
    tw::SpawnPool* pool = tw::PoolManager::Create("Bench");
    for (int i = 0; i < state.range(0); ++i) {
        pool->Spawn(kBullet, {float(i), 0, 0}, 0);
    }
    pool->Despawn(pool->Spawn(kBullet, {}, 0));  // one parked, so the loop reuses it
    for (auto _ : state) {
        tw::GameObject* bullet = pool->Spawn(kBullet, {1, 2, 0}, 90);
        pool->Despawn(bullet);
    }
    tw::PoolManager::Reset();
    tw::Templates::Clear();
}
BENCHMARK(BM_PoolSpawnDespawn)->Arg(10)->Arg(1000);

void BM_PoolCullAtLimit(benchmark::State& state) {
    tw::Harness harness;
    RegisterBullet();
    tw::SpawnPool* pool = tw::PoolManager::Create("Bench");
    const int limit = int(state.range(0));
    // The limit equals the fill count below: with 10, ten spawns fill the pool and the first timed
    // spawn is the eleventh.
    pool->CreatePrefabPool(kBullet, {.LimitInstances = true, .LimitAmount = limit});
    for (int i = 0; i < limit; ++i) {
        pool->Spawn(kBullet, {}, 0);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(pool->Spawn(kBullet, {1, 2, 0}, 0));  // recycles the oldest
    }
    tw::PoolManager::Reset();
    tw::Templates::Clear();
}
BENCHMARK(BM_PoolCullAtLimit)->Arg(10)->Arg(200);

void BM_InstantiateDestroy(benchmark::State& state) {
    tw::Harness harness;
    RegisterBullet();
    for (int i = 0; i < state.range(0); ++i) {
        tw::Templates::Instantiate(kBullet);
    }
    tw::World& world = harness.App().GetWorld();
    for (auto _ : state) {
        tw::GameObject* bullet = tw::Templates::Instantiate(kBullet, {1, 2, 0}, 90);
        tw::Object::Destroy(bullet);
        // No frame is stepped in this loop, so the flush is called by hand, which keeps its cost
        // inside the iteration that destroyed the bullet.
        world.FlushDestroyed();
    }
    tw::Templates::Clear();
}
BENCHMARK(BM_InstantiateDestroy)->Arg(10)->Arg(1000);

}  // namespace
