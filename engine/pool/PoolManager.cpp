/*
 * Keeps a registry of spawn pools by name, each pool being a component on a holder object. The
 * registry has only weak references, so a pool lives and dies with its holder. Lookups go through
 * one helper that discards entries whose pool is gone or closed, which frees the name for a new
 * pool.
 */
#include "engine/pool/PoolManager.h"

#include <map>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/pool/SpawnPool.h"

namespace tw {
namespace {

using Registry = std::map<std::string, WeakRef<SpawnPool>, std::less<>>;

// A local static is built on first use, so the registry is ready even for callers that run during
// static initialisation.
Registry& Pools() {
    static Registry pools;
    return pools;
}

// The registered pool, or null; drops an entry whose pool has gone without telling us
// (a holder that was never active gets no OnDestroy).
SpawnPool* Lookup(std::string_view name) {
    Registry& pools = Pools();
    auto it = pools.find(name);
    if (it == pools.end()) {
        return nullptr;
    }
    SpawnPool* pool = it->second.Get();
    if (!pool || !pool->IsOpen()) {
        pools.erase(it);
        return nullptr;
    }
    return pool;
}

}  // namespace

// All checks come before any change, so a refused call creates no object and no entry. A duplicate
// name is reported but still returns the pool already there.
SpawnPool* PoolManager::Create(std::string_view name, GameObject* holder) {
    if (name.empty()) {
        FailProgrammingError("a pool needs a name");
        return nullptr;
    }
    if (SpawnPool* existing = Lookup(name)) {
        FailProgrammingError("a pool named '" + std::string(name) + "' already exists");
        return existing;
    }
    if (holder && holder->IsDestroyPending()) {
        FailProgrammingError("pool '" + std::string(name) + "': its holder '" + holder->Name +
                             "' is being destroyed");
        return nullptr;
    }
    if (holder && holder->GetComponent<SpawnPool>()) {
        FailProgrammingError("pool '" + std::string(name) + "': '" + holder->Name + "' already holds a pool");
        return nullptr;
    }
    // Without a holder the pool gets a new object of its own, named after it.
    if (!holder) {
        holder = GameObject::Create(std::string(name));
    }
    SpawnPool* pool = holder->AddComponent<SpawnPool>(SpawnPool::Key{}, std::string(name));
    Pools()[std::string(name)] = pool;
    return pool;
}

bool PoolManager::Contains(std::string_view name) {
    return Lookup(name) != nullptr;
}

SpawnPool* PoolManager::Get(std::string_view name) {
    return Lookup(name);
}

bool PoolManager::Destroy(std::string_view name) {
    SpawnPool* pool = Lookup(name);
    if (!pool) {
        return false;
    }
    // The name is given up before the pool is released, so it is already free while Release runs;
    // the pointer stays usable because the entry never owned the pool.
    Pools().erase(Pools().find(name));
    pool->Release();
    // The whole holder goes, with its other components, even when the caller supplied it to
    // Create.
    Object::Destroy(&pool->GetGameObject());
    return true;
}

std::vector<std::string> PoolManager::Names() {
    std::vector<std::string> names;
    for (const auto& [name, pool] : Pools()) {
        // Dead entries are skipped, not erased, since erasing here would break the loop's
        // iterator. The names come out in sorted order.
        if (pool && pool->IsOpen()) {
            names.push_back(name);
        }
    }
    return names;
}

void PoolManager::Reset() {
    // Walks a copy of the names because Destroy erases from the registry.
    for (const std::string& name : Names()) {
        Destroy(name);
    }
    // Removes the dead entries that Names left out.
    Pools().clear();
}

void PoolManager::Forget(std::string_view name, const SpawnPool* pool) {
    // Only the entry of this very pool: the name may already belong to a newer one.
    Registry& pools = Pools();
    // If pool "a" is replaced by a new "a" and the old one reports its end afterwards, the
    // pointers differ and the new entry stays. An entry whose pool has already gone is erased
    // whoever asks.
    if (auto it = pools.find(name); it != pools.end() && (!it->second || it->second.Get() == pool)) {
        pools.erase(it);
    }
}

}  // namespace tw
