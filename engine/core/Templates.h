#pragma once
// Templates (what an editor calls prefabs): factory functions registered under a
// resource path ("FightAssets/EnemyPrefab/Enemy01"). Instantiating one builds the
// object tree first and only then wakes it (Awake, OnEnable), so components can look
// up the rest of their tree in Awake, and see the placement they were spawned at.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

class GameObject;
class Transform;

class Templates {
public:
    // The factory creates the root object (under the given parent) and its tree.
    using Factory = std::function<GameObject*(Transform* parent)>;

    static void Register(std::string path, Factory factory);
    static bool Has(std::string_view path);
    static std::vector<std::string> Paths();

    // An unregistered path is a programming error (it fails loudly; with strict
    // errors off the result is null).
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view path, Vector3 position, float rotationZ,
                                   Transform* parent = nullptr);

    static void Clear();
};

}  // namespace tw
