// Spawning and despawning through one pool: preload, reuse, limits with first-in-first-out
// culling, delayed despawns on game time, reparenting and the calls that must do nothing.

#include <vector>

#include "tests/engine/PoolFixture.h"

namespace pooltest {
namespace {

using tw::GameObject;
using tw::Vector3;
using tw::WeakRef;

TEST_F(PoolTest, PreloadParksInactiveUnwokenInstancesUnderTheHolder) {
    tw::PrefabPool* prefab = pool->CreatePrefabPool(kBullet, {.PreloadAmount = 3});
    ASSERT_NE(prefab, nullptr);

    // The counts and the holder's children must agree: parking means both being on the books and
    // hanging under the holder.
    EXPECT_EQ(prefab->ParkedCount(), 3);
    EXPECT_EQ(prefab->ActiveCount(), 0);
    ASSERT_EQ(pool->Holder().ChildCount(), 3);
    for (tw::Transform* child : pool->Holder().Children()) {
        GameObject& instance = child->GetGameObject();
        EXPECT_FALSE(instance.ActiveSelf());
        EXPECT_EQ(ProbeOf(&instance).awakes, 0) << "a preloaded instance wakes when first spawned";
        EXPECT_FALSE(pool->IsSpawned(&instance));
    }
}

// Parked instances are handed out last in, first out, and a new one is built only when none is
// left. With two preloaded, the first two spawns return those in reverse order and the third
// returns a new object.
TEST_F(PoolTest, SpawnHandsOutParkedInstancesBeforeInstantiating) {
    pool->CreatePrefabPool(kBullet, {.PreloadAmount = 2});
    std::vector<GameObject*> preloaded;
    // The order of the holder's children stands for the order of parking, which the checks below
    // rely on.
    for (tw::Transform* child : pool->Holder().Children()) {
        preloaded.push_back(&child->GetGameObject());
    }
    GameObject& parent = *GameObject::Create("Parent");
    // The parent stands off the origin so that world and local positions differ: an instance at
    // world x 1 has local x -9 here. A spawn that took the position as local would end up at x 11.
    parent.GetTransform().SetPosition({10, 0, 0});

    GameObject* first = pool->Spawn(kBullet, {1, 2, 0}, 30, &parent.GetTransform());
    GameObject* second = Spawn();
    GameObject* third = Spawn();

    // The one parked last is handed out first.
    EXPECT_EQ(first, preloaded[1]);
    EXPECT_EQ(second, preloaded[0]);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(pool->ActiveCount(kBullet), 3);
    EXPECT_EQ(pool->ParkedCount(kBullet), 0);

    // Placement is in world space, under the parent, and seen by OnEnable.
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_TRUE(IsUnder(first, parent.GetTransform()));
    EXPECT_EQ(first->GetTransform().Position(), Vector3(1, 2, 0));
    EXPECT_FLOAT_EQ(first->GetTransform().RotationZ(), 30);
    // Placement has to come before activation, or OnEnable would read the position of the previous
    // use.
    EXPECT_EQ(ProbeOf(first).positionAtEnable, Vector3(1, 2, 0));
    // Without a parent a reused instance leaves the holder for the scene root.
    EXPECT_EQ(second->GetTransform().Parent(), nullptr);
    EXPECT_EQ(third->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(pool->IsSpawned(third));
}

TEST_F(PoolTest, EveryReuseIsAFreshActivation) {
    GameObject* instance = Spawn(kBullet, {0, 0, 0});
    // Lets Start run in the first use, so that the loop can show it does not run again.
    harness.Step();
    for (int round = 1; round <= 3; ++round) {
        pool->Despawn(instance);
        EXPECT_FALSE(instance->ActiveSelf());
        EXPECT_EQ(pool->ParkedCount(kBullet), 1);
        ASSERT_EQ(Spawn(kBullet, {float(round), 0, 0}), instance);
        harness.Step();
        // The first spawn counts as one enable, so enables stay one ahead of disables: after round
        // 3 there are 3 disables and 4 enables. Awake and Start belong to the object's life, not
        // to a use, and stay at 1.
        const Probe& probe = ProbeOf(instance);
        EXPECT_EQ(probe.disables, round);
        EXPECT_EQ(probe.enables, round + 1);
        EXPECT_EQ(probe.positionAtEnable, Vector3(float(round), 0, 0));
        EXPECT_EQ(probe.awakes, 1);
        EXPECT_EQ(probe.starts, 1);
    }
    EXPECT_EQ(pool->ActiveCount(kBullet), 1);
}

// Age counts from the latest spawn, not from creation. With a limit of 2, the third spawn takes a,
// which makes b the oldest, and the fourth takes b.
TEST_F(PoolTest, AtTheLimitTheOldestInstanceInUseIsRecycled) {
    pool->CreatePrefabPool(kBullet, {.LimitInstances = true, .LimitAmount = 2});
    GameObject* a = Spawn();
    GameObject* b = Spawn();

    GameObject* c = Spawn(kBullet, {5, 0, 0});
    EXPECT_EQ(c, a) << "first in, first out";
    // Recycling is a full end and restart: one OnDisable for the use cut short, then a second
    // OnEnable at the new position.
    EXPECT_EQ(ProbeOf(a).disables, 1);
    EXPECT_EQ(ProbeOf(a).enables, 2);
    EXPECT_EQ(ProbeOf(a).positionAtEnable, Vector3(5, 0, 0));
    EXPECT_EQ(Spawn(), b) << "b is now the oldest";
    EXPECT_EQ(pool->ActiveCount(kBullet), 2);

    // A parked instance is reused before anything in use is taken.
    pool->Despawn(a);
    EXPECT_EQ(Spawn(), a);
    EXPECT_TRUE(b->ActiveSelf());
    // Parked instances count towards the limit as well, so the total stays at 2 through all these
    // spawns.
    EXPECT_EQ(pool->ActiveCount(kBullet) + pool->ParkedCount(kBullet), 2);
}

// The preload of 5 is cut to the limit of 2 instead of failing.
TEST_F(PoolTest, PreloadNeverPassesTheLimit) {
    tw::PrefabPool* prefab =
        pool->CreatePrefabPool(kBullet, {.PreloadAmount = 5, .LimitInstances = true, .LimitAmount = 2});
    EXPECT_EQ(prefab->ParkedCount(), 2);
}

TEST_F(PoolTest, UnlimitedSubPoolsGrowAndDefaultOnesAreCreatedOnFirstSpawn) {
    // Asking for a sub-pool does not create one; only a spawn or CreatePrefabPool does.
    EXPECT_EQ(pool->GetPrefabPool(kSpark), nullptr);
    for (int i = 0; i < 50; ++i) {
        Spawn(kSpark);
    }
    ASSERT_NE(pool->GetPrefabPool(kSpark), nullptr);
    EXPECT_FALSE(pool->GetPrefabPool(kSpark)->Settings().LimitInstances);
    EXPECT_EQ(pool->ActiveCount(kSpark), 50);
    EXPECT_EQ(pool->ActiveCount(kBullet), 0) << "sub-pools are per template";
}

// The despawn is due at 0.5 seconds. The check at 0.4 falls before it and the one at 0.55 after
// it, which leaves a margin of 0.05 for the length of a frame.
TEST_F(PoolTest, DelayedDespawnWaitsForGameTime) {
    GameObject* instance = Spawn();
    pool->Despawn(instance, 0.5f);
    EXPECT_TRUE(pool->IsSpawned(instance));

    harness.RunFor(0.4);
    EXPECT_TRUE(instance->ActiveSelf());
    harness.RunFor(0.15);
    EXPECT_FALSE(instance->ActiveSelf());
    EXPECT_FALSE(pool->IsSpawned(instance));
    EXPECT_TRUE(IsUnder(instance, pool->Holder()));
}

TEST_F(PoolTest, DelayedDespawnNeverComesWhileTheGameIsStopped) {
    GameObject* instance = Spawn();
    tw::Time::SetTimeScale(0);
    pool->Despawn(instance, 0.5f);
    // Three seconds pass at time scale 0 and none count towards the delay, so after the restart
    // the full half second is still to come.
    harness.RunFor(3);
    EXPECT_TRUE(pool->IsSpawned(instance));

    tw::Time::SetTimeScale(1);
    harness.RunFor(0.55);
    EXPECT_FALSE(pool->IsSpawned(instance));
}

// A pending despawn belongs to one use of an instance, not to the object. If it were matched by
// pointer alone, it would end the next use early.
TEST_F(PoolTest, StaleDelayedDespawnLeavesTheNextUseAlone) {
    struct Case {
        const char* name;
        bool limited;  // respawned by culling at the limit rather than by despawn + spawn
    };
    for (const Case& c : {Case{"despawned and spawned again", false}, Case{"culled at the limit", true}}) {
        SCOPED_TRACE(c.name);
        // Drops the pool of the previous pass, or the fixture's on the first, so each case starts
        // without instances.
        tw::PoolManager::Reset();
        pool = tw::PoolManager::Create(c.limited ? "Limited" : "Open");
        // The limit amount of 1 has an effect only when limiting is on. In that case the next
        // spawn has to take the sole instance while its delayed despawn is still pending.
        pool->CreatePrefabPool(kBullet, {.LimitInstances = c.limited, .LimitAmount = 1});
        GameObject* instance = Spawn();
        pool->Despawn(instance, 0.5f);
        if (!c.limited) {
            pool->Despawn(instance);
        }
        // The same object must come back, or the stale despawn would have nothing to hit and the
        // test would prove nothing.
        ASSERT_EQ(Spawn(), instance);

        // Runs well past the 0.5 seconds at which the old despawn falls due.
        harness.RunFor(1);
        EXPECT_TRUE(instance->ActiveSelf());
        EXPECT_TRUE(pool->IsSpawned(instance));
    }
}

// The shorter delay ends the use at 0.2 seconds. The respawn comes at about 0.3 and the run
// continues to about 1.3, past the 1.0 of the leftover request, which must not touch the new use.
TEST_F(PoolTest, TheEarlierOfTwoDelayedDespawnsWins) {
    GameObject* instance = Spawn();
    pool->Despawn(instance, 1.0f);
    pool->Despawn(instance, 0.2f);
    harness.RunFor(0.3);
    EXPECT_FALSE(pool->IsSpawned(instance));
    ASSERT_EQ(Spawn(), instance);
    harness.RunFor(1);
    EXPECT_TRUE(pool->IsSpawned(instance)) << "the later one belonged to the earlier use";
    EXPECT_EQ(ProbeOf(instance).disables, 1);
}

// Covers null, an instance of another pool, an object of no pool, a doomed instance and one
// already parked. Each call must leave the counts, the parents and the callbacks as they were.
TEST_F(PoolTest, DespawnOfWhatThisPoolDoesNotHoldDoesNothing) {
    tw::SpawnPool* other = tw::PoolManager::Create("Other");
    GameObject* ours = Spawn();
    GameObject* theirs = other->Spawn(kBullet, {}, 0);
    GameObject* stranger = GameObject::Create("Stranger");
    GameObject* dying = Spawn();
    tw::Object::Destroy(dying);
    GameObject* parked = Spawn();
    pool->Despawn(parked);

    // The casts pick an overload, since a bare nullptr would fit both GameObject and Transform.
    pool->Despawn(static_cast<GameObject*>(nullptr));
    pool->Despawn(static_cast<tw::Transform*>(nullptr), 1.0f);
    pool->Despawn(theirs);
    pool->Despawn(stranger);
    pool->Despawn(dying);
    pool->Despawn(parked);
    // Completes the pending destruction, so the doomed instance is gone when the counts are read.
    harness.Step();

    EXPECT_TRUE(theirs->ActiveSelf());
    EXPECT_TRUE(other->IsSpawned(theirs));
    EXPECT_FALSE(pool->IsSpawned(theirs));
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_EQ(stranger->GetTransform().Parent(), nullptr);
    EXPECT_EQ(ProbeOf(parked).disables, 1) << "a second despawn is not a second OnDisable";
    EXPECT_TRUE(pool->IsSpawned(ours));
    // Of the three instances this pool spawned, one is in use, one is parked and one was
    // destroyed.
    EXPECT_EQ(pool->ActiveCount(kBullet), 1);
    EXPECT_EQ(pool->ParkedCount(kBullet), 1);
}

// Moving to the holder needs both the request and an instance active in the hierarchy. An instance
// that is inactive through its parent stays where it is, though it is still switched off itself
// and parked.
TEST_F(PoolTest, DespawnMovesOnlyInstancesActiveInTheSceneUnderTheHolder) {
    struct Case {
        const char* name;
        bool parentActive;
        bool parentToHolder;
        bool endsUnderHolder;
    };
    const Case cases[] = {
        {"active, parked under the holder", true, true, true},
        {"active, asked to stay", true, false, false},
        {"inactive with its parent, stays", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = *GameObject::Create("Parent");
        // From the second case on, this takes the instance parked by the case before.
        GameObject* instance = Spawn(kBullet, {}, &parent.GetTransform());
        parent.SetActive(c.parentActive);

        pool->Despawn(instance, 0, c.parentToHolder);

        EXPECT_FALSE(instance->ActiveSelf());
        EXPECT_FALSE(pool->IsSpawned(instance));
        EXPECT_EQ(IsUnder(instance, pool->Holder()), c.endsUnderHolder);
        EXPECT_EQ(IsUnder(instance, parent.GetTransform()), !c.endsUnderHolder);
        // Parked anywhere, it is still handed out again.
        EXPECT_EQ(Spawn(), instance);
        // Reuse moves the instance out from under whatever it was parked under, even an inactive
        // parent, so it can become active.
        EXPECT_EQ(instance->GetTransform().Parent(), nullptr);
        // Parks the instance again for the next case.
        pool->DespawnAll();
    }
}

// Reaches across sub-pools: one bullet and one spark end up parked in their own books but under
// the same holder.
TEST_F(PoolTest, DespawnAllParksEveryInstanceInUse) {
    GameObject* bullet = Spawn(kBullet);
    GameObject* spark = Spawn(kSpark);
    pool->DespawnAll();
    EXPECT_FALSE(bullet->ActiveSelf());
    EXPECT_FALSE(spark->ActiveSelf());
    EXPECT_EQ(pool->ParkedCount(kBullet), 1);
    EXPECT_EQ(pool->ParkedCount(kSpark), 1);
    EXPECT_EQ(pool->Holder().ChildCount(), 2);
}

TEST_F(PoolTest, AnInstanceMayDespawnItselfAsItWakes) {
    // A fresh instance is on the books before its OnEnable runs.
    Probe* despawning = nullptr;
    tw::Templates::Register("Tests/Pool/Dud", [&](tw::Transform* parent) {
        GameObject* root = GameObject::Create("Dud", parent);
        despawning = root->AddComponent<Probe>();
        // The hook is set after AddComponent, so it fires only because OnEnable runs later than
        // the builder.
        despawning->onEnable = [this](Probe& self) { pool->Despawn(&self.GetGameObject()); };
        return root;
    });
    GameObject* dud = pool->Spawn("Tests/Pool/Dud", {}, 0);
    // Spawn still returns the instance, already inactive and parked, so a caller cannot take a
    // non-null result to mean active.
    EXPECT_FALSE(dud->ActiveSelf());
    EXPECT_EQ(pool->ParkedCount("Tests/Pool/Dud"), 1);
    EXPECT_EQ(despawning->disables, 1);
}

TEST_F(PoolTest, InstancesDestroyedBehindThePoolsBackDropOutOfItsBooks) {
    // Only bullets are limited; sparks get a default sub-pool without a limit on their first
    // spawn.
    pool->CreatePrefabPool(kBullet, {.LimitInstances = true, .LimitAmount = 2});
    GameObject* a = Spawn();
    WeakRef<GameObject> b = Spawn();
    GameObject* parked = pool->Spawn(kSpark, {}, 0);
    pool->Despawn(parked);
    tw::Object::Destroy(b.Get());
    tw::Object::Destroy(parked);
    // Doomed (destroyed at the end of the frame) is as good as gone: not handed out again.
    GameObject* spark = pool->Spawn(kSpark, {}, 0);
    EXPECT_NE(spark, parked);
    harness.Step();
    ASSERT_FALSE(b);

    // The destroyed bullet must free its place. If it still counted, the books would show 2 of 2
    // and the next spawn would recycle a.
    EXPECT_EQ(pool->ActiveCount(kBullet), 1);
    EXPECT_EQ(pool->ParkedCount(kSpark), 0);
    // Below the limit again: a new instance, not the oldest one recycled.
    GameObject* c = Spawn();
    EXPECT_NE(c, a);
    EXPECT_TRUE(a->ActiveSelf());
    // No disable shows that a was left alone throughout, not recycled and enabled again.
    EXPECT_EQ(ProbeOf(a).disables, 0);
    EXPECT_TRUE(spark->ActiveSelf());
    EXPECT_EQ(pool->ActiveCount(kSpark), 1);
}

TEST_F(PoolTest, UnknownTemplatesFailLoudly) {
    EXPECT_THROW(pool->Spawn("Tests/Pool/Missing", {}, 0), tw::ProgrammingError);
    EXPECT_THROW(pool->CreatePrefabPool("Tests/Pool/Missing"), tw::ProgrammingError);
    // A limit of 0 could never serve a spawn, so it is refused at creation.
    EXPECT_THROW(pool->CreatePrefabPool(kBullet, {.LimitInstances = true, .LimitAmount = 0}),
                 tw::ProgrammingError);
    // The failed calls must not leave an empty sub-pool behind.
    EXPECT_EQ(pool->GetPrefabPool("Tests/Pool/Missing"), nullptr);
}

}  // namespace
}  // namespace pooltest
