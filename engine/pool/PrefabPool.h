#pragma once
// The instances of one template inside a spawn pool: those in use, in the order they
// were handed out (the oldest is the first one recycled when the sub-pool is at its
// limit), and those parked for reuse. Only SpawnPool changes it; game code reads the
// settings and the counts.

#include <cstdint>
#include <list>
#include <string>

#include "engine/core/GameObject.h"

namespace tw {

struct PrefabPoolSettings {
    // Instances made, inactive and parked under the holder, when the sub-pool is created.
    int PreloadAmount = 0;
    // With a limit the sub-pool never holds more than LimitAmount instances: a spawn at
    // the limit with nothing parked recycles the oldest instance in use (first in,
    // first out). Without one it grows as needed.
    bool LimitInstances = false;
    int LimitAmount = 0;
};

class PrefabPool {
public:
    PrefabPool(std::string templatePath, PrefabPoolSettings settings)
        : templatePath_(std::move(templatePath)), settings_(settings) {}
    PrefabPool(const PrefabPool&) = delete;
    PrefabPool& operator=(const PrefabPool&) = delete;

    const std::string& TemplatePath() const { return templatePath_; }
    const PrefabPoolSettings& Settings() const { return settings_; }

    // Live instances only: one destroyed behind the pool's back is not counted.
    int ActiveCount() const { return CountLive(active_); }
    int ParkedCount() const { return CountLive(parked_); }
    int TotalCount() const { return ActiveCount() + ParkedCount(); }

private:
    friend class SpawnPool;

    struct Instance {
        WeakRef<GameObject> object;
        ObjectId id;            // kept apart: the books are keyed by it after the object is gone
        std::uint32_t use = 0;  // bumped on every spawn; a delayed despawn names the use it ends
        bool inUse = false;
    };
    using Instances = std::list<Instance>;  // splicing between the lists keeps the books' iterators

    static bool IsLive(const Instance& instance) {
        const GameObject* object = instance.object.Get();
        return object && !object->IsDestroyPending();
    }
    static int CountLive(const Instances& instances) {
        int count = 0;
        for (const Instance& instance : instances) {
            count += IsLive(instance) ? 1 : 0;
        }
        return count;
    }

    std::string templatePath_;
    PrefabPoolSettings settings_;
    Instances active_;  // front: the oldest in use
    Instances parked_;  // back: parked last, reused first
    std::size_t spawnsSincePrune_ = 0;
};

}  // namespace tw
