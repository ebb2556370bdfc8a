/*
 * Registers the launch templates and the boot scene, then builds that scene at once. The scene is
 * a single root object: its Initialize component receives the names of the templates to create,
 * and a second component moves on to the following scene from its Start. The name of that scene is
 * shared state, set by Load and read when the component starts, so it has to be in place before
 * then.
 */
#include "game/scenes/BootScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "game/data/Texts.h"
#include "game/player/GameConfigUpdate.h"
#include "game/player/GameLauncher.h"
#include "game/player/Initialize.h"
#include "game/services/AdServices.h"

namespace game::BootScene {
namespace {

// Keeps the main scene's name as the default for a boot scene that is loaded without going through
// Load.
std::string& NextScene() {
    static std::string next{Texts::SceneNameMain};
    return next;
}

// Moves on to the next scene after the launch, when the game has it.
class LoadNextScene : public tw::Component {
public:
    void Start() override {
        if (GameLauncher::LaunchError()) {
            return;  // the application is quitting
        }
        if (tw::SceneManager::Has(NextScene())) {
            tw::SceneManager::LoadScene(NextScene());
        } else {
            tw::Log::Info("no \"{}\" scene in this build; the launcher runs on its own", NextScene());
        }
    }
};

tw::GameObject* SingleComponentObject(std::string name, tw::Transform* parent, auto addComponent) {
    tw::GameObject* object = tw::GameObject::Create(std::move(name), parent);
    addComponent(*object);
    return object;
}

void BuildScene() {
    tw::GameObject* root = tw::GameObject::Create("Initialize");
    // The list is assigned after AddComponent has returned, so Initialize cannot see it during
    // that call.
    root->AddComponent<Initialize>()->ClonePrefabs = ProcessObjectTemplates();
    root->AddComponent<LoadNextScene>();
}

}  // namespace

std::vector<std::string> ProcessObjectTemplates() {
    return {std::string(LauncherTemplate), std::string(AdServicesTemplate),
            std::string(ConfigUpdateTemplate)};
}

void Register() {
    tw::Templates::Register(std::string(LauncherTemplate), [](tw::Transform* parent) {
        return SingleComponentObject("GameLauncher", parent,
                                     [](tw::GameObject& object) { object.AddComponent<GameLauncher>(); });
    });
    // The ad services build their own persistent root.
    tw::Templates::Register(std::string(AdServicesTemplate),
                            [](tw::Transform* /*parent*/) { return AdServices::Create().Object; });
    tw::Templates::Register(std::string(ConfigUpdateTemplate), [](tw::Transform* parent) {
        return SingleComponentObject("GameConfigUpdate", parent,
                                     [](tw::GameObject& object) { object.AddComponent<GameConfigUpdate>(); });
    });
    tw::SceneManager::Register(std::string(Name), BuildScene);
}

void Load(std::string nextScene) {
    Register();
    NextScene() = std::move(nextScene);
    tw::SceneManager::LoadScene(Name);
    // Carries out the load requested on the line above here, instead of leaving it pending.
    tw::SceneManager::PerformPendingLoad();
}

}  // namespace game::BootScene
