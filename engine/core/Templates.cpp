/*
 * Maps paths to factories in a static table and runs the chosen factory inside a World::Staging
 * scope. The scope outlives the factory call and, in the overload with a position, the placement
 * too, so waking comes after both. An unknown path is reported before staging begins.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace tw {
namespace {
std::map<std::string, Templates::Factory, std::less<>>& Registry() {
    // Built on first use, so registration also works during the static initialisation of other
    // files.
    static std::map<std::string, Templates::Factory, std::less<>> registry;
    return registry;
}
}  // namespace

void Templates::Register(std::string path, Factory factory) {
    // Registering a path again replaces its factory.
    Registry()[std::move(path)] = std::move(factory);
}

bool Templates::Has(std::string_view path) {
    return Registry().find(path) != Registry().end();
}

std::vector<std::string> Templates::Paths() {
    std::vector<std::string> paths;
    // The map is ordered, so the paths come out sorted.
    for (const auto& [path, factory] : Registry()) {
        paths.push_back(path);
    }
    return paths;
}

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        FailProgrammingError("no template is registered under '" + std::string(path) + "'");
        return nullptr;
    }
    World::Staging staging(Application::Current().GetWorld());
    return it->second(parent);
}

GameObject* Templates::Instantiate(std::string_view path, Vector3 position, float rotationZ,
                                   Transform* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        FailProgrammingError("no template is registered under '" + std::string(path) + "'");
        return nullptr;
    }
    World::Staging staging(Application::Current().GetWorld());
    GameObject* root = it->second(parent);
    if (root) {
        // Position and rotation are world values even under a parent; the scale stays as the
        // factory left it.
        root->GetTransform().SetPosition(position);
        root->GetTransform().SetRotationZ(rotationZ);
    }
    return root;
}

void Templates::Clear() {
    Registry().clear();
}

}  // namespace tw
