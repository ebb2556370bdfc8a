#include "engine/pool/SpawnPool.h"

#include <iterator>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/pool/PoolManager.h"
#include "engine/sequence/Timers.h"

namespace tw {
namespace {

std::uint64_t KeyOf(ObjectId id) {
    return (std::uint64_t(id.index) << 32) | id.generation;
}

bool IsUsable(const GameObject* object) {
    return object && !object->IsDestroyPending();
}

// World placement of a handed-out instance. Local scale is left as it is, so a parked
// instance keeps the scale it had (the holder's scale does not leak into it).
void Place(GameObject& instance, Vector3 position, float rotationZ, Transform* parent) {
    Transform& t = instance.GetTransform();
    t.SetParent(parent, false);
    t.SetPosition(position);
    t.SetRotationZ(rotationZ);
}

}  // namespace

PrefabPool* SpawnPool::CreatePrefabPool(std::string_view templatePath, PrefabPoolSettings settings) {
    if (released_) {
        Log::Warn("pool '{}' is destroyed; no sub-pool for '{}'", name_, templatePath);
        return nullptr;
    }
    if (PrefabPool* existing = GetPrefabPool(templatePath)) {
        Log::Warn("pool '{}' already has a sub-pool for '{}'; its settings stay", name_, templatePath);
        return existing;
    }
    if (!Templates::Has(templatePath)) {
        FailProgrammingError("pool '" + name_ + "': no template is registered under '" +
                             std::string(templatePath) + "'");
        return nullptr;
    }
    if (settings.LimitInstances && settings.LimitAmount < 1) {
        FailProgrammingError("pool '" + name_ + "': the limit of '" + std::string(templatePath) +
                             "' must be at least 1");
        return nullptr;
    }
    if (settings.LimitInstances && settings.PreloadAmount > settings.LimitAmount) {
        Log::Warn("pool '{}': preloading {} of '{}' would pass its limit; preloading {}", name_,
                  settings.PreloadAmount, templatePath, settings.LimitAmount);
        settings.PreloadAmount = settings.LimitAmount;
    }
    PrefabPool& prefab = AddPrefabPool(templatePath, settings);
    Preload(prefab, settings.PreloadAmount);
    return &prefab;
}

PrefabPool* SpawnPool::GetPrefabPool(std::string_view templatePath) const {
    auto it = prefabs_.find(templatePath);
    return it == prefabs_.end() ? nullptr : it->second.get();
}

PrefabPool& SpawnPool::AddPrefabPool(std::string_view templatePath, PrefabPoolSettings settings) {
    auto prefab = std::make_unique<PrefabPool>(std::string(templatePath), settings);
    PrefabPool& added = *prefab;
    prefabs_.emplace(std::string(templatePath), std::move(prefab));
    return added;
}

void SpawnPool::Preload(PrefabPool& prefab, int amount) {
    World& world = Application::Current().GetWorld();
    for (int i = 0; i < amount && !released_; ++i) {
        // Deactivated before the staging ends, so the instance is not woken: its
        // components get Awake and OnEnable when it is first spawned.
        World::Staging staging(world);
        GameObject* instance = Templates::Instantiate(prefab.TemplatePath(), &Holder());
        if (!instance) {
            return;
        }
        instance->SetActive(false);
        instance->GetTransform().SetParent(&Holder(), false);  // a factory that ignored the parent
        Track(prefab, *instance, false);
    }
}

GameObject* SpawnPool::Spawn(std::string_view templatePath, Vector3 position, float rotationZ,
                             Transform* parent) {
    if (released_) {
        Log::Warn("pool '{}' is destroyed; '{}' was not spawned", name_, templatePath);
        return nullptr;
    }
    PrefabPool* prefab = GetPrefabPool(templatePath);
    if (!prefab) {
        if (!Templates::Has(templatePath)) {
            FailProgrammingError("pool '" + name_ + "': no template is registered under '" +
                                 std::string(templatePath) + "'");
            return nullptr;
        }
        prefab = &AddPrefabPool(templatePath, {});
    }
    PruneIfDue(*prefab);
    if (GameObject* reused = ReuseParked(*prefab, position, rotationZ, parent)) {
        return reused;
    }
    if (AtLimit(*prefab)) {
        if (CullOldest(*prefab)) {
            if (GameObject* recycled = ReuseParked(*prefab, position, rotationZ, parent)) {
                return recycled;
            }
        }
        // The despawn callbacks destroyed the pool, destroyed the instance or took it
        // for themselves: look again.
        if (released_) {
            return nullptr;
        }
        if (AtLimit(*prefab)) {
            Log::Warn("pool '{}': '{}' is at its limit of {} and none could be recycled", name_, templatePath,
                      prefab->Settings().LimitAmount);
            return nullptr;
        }
    }
    return Instantiate(*prefab, position, rotationZ, parent);
}

GameObject* SpawnPool::Instantiate(PrefabPool& prefab, Vector3 position, float rotationZ, Transform* parent) {
    // The instance goes on the books before it wakes, so that its own Awake or OnEnable
    // may already despawn it.
    World::Staging staging(Application::Current().GetWorld());
    GameObject* instance = Templates::Instantiate(prefab.TemplatePath(), position, rotationZ, parent);
    if (!instance) {
        return nullptr;
    }
    instance->SetActive(true);
    Track(prefab, *instance, true);
    return instance;
}

GameObject* SpawnPool::ReuseParked(PrefabPool& prefab, Vector3 position, float rotationZ, Transform* parent) {
    while (!prefab.parked_.empty()) {
        // The one parked last: it is the newest child of the holder, cheap to take out.
        const auto it = std::prev(prefab.parked_.end());
        GameObject* instance = it->object.Get();
        if (!IsUsable(instance)) {
            Drop(prefab.parked_, it);
            continue;
        }
        // Books first: OnEnable may despawn the instance again.
        prefab.active_.splice(prefab.active_.end(), prefab.parked_, it);
        it->inUse = true;
        ++it->use;
        Place(*instance, position, rotationZ, parent);
        instance->SetActive(true);
        return instance;
    }
    return nullptr;
}

bool SpawnPool::CullOldest(PrefabPool& prefab) {
    if (prefab.active_.empty()) {
        return false;
    }
    // Not moved under the holder: it is handed out again at once.
    DespawnNow(KeyOf(prefab.active_.front().id), false);
    return !released_;
}

void SpawnPool::Despawn(GameObject* instance, float delaySeconds, bool parentToHolder) {
    if (!IsUsable(instance)) {
        return;
    }
    const std::uint64_t key = KeyOf(instance->Id());
    auto entry = books_.find(key);
    if (entry == books_.end() || !entry->second.instance->inUse) {
        Log::Debug("pool '{}': '{}' is not in use here; despawn ignored", name_, instance->Name);
        return;
    }
    if (delaySeconds > 0.0f) {
        // The use is checked when the timer fires: an instance despawned and spawned
        // again meanwhile is a new use, which this despawn must not end.
        const std::uint32_t use = entry->second.instance->use;
        RunAfter(delaySeconds, TimeKind::Scaled, [this, key, use, parentToHolder] {
            if (FindInUse(key, use) != books_.end()) {
                DespawnNow(key, parentToHolder);
            }
        });
        return;
    }
    DespawnNow(key, parentToHolder);
}

void SpawnPool::Despawn(Transform* instance, float delaySeconds, bool parentToHolder) {
    Despawn(instance ? &instance->GetGameObject() : nullptr, delaySeconds, parentToHolder);
}

void SpawnPool::DespawnAll() {
    std::vector<std::uint64_t> inUse;
    for (const auto& [path, prefab] : prefabs_) {
        for (const PrefabPool::Instance& instance : prefab->active_) {
            inUse.push_back(KeyOf(instance.id));
        }
    }
    for (const std::uint64_t key : inUse) {
        DespawnNow(key, true);
    }
}

void SpawnPool::DespawnNow(std::uint64_t key, bool parentToHolder) {
    auto entry = books_.find(key);
    if (entry == books_.end() || !entry->second.instance->inUse) {
        return;
    }
    GameObject* instance = entry->second.instance->object.Get();
    if (!IsUsable(instance)) {
        Forget(entry);
        return;
    }
    const std::uint32_t use = entry->second.instance->use;
    const bool wasActive = instance->ActiveInHierarchy();
    instance->SetActive(false);  // OnDisable runs game code, which may call this pool
    entry = FindInUse(key, use);
    if (entry == books_.end()) {
        return;  // the callbacks despawned or respawned it already
    }
    if (!IsUsable(instance)) {
        Forget(entry);
        return;
    }
    if (parentToHolder && wasActive) {
        instance->GetTransform().SetParent(&Holder(), false);
    }
    PrefabPool& prefab = *entry->second.prefab;
    entry->second.instance->inUse = false;
    prefab.parked_.splice(prefab.parked_.end(), prefab.active_, entry->second.instance);
}

SpawnPool::Books::iterator SpawnPool::FindInUse(std::uint64_t key, std::uint32_t use) {
    auto entry = books_.find(key);
    if (entry != books_.end() && entry->second.instance->inUse && entry->second.instance->use == use) {
        return entry;
    }
    return books_.end();
}

bool SpawnPool::IsSpawned(const GameObject* instance) const {
    if (!IsUsable(instance)) {
        return false;
    }
    auto entry = books_.find(KeyOf(instance->Id()));
    return entry != books_.end() && entry->second.instance->inUse;
}

int SpawnPool::ActiveCount(std::string_view templatePath) const {
    const PrefabPool* prefab = GetPrefabPool(templatePath);
    return prefab ? prefab->ActiveCount() : 0;
}

int SpawnPool::ParkedCount(std::string_view templatePath) const {
    const PrefabPool* prefab = GetPrefabPool(templatePath);
    return prefab ? prefab->ParkedCount() : 0;
}

void SpawnPool::Track(PrefabPool& prefab, GameObject& instance, bool inUse) {
    Instances& list = inUse ? prefab.active_ : prefab.parked_;
    list.push_back({&instance, instance.Id(), inUse ? 1u : 0u, inUse});
    books_[KeyOf(instance.Id())] = {&prefab, std::prev(list.end())};
}

void SpawnPool::Forget(Books::iterator entry) {
    if (entry == books_.end()) {
        return;
    }
    PrefabPool& prefab = *entry->second.prefab;
    (entry->second.instance->inUse ? prefab.active_ : prefab.parked_).erase(entry->second.instance);
    books_.erase(entry);
}

void SpawnPool::Drop(Instances& list, Instances::iterator instance) {
    books_.erase(KeyOf(instance->id));
    list.erase(instance);
}

void SpawnPool::PruneIfDue(PrefabPool& prefab) {
    // Dead entries only cost memory here, so they are dropped now and then: O(1) per
    // spawn on average.
    if (++prefab.spawnsSincePrune_ >= prefab.active_.size() + prefab.parked_.size()) {
        Prune(prefab);
    }
}

bool SpawnPool::AtLimit(PrefabPool& prefab) {
    const PrefabPoolSettings& settings = prefab.Settings();
    const auto limit = std::size_t(settings.LimitAmount);
    if (!settings.LimitInstances || prefab.active_.size() + prefab.parked_.size() < limit) {
        return false;  // the books never count too few
    }
    // They may count too many: an instance destroyed behind our back frees its place.
    Prune(prefab);
    return prefab.active_.size() + prefab.parked_.size() >= limit;
}

void SpawnPool::Prune(PrefabPool& prefab) {
    prefab.spawnsSincePrune_ = 0;
    for (Instances* list : {&prefab.active_, &prefab.parked_}) {
        for (auto it = list->begin(); it != list->end();) {
            const auto next = std::next(it);
            if (!PrefabPool::IsLive(*it)) {
                Drop(*list, it);
            }
            it = next;
        }
    }
}

void SpawnPool::Release() {
    if (released_) {
        return;
    }
    released_ = true;
    // Parked instances under the holder would go with it anyway; those in use, or parked
    // elsewhere, are the reason for this walk.
    for (auto& [key, entry] : books_) {
        Object::Destroy(entry.instance->object.Get());
    }
    books_.clear();
    for (auto& [path, prefab] : prefabs_) {
        prefab->active_.clear();
        prefab->parked_.clear();
    }
}

void SpawnPool::OnDestroy() {
    Release();
    PoolManager::Forget(name_, this);
}

}  // namespace tw
