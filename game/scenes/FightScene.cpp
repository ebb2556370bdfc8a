// The fight scene's layout. The world: the road (three tiles under BGScroll), the
// walls just outside the field, five spawn lanes on the entry line, and the holders
// Enemies / Others / Props of live fight objects. The canvas: the HUD over the
// full-screen touch area that steers and fires (FightSceneHud.cpp), the result panels of
// the two endings (FightScenePanels.cpp), and the panel layer with the loading cover.
//
// Paths: FightController, BGScroller/BGScroll, Boundary/{Left,Right,Top,Bottom},
// SpawnPoints/Point0..4, Canvas/FightPanel/FireTouchPanel, Canvas/GameWinPanel, Canvas/GameOverPanel.

#include "game/scenes/FightScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/data/Texts.h"
#include "game/fight/BGScroller.h"
#include "game/fight/Boundary.h"
#include "game/fight/FightController.h"
#include "game/fight/FightPanel.h"
#include "game/fight/GameOverPanel.h"
#include "game/fight/GameWinPanel.h"
#include "game/player/Camera2DScaler.h"
#include "game/player/UIScaler.h"
#include "game/scenes/FightSceneHud.h"
#include "game/scenes/FightScenePanels.h"
#include "game/scenes/UiKit.h"

namespace game::FightScene {
namespace {

// Takes the controller because it fills the controller's lane list and its three holders, besides
// creating the scroller and the walls.
void BuildWorld(FightController& controller) {
    tw::GameObject* scrollerObject = tw::GameObject::Create("BGScroller");
    auto* scroller = scrollerObject->AddComponent<BGScroller>();
    scroller->BGScroll = &tw::GameObject::Create("BGScroll", &scrollerObject->GetTransform())->GetTransform();
    // These are template paths, not sprite paths: each must match a name registered by
    // RegisterRoad, which adds the same "FightAssets/Road/" prefix.
    scroller->BgGroup1 = {"FightAssets/Road/road_level_01", "FightAssets/Road/road_level_02",
                          "FightAssets/Road/road_level_03"};
    // One entry per tile of the list above, in the same order; a tile added there needs its value
    // here.
    scroller->BgGroup1Probs = {1, 1, 1};
    scroller->Bg_Dis_1s = {"FightAssets/Road/road_distance_01", "FightAssets/Road/road_distance_02"};
    scroller->Bg_Dis_Probs = {1, 1};

    Boundary::Create(nullptr);

    tw::GameObject* lanes = tw::GameObject::Create("SpawnPoints");
    int index = 0;
    // Pushed in the order of SpawnLaneX, so a lane's place in the list is the number in its name:
    // Point0 stands at x -3.6 and Point4 at 3.6.
    for (float x : SpawnLaneX) {
        tw::GameObject* point = tw::GameObject::Create("Point" + std::to_string(index++), &lanes->GetTransform());
        point->GetTransform().SetLocalPosition({x, 0, 0});
        controller.EnemySpawnPoints.push_back(&point->GetTransform());
    }
    controller.EnemyParent = &tw::GameObject::Create("Enemies")->GetTransform();
    controller.OthersParent = &tw::GameObject::Create("Others")->GetTransform();
    controller.PropParent = &tw::GameObject::Create("Props")->GetTransform();
}

void BuildCanvas() {
    tw::GameObject* canvasObject = tw::GameObject::Create("Canvas");
    canvasObject->AddComponent<tw::RectTransform>();
    canvasObject->AddComponent<tw::Canvas>()->SortingOrder = 100;
    canvasObject->AddComponent<UIScaler>();
    tw::Transform* root = &canvasObject->GetTransform();

    // The HUD with the touch area under it; the result panels it opens above it, and the
    // loading cover and message box above them (a video asked for from a panel).
    FightPanel* hud = BuildFightPanel(root);
    hud->GameWinPanel = BuildGameWinPanel(root);
    hud->GameOverPanel = BuildGameOverPanel(root);
    BuildFightUIManager(root);
}

// Run by the scene manager when the scene is built. The data templates are registered here rather
// than in Register because they are made from the loaded records.
void Build() {
    RegisterDataTemplates();

    tw::GameObject* cameraObject = tw::GameObject::Create("Main Camera");
    cameraObject->Tag = std::string(Texts::TagMainCamera);
    auto* camera = cameraObject->AddComponent<tw::Camera>();
    camera->OrthographicSize = 9.6f;
    // A first colour: the template at BackgroundTemplate replaces it with the ground colour of the
    // fight's mode when it is instantiated.
    camera->BackgroundColor = {0.36f, 0.65f, 0.3f, 1};
    cameraObject->AddComponent<Camera2DScaler>()->MainCamera = camera;

    // The controller comes first: the walls and the road read its field size.
    tw::GameObject* controllerObject = tw::GameObject::Create("FightController");
    auto* controller = controllerObject->AddComponent<FightController>();
    // The controller gets template names, not objects, so nothing of the player, the goal or the
    // background is created here.
    controller->PlayerControllerTemplate = std::string(PlayerControllerTemplate);
    controller->GoalTemplate = std::string(GoalTemplate);
    controller->BackgroundTemplate = std::string(BackgroundTemplate);
    BuildWorld(*controller);
    BuildCanvas();
}

}  // namespace

// Registers the fixed templates at once, but the scene itself is just a function kept for later:
// no object is created until Build runs.
void Register() {
    RegisterTemplates();
    tw::SceneManager::Register(std::string(Texts::SceneNameFight), Build);
}

}  // namespace game::FightScene
