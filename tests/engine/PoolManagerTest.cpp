// The registry of named pools and the life of a pool in its world: destroying a pool,
// losing its holder, scene loads and application restarts.

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "tests/engine/PoolFixture.h"

namespace pooltest {
namespace {

using tw::GameObject;
using tw::PoolManager;
using tw::WeakRef;

TEST_F(PoolTest, RegistryFindsPoolsByName) {
    EXPECT_TRUE(PoolManager::Contains("Test"));
    EXPECT_EQ(PoolManager::Get("Test"), pool);
    EXPECT_EQ(pool->Name(), "Test");
    // Without a holder argument the pool gets a root object of its own, named after it.
    EXPECT_EQ(pool->Holder().GetGameObject().Name, "Test");
    EXPECT_EQ(pool->Holder().Parent(), nullptr);
    EXPECT_FALSE(PoolManager::Contains("Nope"));
    EXPECT_EQ(PoolManager::Get("Nope"), nullptr);
    EXPECT_FALSE(PoolManager::Destroy("Nope"));

    GameObject* cache = GameObject::Create("CacheDespawnObjects");
    // A holder passed in keeps its own name; the registry key is the pool name alone.
    tw::SpawnPool* entities = PoolManager::Create("GameEntities", cache);
    EXPECT_EQ(&entities->Holder(), &cache->GetTransform());
    // GameEntities is expected first although Test was created before it, so the list does not run
    // from oldest to newest.
    EXPECT_EQ(PoolManager::Names(), (std::vector<std::string>{"GameEntities", "Test"}));
}

TEST_F(PoolTest, RegistryRejectsTakenNamesAndHolders) {
    EXPECT_THROW(PoolManager::Create("Test"), tw::ProgrammingError);
    EXPECT_THROW(PoolManager::Create(""), tw::ProgrammingError);
    // One object cannot hold two pools, even under a free name.
    EXPECT_THROW(PoolManager::Create("Second", &pool->Holder().GetGameObject()), tw::ProgrammingError);
    GameObject* dying = GameObject::Create("Dying");
    // Destruction waits for the end of the frame, so the pointer is still valid here, yet the
    // object must already be refused as a holder.
    tw::Object::Destroy(dying);
    EXPECT_THROW(PoolManager::Create("Late", dying), tw::ProgrammingError);
    // A refused Create leaves no half-made entry behind.
    EXPECT_EQ(PoolManager::Names(), std::vector<std::string>{"Test"});
}

TEST_F(PoolTest, DestroyingAPoolDestroysItsHolderAndEveryInstance) {
    pool->CreatePrefabPool(kSpark, {.PreloadAmount = 2});
    GameObject& elsewhere = *GameObject::Create("Elsewhere");
    WeakRef<GameObject> atRoot = Spawn(kBullet);
    // The instances sit in different places: in use at the scene root, in use under another
    // object, and parked under that object. Destroying the holder's children alone would miss all
    // of these, so the pool has to track its instances itself.
    WeakRef<GameObject> underOther = Spawn(kBullet, {}, &elsewhere.GetTransform());
    WeakRef<GameObject> parkedAway = Spawn(kBullet, {}, &elsewhere.GetTransform());
    pool->Despawn(parkedAway.Get(), 0, false);
    WeakRef<GameObject> holder = &pool->Holder().GetGameObject();
    WeakRef<tw::SpawnPool> destroyed = pool;

    ASSERT_TRUE(PoolManager::Destroy("Test"));
    // The name is free at once: a gateway may release and create again in one call.
    EXPECT_FALSE(PoolManager::Contains("Test"));
    tw::SpawnPool* again = PoolManager::Create("Test");
    ASSERT_NE(again, nullptr);
    // The old pool still exists until the frame ends, which is why its address cannot be reused
    // and its methods can still be called below.
    EXPECT_NE(again, pool);
    EXPECT_FALSE(pool->IsOpen());
    EXPECT_FALSE(pool->IsSpawned(atRoot.Get()));
    EXPECT_EQ(pool->Spawn(kBullet, {}, 0), nullptr) << "a destroyed pool spawns nothing";
    // Ends the frame, which carries out the destruction; the weak references turn empty only now.
    harness.Step();

    EXPECT_FALSE(holder);
    EXPECT_FALSE(destroyed);
    EXPECT_FALSE(atRoot);
    EXPECT_FALSE(underOther);
    EXPECT_FALSE(parkedAway);
    EXPECT_EQ(elsewhere.GetTransform().ChildCount(), 0);
    EXPECT_EQ(PoolManager::Get("Test"), again) << "the old pool's end does not unregister the new one";
    // The fixture's pointer would otherwise keep naming the destroyed pool.
    pool = again;
}

TEST_F(PoolTest, APoolGoesWithItsHolder) {
    WeakRef<GameObject> instance = Spawn();
    // The holder is destroyed directly, without PoolManager::Destroy, and the registry entry must
    // still go.
    tw::Object::Destroy(&pool->Holder().GetGameObject());
    harness.Step();
    EXPECT_FALSE(PoolManager::Contains("Test"));
    EXPECT_FALSE(instance) << "instances in use go with their pool";
}

TEST_F(PoolTest, SceneLoadKeepsAPersistentPoolConsistent) {
    tw::SceneManager::Register("Next", [] { GameObject::Create("Ground"); });
    // Persistence covers the holder and what is parked under it. Instances at the scene root
    // belong to the old scene and go with it, so the pool has to drop them from its counts.
    pool->Holder().GetGameObject().DontDestroyOnLoad();
    GameObject* parked = Spawn(kBullet);
    WeakRef<GameObject> active = Spawn(kBullet);
    WeakRef<GameObject> parkedInScene = Spawn(kSpark, {}, nullptr);
    pool->Despawn(parked);
    pool->Despawn(parkedInScene.Get(), 0, false);  // parked at the scene root

    tw::SceneManager::LoadScene("Next");
    harness.Step();

    ASSERT_TRUE(PoolManager::Contains("Test"));
    EXPECT_FALSE(active);
    EXPECT_FALSE(parkedInScene);
    EXPECT_EQ(pool->ActiveCount(kBullet), 0);
    EXPECT_EQ(pool->ParkedCount(kBullet), 1);
    EXPECT_EQ(pool->ParkedCount(kSpark), 0);
    // The bullet parked under the holder survived and is reused first. The next spawn finds
    // nothing parked and must build a new one, which gives the two active bullets counted at the
    // end.
    EXPECT_EQ(Spawn(kBullet), parked);
    GameObject* fresh = Spawn(kBullet);
    EXPECT_NE(fresh, parked);
    EXPECT_TRUE(fresh->ActiveSelf());
    EXPECT_TRUE(Spawn(kSpark)->ActiveSelf());
    EXPECT_EQ(pool->ActiveCount(kBullet), 2);
}

// The counterpart of the persistent case: the holder is left in the scene, so the load takes
// holder, pool and instances, and the name becomes free again.
TEST_F(PoolTest, SceneLoadEndsAPoolOfTheScene) {
    tw::SceneManager::Register("Next", [] {});
    WeakRef<GameObject> instance = Spawn();
    tw::SceneManager::LoadScene("Next");
    harness.Step();
    EXPECT_FALSE(PoolManager::Contains("Test"));
    EXPECT_FALSE(instance);
    ASSERT_NE(PoolManager::Create("Test"), nullptr);
}

TEST_F(PoolTest, AnInstanceParkedBeforeASceneBuildWakesWhenTheBuildSpawnsIt) {
    pool->Holder().GetGameObject().DontDestroyOnLoad();
    pool->CreatePrefabPool(kBullet, {.PreloadAmount = 1});
    Probe* probe = nullptr;
    // The non-null check below proves that this builder ran; without it the counts would say
    // nothing.
    tw::SceneManager::Register("Build", [&] { probe = &ProbeOf(Spawn()); });
    tw::SceneManager::LoadScene("Build");
    harness.Step(2);
    ASSERT_NE(probe, nullptr);
    // Exactly one of each: waking during the build must neither lose a callback nor run it twice.
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 1);
    EXPECT_EQ(probe->starts, 1);
}

// Uses no fixture, because each block needs a harness of its own and the fixture would add another
// around both. The templates are registered once and serve both applications, so they are cleared
// by hand at the end.
TEST(PoolWorld, PoolsBelongToTheRunningApplication) {
    RegisterTemplates();
    WeakRef<GameObject> instance;
    {
        tw::Harness first;
        PoolManager::Create("Test")->Spawn(kBullet, {}, 0);
        instance = PoolManager::Get("Test")->Spawn(kBullet, {}, 0);
    }
    EXPECT_FALSE(instance);
    EXPECT_FALSE(PoolManager::Contains("Test"));
    {
        tw::Harness second;
        tw::SpawnPool* pool = PoolManager::Create("Test");
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->ActiveCount(kBullet), 0);
        EXPECT_TRUE(pool->Spawn(kBullet, {}, 0)->ActiveSelf());
        // Resets while the second harness still exists, the order the fixture keeps too.
        PoolManager::Reset();
    }
    tw::Templates::Clear();
}

}  // namespace
}  // namespace pooltest
