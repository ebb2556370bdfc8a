#pragma once
// A spawn pool: reusable instances of templates, one sub-pool (PrefabPool) per template
// path. Spawning hands out a parked instance when there is one and instantiates the
// template otherwise; despawning deactivates the instance and parks it, by default
// under the pool's holder object, for the next spawn.
//
//   SpawnPool* pool = PoolManager::Create("GameEntities", cacheHolder);
//   pool->CreatePrefabPool("FightAssets/EnemyPrefab/Enemy04", {.PreloadAmount = 1});
//   GameObject* enemy = pool->Spawn("FightAssets/EnemyPrefab/Enemy04", position, 0, enemyParent);
//   pool->Despawn(enemy, 1.0f);  // after a second of game time
//
// The pool is a component on its holder and lives as long as the holder does. When it
// goes (PoolManager::Destroy, the holder destroyed by a scene load or by hand) it takes
// every instance with it, active or parked (a holder that was never active gets no
// OnDestroy: destroy such a pool through PoolManager::Destroy, or its instances in use
// outlive it as plain objects). Instances are held by weak reference: one destroyed
// behind the pool's back simply drops out of its books.
//
// A reused instance is an ordinary activation: its components see OnEnable again (and
// OnDisable when despawned), Awake and Start only once in the instance's life.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/pool/PrefabPool.h"

namespace tw {

class PoolManager;

class SpawnPool final : public Component {
    class Key {  // only the pool manager creates pools
        friend class PoolManager;
        Key() = default;
    };

public:
    SpawnPool(Key, std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // The object under which despawned instances are parked (the one this pool sits on).
    Transform& Holder() const { return GetTransform(); }
    // False once the pool has been destroyed: it then spawns nothing and knows no instance.
    bool IsOpen() const { return !released_; }

    // Adds the sub-pool of a template and preloads it. A template spawned without one
    // gets a default sub-pool (nothing preloaded, no limit). A second call for the same
    // path keeps the first settings.
    PrefabPool* CreatePrefabPool(std::string_view templatePath, PrefabPoolSettings settings = {});
    PrefabPool* GetPrefabPool(std::string_view templatePath) const;

    // An active instance of the template at this world placement, under `parent` (the
    // scene root when null). Null when the pool is destroyed, when the template is
    // unknown with strict errors off, or when the despawn callbacks of the instance
    // being culled at the limit spawned it again themselves.
    GameObject* Spawn(std::string_view templatePath, Vector3 position, float rotationZ,
                      Transform* parent = nullptr);

    // Recycles an instance this pool handed out: now, or after `delaySeconds` of game
    // time (a paused game never gets there). An instance active in the scene is moved
    // under the holder when `parentToHolder`; an inactive one stays where it is. A null
    // or dying instance, one already parked, or one from elsewhere is left alone.
    void Despawn(GameObject* instance, float delaySeconds = 0.0f, bool parentToHolder = true);
    void Despawn(Transform* instance, float delaySeconds = 0.0f, bool parentToHolder = true);
    // Recycles every instance in use, now.
    void DespawnAll();

    // True when this pool handed the instance out and it has not been despawned since.
    bool IsSpawned(const GameObject* instance) const;
    // Live instances of one template; 0 for a template without a sub-pool.
    int ActiveCount(std::string_view templatePath) const;
    int ParkedCount(std::string_view templatePath) const;

    void OnDestroy() override;

private:
    friend class PoolManager;
    using Instances = PrefabPool::Instances;
    struct Entry {
        PrefabPool* prefab;
        Instances::iterator instance;
    };
    using Books = std::unordered_map<std::uint64_t, Entry>;

    PrefabPool& AddPrefabPool(std::string_view templatePath, PrefabPoolSettings settings);
    void Preload(PrefabPool& prefab, int amount);
    GameObject* Instantiate(PrefabPool& prefab, Vector3 position, float rotationZ, Transform* parent);
    GameObject* ReuseParked(PrefabPool& prefab, Vector3 position, float rotationZ, Transform* parent);
    bool CullOldest(PrefabPool& prefab);
    void Track(PrefabPool& prefab, GameObject& instance, bool inUse);
    void Forget(Books::iterator entry);
    void Drop(Instances& list, Instances::iterator instance);
    void PruneIfDue(PrefabPool& prefab);
    bool AtLimit(PrefabPool& prefab);
    void Prune(PrefabPool& prefab);
    Books::iterator FindInUse(std::uint64_t key, std::uint32_t use);
    void DespawnNow(std::uint64_t key, bool parentToHolder);
    // Destroys every instance and empties the books (the pool itself stays until its
    // holder goes).
    void Release();

    std::string name_;
    std::map<std::string, std::unique_ptr<PrefabPool>, std::less<>> prefabs_;
    Books books_;  // every instance of every sub-pool, by object id
    bool released_ = false;
};

}  // namespace tw
