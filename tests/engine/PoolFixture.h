/*
 * Gives each test a fresh pool named Test and wipes the shared registries afterwards, so no pool,
 * scene or template reaches the next test. Tests spawn through the fixture, then read an
 * instance's probe to see which callbacks ran and where it stood when enabled.
 */
#pragma once
// Shared set-up of the pool tests: a harness, two small templates whose root carries a
// probe that counts its callbacks, and one pool.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/harness/Harness.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"

namespace pooltest {

inline constexpr const char* kBullet = "Tests/Pool/Bullet";
inline constexpr const char* kSpark = "Tests/Pool/Spark";

struct Probe : tw::Component {
    int awakes = 0, enables = 0, starts = 0, disables = 0;
    tw::Vector3 positionAtEnable;
    std::function<void(Probe&)> onEnable;  // game code run from OnEnable, when set

    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        positionAtEnable = GetTransform().Position();
        if (onEnable) {
            onEnable(*this);
        }
    }
    void Start() override { ++starts; }
    void OnDisable() override { ++disables; }
};

// The instance must be non-null and come from a template that puts a Probe on its root.
inline Probe& ProbeOf(tw::GameObject* instance) {
    Probe* probe = instance->GetComponent<Probe>();
    EXPECT_NE(probe, nullptr);
    return *probe;
}

inline void RegisterTemplates() {
    for (const char* path : {kBullet, kSpark}) {
        // The path is captured by value because the stored builder outlives this loop iteration.
        tw::Templates::Register(path, [path](tw::Transform* parent) {
            tw::GameObject* root = tw::GameObject::Create(path, parent);
            root->AddComponent<Probe>();
            tw::GameObject::Create("Trail", &root->GetTransform());
            return root;
        });
    }
}

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTemplates();
        pool = tw::PoolManager::Create("Test");
        // A fatal failure here makes the framework skip the test body, so tests may use the pool
        // unchecked.
        ASSERT_NE(pool, nullptr);
    }
    void TearDown() override {
        tw::PoolManager::Reset();
        tw::SceneManager::Clear();
        tw::Templates::Clear();
        // The time scale is global, and some tests stop it at 0.
        tw::Time::SetTimeScale(1);
    }

    tw::GameObject* Spawn(const char* path = kBullet, tw::Vector3 position = {},
                          tw::Transform* parent = nullptr) {
        return pool->Spawn(path, position, 0, parent);
    }
    bool IsUnder(tw::GameObject* instance, const tw::Transform& parent) const {
        return instance->GetTransform().Parent() == &parent;
    }

    // Built before SetUp and destroyed after TearDown, so pools are created and reset while it
    // exists.
    tw::Harness harness;
    tw::SpawnPool* pool = nullptr;
};

}  // namespace pooltest
