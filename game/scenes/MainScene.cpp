// The main scene's layout on the 1080x1920 reference canvas. The backdrop stretches to
// the screen, so what stands on its lot (the show stand, the earning display, the board)
// keeps its place relative to the lot's top edge and the dock; on taller screens the
// board's rows spread over the taller lot, on wider ones the bars reach the edges:
//
//   top bar       coin counter, diamond counter with its plus, settings
//   feature row   car shop, upgrades, diamond shop, quests, wheel, drone hangar, car library, VIP
//   show stand    the car on display with the current drone; earning speed and the two tips
//   board         4 x 3 parking places
//   fight bar     speed-up timer, distance race (tickets or video), fight level
//   dock          recycle bin, buy button (car, price, smart buy), fight button
//   panels        the panel builders' panels, the fly-in host, the loading mask, the guide
//
// Paths: Canvas/MainPanel/..., Canvas/Board/PlaceN/Plane, Canvas/Panels/<Panel>.

#include "game/scenes/MainScene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "game/board/CarModelController.h"
#include "game/board/CurrencyCounters.h"
#include "game/board/EarningManager.h"
#include "game/board/EarningUpEffectPanel.h"
#include "game/board/EasyDiamondMove.h"
#include "game/board/FreeUpPanel.h"
#include "game/board/LevelPanel.h"
#include "game/board/MainPanel.h"
#include "game/board/NewUnlockPanel.h"
#include "game/board/OfflineEarningPanel.h"
#include "game/board/ParkingManager.h"
#include "game/board/PlaneShopPanel.h"
#include "game/board/BoostsShopPanel.h"
#include "game/board/CarLibraryPanel.h"
#include "game/board/SpeedUpPanel.h"
#include "game/board/UIManager.h"
#include "game/data/Texts.h"
#include "game/meta/CommentPanel.h"
#include "game/meta/DiamondShopPanel.h"
#include "game/meta/DronePanel.h"
#include "game/meta/GuidePanel.h"
#include "game/meta/MessageBoxPanel.h"
#include "game/meta/QuestsPanel.h"
#include "game/meta/SettingPanel.h"
#include "game/meta/SpinWheel.h"
#include "game/meta/TipMessagePanel.h"
#include "game/meta/UFOBonusPanel.h"
#include "game/meta/VIPPanel.h"
#include "game/player/Camera2DScaler.h"
#include "game/player/GameDataManager.h"
#include "game/player/UIScaler.h"
#include "game/scenes/DebugMenu.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/UiKit.h"

namespace game::MainScene {
namespace {

bool& DebugMenuEnabled() {
    static bool enabled = false;
    return enabled;
}

using tw::Vector2;

// A rect given by its centre and size in canvas pixels from the top-left corner of
// the reference canvas (the way the mock-ups are drawn), anchored at the top; the
// pivot is the centre, so the object's position is the middle of what it shows.
ui::Placement FromTop(float x, float y, float width, float height) {
    return {ui::Top, ui::Top, ui::Center, {x - 540, -y}, {width, height}};
}
// The same, kept at its distance from the bottom edge (the dock stays at the bottom of
// tall screens).
ui::Placement FromBottom(float x, float yFromTop, float width, float height) {
    return {ui::Bottom, ui::Bottom, ui::Center, {x - 540, 1920 - yFromTop}, {width, height}};
}

// The top edge of the backdrop's lot: y 420 of its 1920 rows, wherever the stretched
// backdrop puts it.
constexpr float lotTop = 420;
constexpr float lotTopAnchor = 1 - lotTop / 1920;
// The same as FromTop, kept at its distance from the lot's top edge.
ui::Placement FromLotTop(float x, float y, float width, float height) {
    const tw::Vector2 anchor{0.5f, lotTopAnchor};
    return {anchor, anchor, ui::Center, {x - 540, lotTop - y}, {width, height}};
}
// A bar across the whole width at the top or the bottom edge.
ui::Placement AcrossTop(float height) {
    return {ui::TopLeft, ui::TopRight, ui::Top, {0, 0}, {0, height}};
}
ui::Placement AcrossBottom(float height) {
    return {ui::BottomLeft, ui::BottomRight, ui::Bottom, {0, 0}, {0, height}};
}

tw::Image* Icon(tw::Transform* parent, std::string name, std::string_view sprite, const ui::Placement& at) {
    tw::Image* image = ui::MakeImage(parent, std::move(name), sprite, at);
    image->RaycastTarget = false;
    image->PreserveAspect = true;
    return image;
}

tw::Text* Label(tw::Transform* parent, std::string name, std::string text, const ui::Placement& at, int size,
                tw::Color color = ui::Colors::White,
                tw::TextAnchor alignment = tw::TextAnchor::MiddleCenter) {
    tw::Text* label =
        ui::MakeText(parent, std::move(name), std::move(text), at, {size, color, alignment, true, true});
    label->RaycastTarget = false;
    return label;
}

// A looping wiggle that draws the eye to a button.
void AddShake(tw::Animation& animation) {
    animation.AddClip("Shake", [](tw::GameObject& go) {
        tw::Transform& transform = go.GetTransform();
        transform.SetLocalRotationZ(0);
        tw::TweenSequence clip = tw::Tweens::Sequence(&go);
        clip.Append(tw::Tweens::LocalRotate(transform, 10, 0.08f))
            .Append(tw::Tweens::LocalRotate(transform, -10, 0.16f))
            .Append(tw::Tweens::LocalRotate(transform, 6, 0.12f))
            .Append(tw::Tweens::LocalRotate(transform, 0, 0.08f))
            .AppendInterval(1.6f)
            .SetLoops(-1);
        return clip;
    });
}

void BuildTopBar(tw::Transform* hud, MainPanel& panel) {
    ui::MakeImage(hud, "TopBar", "UIAssets/Sprites/MainPanel/top_bar", AcrossTop(180))->RaycastTarget = false;

    tw::Image* coinPill =
        ui::MakeImage(hud, "CoinCounter", "UIAssets/Sprites/Common/counter_bg", FromTop(300, 100, 320, 84));
    coinPill->RaycastTarget = false;
    auto* coins = coinPill->GetGameObject().AddComponent<CoinUpdater>();
    coinPill->GetGameObject().AddComponent<CoinScaleUpdater>();
    coins->TextCoin = Label(&coinPill->GetTransform(), "TextCoin", "0", ui::At({30, 0}, {240, 70}), 44);
    Icon(hud, "CoinIcon", ui::Art::Coin, FromTop(150, 100, 100, 100));

    tw::Image* diamondPill = ui::MakeImage(hud, "DiamondCounter", "UIAssets/Sprites/Common/counter_bg",
                                           FromTop(750, 100, 300, 84));
    diamondPill->RaycastTarget = false;
    auto* diamonds = diamondPill->GetGameObject().AddComponent<DiamondUpdater>();
    diamonds->TextDiamond =
        Label(&diamondPill->GetTransform(), "TextDiamond", "0", ui::At({0, 0}, {200, 70}), 44);
    Icon(hud, "DiamondIcon", ui::Art::Diamond, FromTop(610, 100, 100, 100));
    ui::MakeButton(hud, "BtnMoreDiamond", "UIAssets/Sprites/Common/btn_plus", FromTop(880, 100, 72, 72),
                   [diamonds] { diamonds->OnClickMoreDiamond(); });
    ui::MakeButton(hud, "BtnSetting", "UIAssets/Sprites/MainPanel/icon_settings",
                   FromTop(1005, 100, 100, 100), [&panel] { panel.OnClickSetting(); });
}

tw::Button* FeatureButton(tw::Transform* row, int index, std::string name, std::string_view sprite,
                          std::string caption, std::function<void()> onClick) {
    tw::Button* button = ui::MakeButton(row, std::move(name), sprite,
                                        FromTop(75 + 133 * float(index), 270, 116, 116), std::move(onClick));
    Label(&button->GetTransform(), "Caption", std::move(caption), ui::At({0, -30}, {150, 44}, ui::Bottom),
          28);
    return button;
}

tw::GameObject* Badge(tw::Button* button) {
    tw::Image* badge = ui::MakeImage(&button->GetTransform(), "Badge", ui::Art::Badge,
                                     ui::At({-4, -4}, {40, 40}, ui::TopRight));
    badge->RaycastTarget = false;
    badge->GetGameObject().SetActive(false);
    return &badge->GetGameObject();
}

void BuildFeatureRow(tw::Transform* hud, MainPanel& panel) {
    tw::Transform* row = &ui::MakeNode(hud, "Features", ui::Fill())->GetTransform();
    MainPanel* p = &panel;
    panel.BtnShop = FeatureButton(row, 0, "BtnShop", "UIAssets/Sprites/MainPanel/icon_shop", "车店",
                                  [p] { p->OnClickPlaneShop(); });
    FeatureButton(row, 1, "BtnBoostsShop", "UIAssets/Sprites/MainPanel/icon_upgrade", "升级",
                  [p] { p->OnClickBoostsShop(); });
    FeatureButton(row, 2, "BtnDiamondShop", "UIAssets/Sprites/MainPanel/icon_diamond_shop", "钻石", [] {
        Events::Send(Texts::EventOnDiamondNotEnough);
        ui::PlayClickSound();
    });
    tw::Button* quests = FeatureButton(row, 3, "BtnQuests", "UIAssets/Sprites/MainPanel/icon_quests", "任务",
                                       [p] { p->OnClickQuests(); });
    panel.QuestsTip = Badge(quests);
    FeatureButton(row, 4, "BtnSpinWheel", "UIAssets/Sprites/MainPanel/icon_wheel", "转盘",
                  [p] { p->OnClickSpinWheel(); });
    panel.BtnDrone = FeatureButton(row, 5, "BtnDrone", "UIAssets/Sprites/MainPanel/icon_drone", "无人机",
                                   [p] { p->OnClickDrone(); });
    panel.DroneTip = Badge(panel.BtnDrone);
    FeatureButton(row, 6, "BtnCarLibrary", "UIAssets/Sprites/MainPanel/icon_car_library", "图鉴",
                  [p] { p->OnClickCarLibrary(); });
    panel.BtnVIP = FeatureButton(row, 7, "BtnVIP", "UIAssets/Sprites/MainPanel/icon_vip", "VIP",
                                 [p] { p->OnClickVIP(); });
    panel.VIPTip = Badge(panel.BtnVIP);
    panel.BtnVIPShake = panel.BtnVIP->GetGameObject().AddComponent<tw::Animation>();
    AddShake(*panel.BtnVIPShake);
}

CarModelController* BuildShowStand(tw::Transform* hud) {
    tw::GameObject* stand = ui::MakeNode(hud, "ShowStand", FromLotTop(540, 560, 320, 140));
    auto* controller = stand->AddComponent<CarModelController>();
    ui::MakeImage(&stand->GetTransform(), "Glow", "UIAssets/Sprites/Common/glow", ui::At({0, 60}, {420, 300}))
        ->RaycastTarget = false;
    Icon(&stand->GetTransform(), "Stand", "UIAssets/Sprites/MainPanel/show_stand", ui::Fill());
    controller->CarShadow = Icon(&stand->GetTransform(), "CarShadow", "UIAssets/Sprites/Common/soft_shadow",
                                 ui::At({0, 76}, {230, 60}, ui::Bottom));
    controller->CarModelParent =
        &ui::MakeNode(&stand->GetTransform(), "CarModelParent", ui::At({0, 52}, {270, 270}, ui::Bottom))
             ->GetTransform();
    controller->DroneModelParent =
        &ui::MakeNode(&stand->GetTransform(), "DroneModelParent", ui::At({215, 70}, {130, 130}, ui::Bottom))
             ->GetTransform();
    // The drone hovers beside the car.
    tw::Tweens::LocalMoveY(*controller->DroneModelParent, 70 + 16, 1.2f)
        .SetEase(tw::Ease::InOutSine)
        .SetLoops(-1, tw::LoopType::Yoyo);
    return controller;
}

EarningManager* BuildEarningDisplay(tw::Transform* hud) {
    tw::Image* pill =
        ui::MakeImage(hud, "EarningSpeed", "UIAssets/Sprites/Common/tip_bg", FromLotTop(170, 420, 300, 76));
    pill->RaycastTarget = false;
    pill->Color = {1, 1, 1, 0.9f};
    auto* earning = pill->GetGameObject().AddComponent<EarningManager>();
    Icon(&pill->GetTransform(), "Coin", ui::Art::Coin, ui::At({4, 0}, {64, 64}, ui::Left));
    earning->earningPerSecTxt =
        Label(&pill->GetTransform(), "Text", "0 /S", ui::At({30, 0}, {230, 70}), 38, ui::Colors::Gold);

    tw::GameObject* tips = ui::MakeNode(hud, "GroupTips", ui::Fill());
    auto* group = tips->AddComponent<GroupTips>();
    auto tip = [&](std::string name, float y, tw::Text*& text) {
        tw::Image* back = ui::MakeImage(&tips->GetTransform(), std::move(name),
                                        "UIAssets/Sprites/Common/tip_bg", FromLotTop(170, y, 260, 60));
        back->RaycastTarget = false;
        text = Label(&back->GetTransform(), "Text", "", ui::Fill(), 32);
        return &back->GetGameObject();
    };
    group->CoinTip = tip("CoinTip", 500, group->TextCoinTip);
    group->SpeedTip = tip("SpeedTip", 570, group->TextSpeedTip);
    return earning;
}

// The board's rows spread over a lot taller than the reference one: the extra height is
// shared evenly by the gap above the first row, the two gaps between rows and the gap
// below the last, so the grid fills the lot instead of floating in the middle of it.
class SpreadRows final : public tw::Component {
public:
    static constexpr float ReferenceHeight = 740;
    static constexpr float RowSpacing = 10;
    tw::GridLayoutGroup* Grid = nullptr;

    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply() {
        const tw::RectTransform* rect = tw::RectTransform::Of(GetGameObject());
        if (!Grid || !rect) {
            return;
        }
        const float share = std::max(0.0f, rect->Size().y - ReferenceHeight) / 4;
        if (Grid->Spacing.y != RowSpacing + share || Grid->Padding.Top != share) {
            Grid->Spacing.y = RowSpacing + share;
            Grid->Padding.Top = share;
        }
    }
};

ParkingManager* BuildBoard(tw::Transform* canvas) {
    // From 270 px below the lot's top edge (under the show stand) down to 490 px above
    // the bottom edge (over the fight bar): 740 px on the reference screen, more on
    // taller ones.
    constexpr float below = lotTop + 270, above = 490;
    const ui::Placement placement{{0.5f, 0},
                                  {0.5f, lotTopAnchor},
                                  ui::Center,
                                  {0, (above - (below - lotTop)) / 2},
                                  {990, -(above + below - lotTop)}};
    tw::GameObject* board = ui::MakeNode(canvas, "Board", placement);
    auto* manager = board->AddComponent<ParkingManager>();
    manager->PlaceTemplate = std::string(PlaceTemplate);
    auto* grid = board->AddComponent<tw::GridLayoutGroup>();
    grid->CellSize = {240, 240};
    grid->Spacing = {10, SpreadRows::RowSpacing};
    board->AddComponent<SpreadRows>()->Grid = grid;
    grid->Constraint = tw::GridLayoutGroup::ConstraintMode::FixedColumnCount;
    grid->ConstraintCount = 4;
    grid->SetEnabled(false);  // the board switches it on once the places are ordered
    manager->Grid = grid;
    tw::GameObject* drag = ui::MakeNode(&board->GetTransform(), "DragLayer", ui::Fill());
    drag->AddComponent<tw::LayoutElement>()->IgnoreLayout = true;
    manager->DragLayer = &drag->GetTransform();
    return manager;
}

void BuildFightBar(tw::Transform* hud, MainPanel& panel) {
    MainPanel* p = &panel;
    // Speed-up: the button and the time left while the boost runs.
    ui::MakeButton(hud, "BtnSpeedUp", "UIAssets/Sprites/MainPanel/icon_speedup",
                   FromBottom(80, 1525, 110, 110), [p] { p->OnClickSpeedUp(); });
    panel.TextSpeedUpTimer =
        Label(hud, "TextSpeedUpTimer", "00:00:00", FromBottom(235, 1525, 190, 60), 38, ui::Colors::Green);
    panel.TextSpeedUpTimer->GetGameObject().SetActive(false);

    // The fight level map, beside the fight buttons.
    tw::Button* levelMap = ui::MakeButton(hud, "BtnLevelMap", "UIAssets/Sprites/MainPanel/icon_fight",
                                          FromBottom(640, 1520, 110, 110), [p] { p->OnClickLevelMap(); });
    Label(&levelMap->GetTransform(), "Caption", "关卡", ui::At({0, -30}, {150, 44}, ui::Bottom), 28);

    // Distance race: open from fight level 10, by ticket or by video.
    tw::GameObject* unlocked = ui::MakeNode(hud, "GroupUnlockInfinityFight", ui::Fill());
    panel.GroupUnlockInfinityFight = unlocked;
    panel.BtnInfinityFight = ui::MakeButton(
        &unlocked->GetTransform(), "BtnInfinityFight", "UIAssets/Sprites/MainPanel/btn_infinity_fight",
        FromBottom(880, 1530, 290, 120), [p] { p->OnClickInfinityFight(); });
    Label(&panel.BtnInfinityFight->GetTransform(), "Caption", std::string(Texts::String_DistanceMatch),
          ui::At({40, 14}, {180, 50}), 36);
    Icon(&panel.BtnInfinityFight->GetTransform(), "Ticket", "UIAssets/Sprites/Common/ticket",
         ui::At({-10, -28}, {56, 40}));
    panel.TextInfinityFightTicket = Label(&panel.BtnInfinityFight->GetTransform(), "TextTicket", "3/3",
                                          ui::At({60, -26}, {120, 44}), 32, ui::Colors::Gold);
    panel.BtnVideoInfinityFight = ui::MakeButton(
        &unlocked->GetTransform(), "BtnVideoInfinityFight", "UIAssets/Sprites/MainPanel/btn_infinity_fight",
        FromBottom(880, 1530, 290, 120), [p] { p->OnClickVideoInfinityFight(); });
    Label(&panel.BtnVideoInfinityFight->GetTransform(), "Caption", std::string(Texts::String_DistanceMatch),
          ui::At({40, 14}, {180, 50}), 36);
    Icon(&panel.BtnVideoInfinityFight->GetTransform(), "Video", ui::Art::Video, ui::At({40, -28}, {60, 46}));

    tw::GameObject* locked = ui::MakeNode(hud, "GroupLockInfinityFight", FromBottom(880, 1530, 290, 110));
    panel.GroupLockInfinityFight = locked;
    tw::Image* lockBack =
        ui::MakeImage(&locked->GetTransform(), "Back", "UIAssets/Sprites/Common/tip_bg", ui::Fill());
    lockBack->Color = {1, 1, 1, 0.85f};
    tw::Button* lockButton = locked->AddComponent<tw::Button>();
    lockButton->OnClick.AddListener([p] { p->OnClickInfinityFight(); });
    Icon(&locked->GetTransform(), "Lock", "UIAssets/Sprites/Common/lock",
         ui::At({22, 0}, {60, 60}, ui::Left));
    panel.TextInfinityFightUnlockDesc =
        // Narrow enough that "完成第10关解锁" breaks into two even lines beside the lock.
        Label(&locked->GetTransform(), "TextUnlockDesc", "", ui::At({42, 0}, {160, 90}), 30);
}

void BuildDock(tw::Transform* hud, MainPanel& panel) {
    MainPanel* p = &panel;
    ui::MakeImage(hud, "Dock", "UIAssets/Sprites/MainPanel/bottom_dock", AcrossBottom(320))->RaycastTarget =
        false;

    tw::Image* bin = Icon(hud, "PlaneRecoverer", "UIAssets/Sprites/MainPanel/recycle_bin",
                          FromBottom(130, 1720, 150, 150));
    panel.PlaneRecoverer = bin->GetGameObject().AddComponent<tw::Animation>();
    panel.PlaneRecoverer->AddClip("Gulp", [](tw::GameObject& go) {
        tw::Transform& transform = go.GetTransform();
        transform.SetLocalScale({1, 1, 1});
        tw::TweenSequence clip = tw::Tweens::Sequence(&go);
        clip.Append(tw::Tweens::Scale(transform, Vector3{1.25f, 0.8f, 1}, 0.08f))
            .Append(tw::Tweens::Scale(transform, Vector3{0.9f, 1.15f, 1}, 0.1f))
            .Append(tw::Tweens::Scale(transform, 1.0f, 0.12f).SetEase(tw::Ease::OutBack));
        return clip;
    });

    // The buy button: the offered car on the top half, the price in the pill beside the
    // art's coin (the pill spans x -120 to 120 and y -64 to -22 of the face, the coin
    // ends at x -79); a long price shrinks to stay inside.
    tw::Button* buy = ui::MakeButton(hud, "BtnCreate", "UIAssets/Sprites/MainPanel/btn_buy",
                                     FromBottom(470, 1720, 360, 180), [p] { p->OnClickCreatePlane(); });
    panel.BtnCreateSushiGroup = buy->GetGameObject().AddComponent<tw::CanvasGroup>();
    panel.ImgCreate = Icon(&buy->GetTransform(), "ImgCreate", {}, ui::At({0, 2}, {180, 112}, ui::Top));
    panel.TextCreatePrice =
        Label(&buy->GetTransform(), "TextCreatePrice", "0", ui::At({21, -43}, {186, 42}), 36);
    panel.TextCreatePrice->Wrap = false;
    panel.TextCreatePrice->BestFit = true;
    panel.TextCreatePrice->MinFontSize = 20;
    tw::Button* smart = ui::MakeButton(hud, "BtnSmartBuy", "UIAssets/Sprites/MainPanel/smart_buy_on",
                                       FromBottom(690, 1650, 92, 92), [p] { p->OnClickSmartBuyCarToggle(); });
    panel.ImgSmartBuyCarToggle = smart->GetGameObject().GetComponent<tw::Image>();
    panel.SpriteSmartBuyCarToggle = {ui::LoadSprite("UIAssets/Sprites/MainPanel/smart_buy_on"),
                                     ui::LoadSprite("UIAssets/Sprites/MainPanel/smart_buy_off")};

    // The level fight: level and progress on the button, the current drone at its corner.
    panel.BtnFight = ui::MakeButton(hud, "BtnFight", "UIAssets/Sprites/MainPanel/btn_fight",
                                    FromBottom(880, 1720, 300, 130), [p] { p->OnClickFight(); });
    panel.TextFightLevel =
        Label(&panel.BtnFight->GetTransform(), "TextFightLevel", "", ui::At({40, 16}, {190, 56}), 44);
    panel.TextFightLevelProgress = Label(&panel.BtnFight->GetTransform(), "TextFightLevelProgress", "",
                                         ui::At({40, -30}, {200, 40}), 26);
    panel.ImgCurrentDrone = Icon(&panel.BtnFight->GetTransform(), "ImgCurrentDrone", {},
                                 ui::At({10, 20}, {84, 84}, ui::TopRight));
}

// Sorting orders of the layers above the board. The board's effects are world particles
// of order 1 drawn over the main canvas; the layers above it are canvases of their own so
// that those effects never show through an open panel, and flying currency and the
// loading cover stay above the panels.
constexpr int panelsSortingOrder = 10;
constexpr int flyInSortingOrder = 20;
constexpr int loadingSortingOrder = 30;

void BuildPanels(tw::Transform* canvas, UIManager& controller) {
    tw::GameObject* panelLayer = ui::MakeNode(canvas, "Panels", ui::Fill());
    panelLayer->AddComponent<tw::Canvas>()->SortingOrder = panelsSortingOrder;
    tw::Transform* panels = &panelLayer->GetTransform();
    controller.OfflineEarningPanel = BuildOfflineEarningPanel(panels);
    controller.SpeedUpPanel = BuildSpeedUpPanel(panels);
    controller.FreeUpPanel = BuildFreeUpPanel(panels);
    controller.NewUnlockPanel = BuildNewUnlockPanel(panels);
    controller.EarningUpEffectPanel = BuildEarningUpEffectPanel(panels);
    controller.SettingPanel = BuildSettingPanel(panels);
    controller.CommentPanel = BuildCommentPanel(panels);
    controller.QuestsPanel = BuildQuestsPanel(panels);
    controller.PlaneShopPanel = BuildPlaneShopPanel(panels);
    controller.BoostsShopPanel = BuildBoostsShopPanel(panels);
    controller.CarLibraryPanel = BuildCarLibraryPanel(panels);
    controller.VIPPanel = BuildVIPPanel(panels);
    controller.SpinWheelPanel = BuildSpinWheelPanel(panels);
    controller.UFOBonusPanel = BuildUFOBonusPanel(panels);
    controller.DiamondShopPanel = BuildDiamondShopPanel(panels);
    DronePanel* hangar = BuildDronePanel(panels);
    tw::WeakRef<CarModelController> stand = controller.CarModelController;
    hangar->ShowOnStand = [stand](const std::string& droneId) {
        if (stand) {
            stand->UpdateDroneModel(droneId);
        }
    };
    controller.DronePanel = hangar;
    controller.LevelPanel = BuildLevelPanel(panels);
    controller.MessageBoxPanel = BuildMessageBoxPanel(panels);
    controller.TipMessagePanel = BuildTipMessagePanel(panels);

    // The flying currency above the panels, then the loading cover.
    BuildEasyDiamondMove(canvas)->GetGameObject().AddComponent<tw::Canvas>()->SortingOrder =
        flyInSortingOrder;
    tw::Image* mask = ui::MakeImage(canvas, "LoadingMask", ui::Art::White, ui::Fill(), {0, 0, 0, 0.55f});
    mask->GetGameObject().AddComponent<tw::Canvas>()->SortingOrder = loadingSortingOrder;
    tw::Image* spinner = Icon(&mask->GetTransform(), "Spinner", "UIAssets/Sprites/Common/loading_spinner",
                              ui::At({0, 0}, {120, 120}));
    tw::Tweens::LocalRotate(spinner->GetTransform(), -360, 1.0f).SetEase(tw::Ease::Linear).SetLoops(-1);
    mask->GetGameObject().SetActive(false);
    controller.LoadingMask = &mask->GetGameObject();
    // The tutorial overlay above everything.
    controller.GuidePanel = BuildGuidePanel(canvas);
}

void Build() {
    tw::GameObject* cameraObject = tw::GameObject::Create("Main Camera");
    cameraObject->Tag = std::string(Texts::TagMainCamera);
    auto* camera = cameraObject->AddComponent<tw::Camera>();
    camera->OrthographicSize = 9.6f;
    camera->BackgroundColor = {0.56f, 0.85f, 1.0f, 1};
    cameraObject->AddComponent<Camera2DScaler>()->MainCamera = camera;

    tw::GameObject* canvasObject = tw::GameObject::Create("Canvas");
    canvasObject->AddComponent<tw::RectTransform>();
    auto* canvas = canvasObject->AddComponent<tw::Canvas>();
    canvasObject->AddComponent<UIScaler>();
    tw::Transform* root = &canvasObject->GetTransform();

    ui::MakeImage(root, "Background", "UIAssets/Sprites/MainPanel/board_bg", ui::Fill())->RaycastTarget =
        false;

    tw::GameObject* hud = ui::MakeNode(root, "MainPanel", ui::Fill());
    auto* panel = hud->AddComponent<MainPanel>();
    BuildTopBar(&hud->GetTransform(), *panel);
    BuildFeatureRow(&hud->GetTransform(), *panel);
    CarModelController* stand = BuildShowStand(&hud->GetTransform());
    EarningManager* earning = BuildEarningDisplay(&hud->GetTransform());
    BuildFightBar(&hud->GetTransform(), *panel);
    BuildDock(&hud->GetTransform(), *panel);
    ParkingManager* board = BuildBoard(root);
    earning->Board = board;
    BuildGroupUFO(root);

    tw::GameObject* controllerObject = tw::GameObject::Create("UIManager");
    auto* controller = controllerObject->AddComponent<UIManager>();
    controller->MainPanel = panel;
    controller->ParkingManager = board;
    controller->SlotManager = earning;
    controller->CarModelController = stand;
    controller->MainCanvas = canvas;
    GameDataManager::CoinCounterIcon = &hud->GetTransform().Find("CoinIcon")->GetGameObject();
    GameDataManager::DiamondCounterIcon = &hud->GetTransform().Find("DiamondIcon")->GetGameObject();
    // The testers' menu sits under the panels, so it never covers their buttons.
    if (DebugMenuEnabled()) {
        BuildDebugMenu(root);
    }
    BuildPanels(root, *controller);
}

}  // namespace

void Register() {
    RegisterBoardTemplates();
    tw::SceneManager::Register(std::string(Texts::SceneNameMain), Build);
}

void EnableDebugMenu(bool enabled) {
    DebugMenuEnabled() = enabled;
}

}  // namespace game::MainScene
