// The fight scene's layout. The world: the road (three tiles under BGScroll), the
// walls just outside the field, five spawn lanes on the entry line, and the holders
// Enemies / Others / Props of live fight objects. The canvas: a full-screen touch area
// that steers and fires, a status line (level or distance, score, hit points) and
// the result panels of the two endings (FightScenePanels.cpp).
//
// Paths: FightController, BGScroller/BGScroll, Boundary/{Left,Right,Top,Bottom},
// SpawnPoints/Point0..4, Canvas/FireTouchPanel, Canvas/GameWinPanel, Canvas/GameOverPanel.

#include "game/scenes/FightScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/BoardText.h"
#include "game/data/EventNames.h"
#include "game/data/MathUtils.h"
#include "game/data/Texts.h"
#include "game/fight/BGScroller.h"
#include "game/fight/Boundary.h"
#include "game/fight/FightController.h"
#include "game/fight/FireTouchPanel.h"
#include "game/fight/PlayerController.h"
#include "game/player/Camera2DScaler.h"
#include "game/player/GameDataManager.h"
#include "game/player/UIScaler.h"
#include "game/player/UserData.h"
#include "game/scenes/FightScenePanels.h"
#include "game/scenes/UiKit.h"

namespace game::FightScene {
namespace {

// Level, score and hit points on one line at the top, until the fight HUD takes over.
class FightStatusLine : public Component {
public:
    tw::Text* Text = nullptr;

    void Awake() override {
        hp = Events::Listen(Texts::EventUpdatePlayerHp, [this](const float& fraction) { hpFraction = fraction; });
    }
    void LateUpdate() override {
        if (!Text) {
            return;
        }
        std::string line;
        if (GameDataManager::IsInfinityFighting) {
            const float distance = BGScroller::Instance ? BGScroller::Instance->Distance() : 0.0f;
            line = board_text::Format(Texts::String_Distance, {std::to_string(int(distance))});
        } else {
            line = board_text::Format(Texts::String_LEVEL, {std::to_string(UserData::CurrentFightLevel)}) + "  " +
                   board_text::Format(Texts::String_TotalScore,
                                      {MathUtils::GetSpecialUnitNumber(
                                          double(UserData::FightScore + GameDataManager::FightScore))});
        }
        line += "  HP " + std::to_string(int(std::max(0.0f, hpFraction) * 100 + 0.5f)) + "%";
        if (line != shown) {
            Text->SetText(line);
            shown = line;
        }
    }

private:
    float hpFraction = 1;
    std::string shown;
    tw::Subscription hp;
};

void BuildWorld(FightController& controller) {
    tw::GameObject* scrollerObject = tw::GameObject::Create("BGScroller");
    auto* scroller = scrollerObject->AddComponent<BGScroller>();
    scroller->BGScroll = &tw::GameObject::Create("BGScroll", &scrollerObject->GetTransform())->GetTransform();
    scroller->BgGroup1 = {"FightAssets/Road/road_level_01", "FightAssets/Road/road_level_02",
                          "FightAssets/Road/road_level_03"};
    scroller->BgGroup1Probs = {1, 1, 1};
    scroller->Bg_Dis_1s = {"FightAssets/Road/road_distance_01", "FightAssets/Road/road_distance_02"};
    scroller->Bg_Dis_Probs = {1, 1};

    Boundary::Create(nullptr);

    tw::GameObject* lanes = tw::GameObject::Create("SpawnPoints");
    int index = 0;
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

    // The whole screen steers and fires; the result panels open over it.
    tw::Image* touch = ui::MakeImage(root, "FireTouchPanel", ui::Art::White, ui::Fill(), tw::Color::Clear());
    touch->GetGameObject().AddComponent<FireTouchPanel>();

    tw::Image* statusBack =
        ui::MakeImage(root, "Status", ui::Art::TipBackground, ui::At({0, -70}, {900, 90}, ui::Top));
    statusBack->RaycastTarget = false;
    auto* status = statusBack->GetGameObject().AddComponent<FightStatusLine>();
    status->Text = ui::MakeText(&statusBack->GetTransform(), "Text", "", ui::Fill(), {40});
    status->Text->RaycastTarget = false;

    GameWinPanel* win = BuildGameWinPanel(root);
    GameOverPanel* over = BuildGameOverPanel(root);
    OpenResultPanelsOnEndings(root, win, over);
}

void Build() {
    RegisterDataTemplates();

    tw::GameObject* cameraObject = tw::GameObject::Create("Main Camera");
    cameraObject->Tag = std::string(Texts::TagMainCamera);
    auto* camera = cameraObject->AddComponent<tw::Camera>();
    camera->OrthographicSize = 9.6f;
    camera->BackgroundColor = {0.36f, 0.65f, 0.3f, 1};
    cameraObject->AddComponent<Camera2DScaler>()->MainCamera = camera;

    // The controller comes first: the walls and the road read its field size.
    tw::GameObject* controllerObject = tw::GameObject::Create("FightController");
    auto* controller = controllerObject->AddComponent<FightController>();
    controller->PlayerControllerTemplate = std::string(PlayerControllerTemplate);
    controller->GoalTemplate = std::string(GoalTemplate);
    controller->BackgroundTemplate = std::string(BackgroundTemplate);
    BuildWorld(*controller);
    BuildCanvas();
}

}  // namespace

void Register() {
    RegisterTemplates();
    tw::SceneManager::Register(std::string(Texts::SceneNameFight), Build);
}

}  // namespace game::FightScene
