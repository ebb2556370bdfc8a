#pragma once
// The process-wide registry of spawn pools, by name. A pool sits on a holder object of
// the running application's world, so it lives and dies with that world: a holder
// destroyed by a scene load or at shutdown takes its pool out of the registry.
//
//   GameObject* holder = GameObject::Create("CacheDespawnObjects");
//   SpawnPool* pool = PoolManager::Create("GameEntities", holder);
//   ...
//   PoolManager::Destroy("GameEntities");  // the holder and every instance go with it
//
// Whether the holder survives scene loads is the caller's choice (DontDestroyOnLoad).

#include <string>
#include <string_view>
#include <vector>

namespace tw {

class GameObject;
class SpawnPool;

class PoolManager {
public:
    // Creates the pool on `holder`, or on a new object named after the pool at the scene
    // root when none is given. An empty or taken name, or a holder that already carries a
    // pool or is being destroyed, is a programming error (the result is then the pool
    // already registered under that name, or null).
    static SpawnPool* Create(std::string_view name, GameObject* holder = nullptr);
    static bool Contains(std::string_view name);
    static SpawnPool* Get(std::string_view name);  // null when there is none
    // Destroys the pool's holder and every instance, active or parked (at the end of the
    // frame, like any destruction); the name is free again at once. False when unknown.
    static bool Destroy(std::string_view name);
    static std::vector<std::string> Names();
    // Destroys every pool and forgets them all (tests, application restarts).
    static void Reset();

private:
    friend class SpawnPool;
    static void Forget(std::string_view name, const SpawnPool* pool);
};

}  // namespace tw
