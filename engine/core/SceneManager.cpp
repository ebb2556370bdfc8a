/*
 * Keeps the builders, the requested scene and the active name in one static state. LoadScene only
 * records a name; PerformPendingLoad later removes the old scene and runs the builder, so objects
 * do not vanish under the code that asked for the change.
 */
#include "engine/core/SceneManager.h"

#include <map>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace tw {
namespace {
struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::optional<std::string> pending;
    std::string active;
};
SceneState& State() {
    static SceneState state;
    return state;
}
}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
    State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::Has(std::string_view name) {
    return State().builders.find(name) != State().builders.end();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) {
        FailProgrammingError("no scene is registered under '" + std::string(name) + "'");
        return;
    }
    State().pending = std::string(name);
}

std::string_view SceneManager::ActiveSceneName() {
    return State().active;
}

bool SceneManager::LoadPending() {
    return State().pending.has_value();
}

void SceneManager::Clear() {
    State() = SceneState{};
}

void SceneManager::PerformPendingLoad() {
    SceneState& state = State();
    if (!state.pending) {
        return;
    }
    const std::string name = std::move(*state.pending);
    // Cleared before the builder runs, so a LoadScene made inside it survives as a new request.
    state.pending.reset();
    World& world = Application::Current().GetWorld();
    world.DestroySceneObjects();
    world.BeginNewScene();
    state.active = name;
    Log::Debug("scene '{}' loading", name);
    // Holds back waking until the builder has returned and this scope ends.
    World::Staging staging(world);
    auto it = state.builders.find(name);
    // Not checked against end(): LoadScene accepts registered names only, and Clear drops the
    // request together with the builders.
    it->second();
}

}  // namespace tw
