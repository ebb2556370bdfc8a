#include "game/scenes/BootScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "game/data/Texts.h"
#include "game/player/GameConfigUpdate.h"
#include "game/player/GameLauncher.h"
#include "game/player/Initialize.h"

namespace game::BootScene {
namespace {

// Moves on to the main scene after the launch, when the game has one.
class LoadMainScene : public tw::Component {
public:
    void Start() override {
        if (GameLauncher::LaunchError()) {
            return;  // the application is quitting
        }
        if (tw::SceneManager::Has(Texts::SceneNameMain)) {
            tw::SceneManager::LoadScene(Texts::SceneNameMain);
        } else {
            tw::Log::Info("no \"{}\" scene in this build; the launcher runs on its own",
                          Texts::SceneNameMain);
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
    root->AddComponent<Initialize>()->ClonePrefabs = ProcessObjectTemplates();
    root->AddComponent<LoadMainScene>();
}

}  // namespace

std::vector<std::string> ProcessObjectTemplates() {
    return {std::string(LauncherTemplate), std::string(ConfigUpdateTemplate)};
}

void Register() {
    tw::Templates::Register(std::string(LauncherTemplate), [](tw::Transform* parent) {
        return SingleComponentObject("GameLauncher", parent,
                                     [](tw::GameObject& object) { object.AddComponent<GameLauncher>(); });
    });
    tw::Templates::Register(std::string(ConfigUpdateTemplate), [](tw::Transform* parent) {
        return SingleComponentObject("GameConfigUpdate", parent,
                                     [](tw::GameObject& object) { object.AddComponent<GameConfigUpdate>(); });
    });
    tw::SceneManager::Register(std::string(Name), BuildScene);
}

void Load() {
    Register();
    tw::SceneManager::LoadScene(Name);
    tw::SceneManager::PerformPendingLoad();
}

}  // namespace game::BootScene
