/*
 * Forwards spawn and despawn calls to one named pool held by tw::PoolManager. Initial has to run
 * first: before it, and after Release, Pool returns null, so Spawn yields null and the other pool
 * calls do nothing. The pool is looked up by name on every call, which leaves isStarted as the
 * only state kept here.
 */
#include "game/fight/GamePoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"

namespace game {

GamePoolManager& GamePoolManager::Instance() {
    static GamePoolManager instance;
    return instance;
}

void GamePoolManager::Initial() {
    if (isStarted) {
        Release();
    }
    if (tw::PoolManager::Contains(PoolName)) {  // left over from a world that is gone
        tw::PoolManager::Destroy(PoolName);
    }
    tw::GameObject* holder = tw::GameObject::Create(std::string(HolderName));
    tw::PoolManager::Create(PoolName, holder);
    isStarted = true;
}

void GamePoolManager::Release() {
    if (tw::PoolManager::Contains(PoolName)) {
        tw::PoolManager::Destroy(PoolName);  // the holder goes with it
    }
    isStarted = false;
}

tw::SpawnPool* GamePoolManager::Pool() const {
    return isStarted ? tw::PoolManager::Get(PoolName) : nullptr;
}

// With limit 10 and maxLimit 30, ten instances are preloaded and the cap is 30; a maxLimit of zero
// or less leaves the cap settings at their defaults.
void GamePoolManager::CreateTemplatePool(std::string_view templatePath, int limit, int maxLimit) {
    if (tw::SpawnPool* pool = Pool()) {
        tw::PrefabPoolSettings settings;
        settings.PreloadAmount = limit;
        if (maxLimit > 0) {
            settings.LimitInstances = true;
            settings.LimitAmount = maxLimit;
        }
        pool->CreatePrefabPool(templatePath, settings);
    }
}

tw::GameObject* GamePoolManager::Spawn(std::string_view templatePath, tw::Vector3 position, float rotationZ,
                                       tw::Transform* parent) {
    tw::SpawnPool* pool = Pool();
    return pool ? pool->Spawn(templatePath, position, rotationZ, parent) : nullptr;
}

void GamePoolManager::Despawn(tw::GameObject* instance, float seconds, bool useParent) {
    tw::SpawnPool* pool = Pool();
    // An instance that has already gone back to the pool fails IsSpawned and is skipped.
    if (pool && instance && pool->IsSpawned(instance)) {
        pool->Despawn(instance, seconds, useParent);
    }
}

void GamePoolManager::Despawn(tw::Transform* instance, float seconds, bool useParent) {
    Despawn(instance ? &instance->GetGameObject() : nullptr, seconds, useParent);
}

bool GamePoolManager::IsSpawned(const tw::GameObject* instance) const {
    tw::SpawnPool* pool = Pool();
    return pool && instance && pool->IsSpawned(instance);
}

// Clears the flag alone; a pool still registered under the name is destroyed by the next Initial.
void GamePoolManager::ResetProcessState() {
    Instance().isStarted = false;
}

}  // namespace game
