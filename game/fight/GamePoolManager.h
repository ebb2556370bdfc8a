#pragma once
// The one gateway through which every fight object (player car, bullets, enemies,
// hazards, pickups, effects, road tiles) is created and recycled: the pool
// "GameEntities" on the holder "CacheDespawnObjects" at the scene root. The fight
// controller opens it at its creation (Initial) and closes it on destruction (Release),
// so returning to the main scene drops every pooled fight object.

#include <string_view>

#include "game/Base.h"
#include "engine/core/Math.h"

namespace tw {
class GameObject;
class SpawnPool;
class Transform;
}  // namespace tw

namespace game {

class GamePoolManager {
public:
    static constexpr std::string_view PoolName = "GameEntities";
    static constexpr std::string_view HolderName = "CacheDespawnObjects";

    static GamePoolManager& Instance();

    // Opens the pool and its holder; a pool still open is released first.
    void Initial();
    void Release();
    bool IsStarted() const { return isStarted; }

    // A sub-pool for the template with `limit` instances preloaded; `maxLimit` > 0 caps
    // it with first-in-first-out culling, otherwise it is unlimited.
    void CreateTemplatePool(std::string_view templatePath, int limit, int maxLimit);

    // An active instance at this world placement, under `parent` (the scene root when
    // null). Null when the pool is not open.
    tw::GameObject* Spawn(std::string_view templatePath, tw::Vector3 position, float rotationZ,
                          tw::Transform* parent = nullptr);
    // Recycles an instance this pool spawned, now or after `seconds` of game time;
    // anything else (null, or not from this pool) is left alone.
    void Despawn(tw::GameObject* instance, float seconds = 0, bool useParent = true);
    void Despawn(tw::Transform* instance, float seconds = 0, bool useParent = true);
    bool IsSpawned(const tw::GameObject* instance) const;

    tw::SpawnPool* Pool() const;

    static void ResetProcessState();

private:
    bool isStarted = false;
};

}  // namespace game
