// The fight HUD on the 1080x1920 reference canvas, in the board's look (the same top
// fade, pills, bars and outlined texts). Everything but the touch area lets the finger
// through, so the whole screen steers:
//
//   top bar      car level and hit points | level (or the race) and score | loot;
//                the three parts of the score below it in a level fight
//   boss bar     under the top bar once the boss comes (level and score step aside)
//   left edge    the running power-up timers, packed from the top
//   whole screen the touch area under it all, the slow-motion darkening over the road,
//                the two hints of the first level
//
// Paths: Canvas/FightPanel/{FireTouchPanel,ImgMask,...}, Canvas/FightPanel/BossHpBar/...,
// Canvas/FightPanel/Timers/Timer<PowerUp>, Canvas/FightPanel/GroupGuide{Roadblock,GuidedMissile},
// Canvas/FightPanels/MessageBoxPanel, Canvas/LoadingMask; the router is FightUIManager.

#include "game/scenes/FightSceneHud.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "game/data/Texts.h"
#include "game/fight/FightPanel.h"
#include "game/fight/FightUIManager.h"
#include "game/fight/FireTouchPanel.h"
#include "game/meta/MessageBoxPanel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/UiKit.h"

namespace game::FightScene {
namespace {

using tw::Vector2;

// A rect by its centre and size in canvas pixels from the top-left corner of the
// reference canvas, kept at its distance from the top edge.
ui::Placement FromTop(float x, float y, float width, float height) {
    return {ui::Top, ui::Top, ui::Center, {x - 540, -y}, {width, height}};
}

tw::Image* Picture(tw::Transform* parent, std::string name, std::string_view sprite, const ui::Placement& at,
                   tw::Color color = ui::Colors::White) {
    tw::Image* image = ui::MakeImage(parent, std::move(name), sprite, at, color);
    image->RaycastTarget = false;
    image->PreserveAspect = true;
    return image;
}

tw::Text* Label(tw::Transform* parent, std::string name, std::string text, const ui::Placement& at, int size,
                tw::Color color = ui::Colors::White, tw::TextAnchor alignment = tw::TextAnchor::MiddleCenter) {
    return ui::MakeText(parent, std::move(name), std::move(text), at, {size, color, alignment, true, true});
}

// A horizontal bar: the track, and the fill drawn over it as a filled image, inset.
tw::Image* Bar(tw::Transform* parent, std::string name, std::string_view track, std::string_view fill,
               const ui::Placement& at, float inset) {
    tw::Image* frame = Picture(parent, std::move(name), track, at);
    frame->PreserveAspect = false;
    tw::Image* bar = Picture(&frame->GetTransform(), "Fill", fill, ui::Fill(inset, inset, inset, inset));
    bar->PreserveAspect = false;
    bar->Type = tw::Image::Type::Filled;
    bar->FillMethod = tw::Image::FillMethod::Horizontal;
    return bar;
}

// A gentle pulse on the real clock, so it also moves while the fight is in slow motion.
class Pulse final : public tw::Component {
public:
    void Update() override {
        const float scale = 1 + 0.06f * float(std::sin(tw::Time::RealTime() * 5));
        GetTransform().SetLocalScale({scale, scale, 1});
    }
};

// ---------------------------------------------------------------- top bar

void BuildPlayerStatus(tw::Transform* hud, FightPanel& panel) {
    tw::Image* badge = Picture(hud, "CarLevel", "UIAssets/Sprites/Fight/timer_ring", FromTop(80, 82, 116, 116));
    Label(&badge->GetTransform(), "LV", std::string(Texts::String_LVPoint), ui::At({0, 28}, {90, 36}), 26,
          ui::Colors::Gold);
    panel.TextCarLevel = Label(&badge->GetTransform(), "TextCarLevel", "", ui::At({0, -12}, {100, 56}), 46);
    panel.PlayerHpBar = Bar(hud, "PlayerHpBar", "UIAssets/Sprites/Fight/hp_bar_frame",
                            "UIAssets/Sprites/Fight/hp_bar_fill", FromTop(270, 82, 240, 40), 5);
}

void BuildLevelAndScore(tw::Transform* hud, FightPanel& panel) {
    panel.TextLevel = Label(hud, "TextLevel", "", FromTop(540, 58, 400, 70), 54);
    panel.TextScore = Label(hud, "TextScore", "", FromTop(540, 118, 400, 56), 40, ui::Colors::Gold);

    // The parts of the score: the number, with what it counts at its left.
    auto subScore = [hud](std::string name, std::string caption, float x) {
        tw::Text* value =
            Label(hud, std::move(name), "0", FromTop(x + 50, 172, 120, 44), 32, ui::Colors::White,
                  tw::TextAnchor::MiddleLeft);
        // Right-aligned against the number's left edge.
        const ui::Placement beforeValue{ui::Left, ui::Left, ui::Right, {-8, 0}, {90, 44}};
        Label(&value->GetTransform(), "Caption", std::move(caption), beforeValue, 28, ui::Colors::Gold,
              tw::TextAnchor::MiddleRight);
        return value;
    };
    panel.TextDistanceScore = subScore("TextDistanceScore", "里程", 300);
    panel.TextKillScore = subScore("TextKillScore", "击杀", 540);
    panel.TextPropScore = subScore("TextPropScore", "道具", 780);
}

void BuildLoot(tw::Transform* hud, FightPanel& panel) {
    auto counter = [hud](std::string name, std::string_view icon, float x, float y) {
        tw::Image* pill = Picture(hud, name + "Counter", "UIAssets/Sprites/Common/counter_bg",
                                  FromTop(x, y, 170, 52));
        pill->PreserveAspect = false;
        Picture(hud, name + "Icon", icon, FromTop(x - 80, y, 64, 64));
        return Label(&pill->GetTransform(), "Text" + name, "0", ui::At({16, 0}, {130, 48}), 32);
    };
    panel.TextFightCoinCount = counter("FightCoinCount", ui::Art::Coin, 800, 52);
    panel.TextFightDiamondCount = counter("FightDiamondCount", ui::Art::Diamond, 985, 52);
    panel.TextNormalBoxCount = counter("NormalBoxCount", "UIAssets/Sprites/Fight/Props/normal_box", 800, 114);
    panel.TextGoldBoxCount = counter("GoldBoxCount", "UIAssets/Sprites/Fight/Props/gold_box", 985, 114);
}

// The boss's mark, the layered bar in its track, and the segments left in a badge.
void BuildBossBar(tw::Transform* hud, FightPanel& panel) {
    tw::GameObject* group = ui::MakeNode(hud, "BossHpBar", FromTop(540, 262, 860, 110));
    panel.BossHpBar = group;
    tw::Transform* root = &group->GetTransform();
    tw::Image* track =
        Picture(root, "Track", "UIAssets/Sprites/Fight/boss_bar_frame", ui::At({20, 0}, {720, 56}));
    track->PreserveAspect = false;
    auto layer = [track](std::string name) {
        tw::Image* bar = Picture(&track->GetTransform(), std::move(name), "", ui::Fill(6, 6, 6, 6));
        bar->PreserveAspect = false;
        return bar;
    };
    panel.BossHpBar1 = layer("BossHpBar1");
    panel.BossHpBar2 = layer("BossHpBar2");
    panel.BossHpBar2->Type = tw::Image::Type::Filled;
    panel.BossHpBar2->FillMethod = tw::Image::FillMethod::Horizontal;
    for (int i = 1; i <= 5; ++i) {
        panel.BossHpBarSprites.push_back(ui::LoadSprite("UIAssets/Sprites/Fight/boss_bar_fill_" + std::to_string(i)));
    }
    panel.BossHpBar1->SetSprite(panel.BossHpBarSprites.front());
    panel.BossHpBar2->SetSprite(panel.BossHpBarSprites.front());
    panel.BossHpBackColor = {0.16f, 0.13f, 0.3f, 1};
    Picture(root, "BossIcon", "UIAssets/Sprites/Fight/boss_icon", ui::At({-370, 0}, {110, 110}));
    Picture(root, "Badge", ui::Art::Badge, ui::At({385, 0}, {80, 80}));
    panel.TextRemainBossHpBar = Label(root, "TextRemainBossHpBar", "", ui::At({385, 0}, {90, 60}), 36);
}

// ---------------------------------------------------------------- timers

// A ring with the pickup's picture; the elapsed part darkens as a clock hand sweeps.
void BuildTimers(tw::Transform* hud, FightPanel& panel) {
    tw::GameObject* column = ui::MakeNode(hud, "Timers", FromTop(75, 250 + 330, 120, 660));
    auto* layout = column->AddComponent<tw::VerticalLayoutGroup>();
    layout->Spacing = 14;
    layout->ChildAlignment = tw::TextAnchor::UpperCenter;
    auto timer = [column](std::string name, std::string_view icon, tw::GameObject*& group, tw::Image*& fill) {
        tw::Image* ring = Picture(&column->GetTransform(), "Timer" + name, "UIAssets/Sprites/Fight/timer_ring",
                                  ui::At({0, 0}, {110, 110}));
        Picture(&ring->GetTransform(), "Icon", icon, ui::At({0, 0}, {84, 84}));
        fill = Picture(&ring->GetTransform(), "Img" + name + "Progress", "UIAssets/Sprites/Fight/timer_ring",
                       ui::Fill(), {0, 0, 0, 0.75f});
        fill->Type = tw::Image::Type::Filled;
        fill->FillMethod = tw::Image::FillMethod::Radial360;
        fill->FillOrigin = 2;  // from the top, like a clock
        fill->FillAmount = 0;
        group = &ring->GetGameObject();
    };
    timer("Magnetism", "UIAssets/Sprites/Fight/Props/magnet", panel.TimerMagnetism, panel.ImgMagnetismProgress);
    timer("AttackUp", "UIAssets/Sprites/Fight/Props/attack_up", panel.TimerAttackUp, panel.ImgAttackUpProgress);
    timer("Sprint", "UIAssets/Sprites/Fight/Props/sprint", panel.TimerSprint, panel.ImgSprintProgress);
    timer("RemoveRoadblock", "UIAssets/Sprites/Fight/Props/remove_roadblock", panel.TimerRemoveRoadblock,
          panel.ImgRemoveRoadblockProgress);
    timer("EnemyDisarm", "UIAssets/Sprites/Fight/Props/enemy_disarm", panel.TimerEnemyDisarm,
          panel.ImgEnemyDisarmProgress);
}

// ---------------------------------------------------------------- hints

// A hint over the whole screen: a backdrop that holds the finger while the group blocks,
// a card with the hazard's picture and what to do, and the tap-to-continue line.
tw::CanvasGroup* BuildHint(tw::Transform* hud, std::string name, std::string_view picture, Vector2 pictureSize,
                           std::string text, tw::GameObject*& canClick) {
    tw::Image* backdrop = ui::MakeImage(hud, std::move(name), ui::Art::White, ui::Fill(), {0, 0, 0, 0.35f});
    auto* group = backdrop->GetGameObject().AddComponent<tw::CanvasGroup>();
    tw::Transform* root = &backdrop->GetTransform();
    tw::Image* card = ui::MakeImage(root, "Card", ui::Art::TipBackground, ui::At({0, 40}, {920, 400}));
    card->RaycastTarget = false;
    Picture(&card->GetTransform(), "Picture", picture, ui::At({0, 100}, pictureSize));
    tw::Text* line = Label(&card->GetTransform(), "Text", std::move(text), ui::At({0, -60}, {820, 150}), 46);
    line->LineSpacing = 1.2f;
    tw::Text* tap = Label(root, "TextCanClick", "点击屏幕继续", ui::At({0, -230}, {600, 70}), 44, ui::Colors::Gold);
    tap->GetGameObject().AddComponent<Pulse>();
    canClick = &tap->GetGameObject();
    return group;
}

void BuildHints(tw::Transform* hud, FightPanel& panel) {
    panel.GroupGuideRoadblock =
        BuildHint(hud, "GroupGuideRoadblock", "UIAssets/Sprites/Fight/roadblock", {420, 114},
                  "路障打不坏！\n左右拖动赛车，绕开它", panel.TextGuideRoadblockCanClick);
    panel.GroupGuideGuidedMissile =
        BuildHint(hud, "GroupGuideGuidedMissile", "UIAssets/Sprites/Fight/missile_warning", {130, 130},
                  "导弹来袭！\n看到红色警示，快躲开那条车道", panel.TextGuideGuidedMissileCanClick);
}

}  // namespace

FightPanel* BuildFightPanel(tw::Transform* canvas) {
    tw::GameObject* hudObject = ui::MakeNode(canvas, "FightPanel", ui::Fill());
    auto* panel = hudObject->AddComponent<FightPanel>();
    tw::Transform* hud = &hudObject->GetTransform();

    // Under everything: the whole screen steers and fires.
    tw::Image* touch = ui::MakeImage(hud, "FireTouchPanel", ui::Art::White, ui::Fill(), tw::Color::Clear());
    auto* touchArea = touch->GetGameObject().AddComponent<FireTouchPanel>();
    touchArea->FightPanel = panel;
    panel->FireTouchPanel = touchArea;
    // Over the road, under the status: the HUD stays readable in slow motion.
    panel->ImgMask = Picture(hud, "ImgMask", "UIAssets/Sprites/Fight/slowmo_vignette", ui::Fill(), {1, 1, 1, 0});
    panel->ImgMask->PreserveAspect = false;

    Picture(hud, "TopBar", "UIAssets/Sprites/MainPanel/top_bar",
            {ui::TopLeft, ui::TopRight, ui::Top, {0, 0}, {0, 230}})
        ->PreserveAspect = false;
    BuildPlayerStatus(hud, *panel);
    BuildLevelAndScore(hud, *panel);
    BuildLoot(hud, *panel);
    BuildBossBar(hud, *panel);
    BuildTimers(hud, *panel);
    BuildHints(hud, *panel);
    return panel;
}

// Sorting orders above the fight canvas (100): the panels, then the loading cover.
constexpr int panelsSortingOrder = 110;
constexpr int loadingSortingOrder = 130;

void BuildFightUIManager(tw::Transform* canvas) {
    tw::GameObject* managerObject = tw::GameObject::Create("FightUIManager");
    auto* manager = managerObject->AddComponent<FightUIManager>();

    tw::GameObject* panelLayer = ui::MakeNode(canvas, "FightPanels", ui::Fill());
    panelLayer->AddComponent<tw::Canvas>()->SortingOrder = panelsSortingOrder;
    manager->MessageBoxPanel = BuildMessageBoxPanel(&panelLayer->GetTransform());

    // The cover while a video is fetched: it swallows every touch.
    tw::Image* mask = ui::MakeImage(canvas, "LoadingMask", ui::Art::White, ui::Fill(), {0, 0, 0, 0.55f});
    mask->GetGameObject().AddComponent<tw::Canvas>()->SortingOrder = loadingSortingOrder;
    tw::Image* spinner =
        Picture(&mask->GetTransform(), "Spinner", "UIAssets/Sprites/Common/loading_spinner", ui::At({0, 0}, {120, 120}));
    ui::Spin(spinner->GetGameObject(), -360);
    mask->GetGameObject().SetActive(false);
    manager->LoadingMask = &mask->GetGameObject();
}

}  // namespace game::FightScene
