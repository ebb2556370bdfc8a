// The UFO over the board (its path and the saucer it sends) and the offer a tapped UFO
// opens.
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/meta/UFOBonusPanel.h"
#include "game/meta/UFOFlight.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

constexpr std::string_view saucerArt = "UIAssets/Sprites/MainPanel/ufo";
constexpr std::string_view beamArt = "UIAssets/Sprites/MainPanel/ufo_beam";

// In from the left above the board's upper rows, a curve across, the turn at the right.
constexpr tw::Vector2 pathPoints[] = {{-660, 230}, {-260, 70}, {120, 190}, {400, -20}};

// The panel code gets this function as UFOTemplate and calls it for a saucer under the given
// parent. The button is made without a click action, so whoever asks for the saucer has to attach
// one.
tw::Button* BuildSaucer(tw::Transform* parent) {
    using namespace ui;
    tw::Button* saucer = MakeButton(parent, "UFO", saucerArt, At({0, 0}, {240, 160}));
    // The beam starts at -150 and the endless tween below takes it to -135 and back, 15 units in
    // 0.6 seconds each way. Changing this start position changes the sweep as well.
    tw::Image* beam = MakeImage(&saucer->GetTransform(), "Beam", beamArt, At({0, -150}, {170, 220}), {1, 1, 1, 0.7f});
    beam->RaycastTarget = false;
    beam->GetTransform().SetSiblingIndex(0);
    // The beam sweeps up and down while the saucer flies.
    tw::Tweens::LocalMoveY(beam->GetTransform(), -135, 0.6f).SetEase(tw::Ease::InOutSine).SetLoops(-1, tw::LoopType::Yoyo);
    return saucer;
}

}  // namespace

GroupUFO* BuildGroupUFO(tw::Transform* parent) {
    using namespace ui;
    tw::GameObject* layer = panel_layout::PassiveLayer(parent, "GroupUFO");
    auto* path = layer->AddComponent<UFORunPathManager>();
    // Each point becomes a small empty node under the layer. The nodes are added in the order of
    // the array, from "Point0" at the left to "Point3" at the right, and the path keeps that
    // order.
    for (std::size_t i = 0; i < std::size(pathPoints); ++i) {
        path->Points.push_back(&MakeNode(&layer->GetTransform(), "Point" + std::to_string(i),
                                         At(pathPoints[i], {10, 10}))
                                    ->GetTransform());
    }
    auto* group = layer->AddComponent<GroupUFO>();
    group->Path = path;
    // No saucer exists yet at this point; the group only receives the path and the function that
    // builds one.
    group->UFOTemplate = BuildSaucer;
    return group;
}

UFOBonusPanel* BuildUFOBonusPanel(tw::Transform* parent) {
    using namespace ui;
    PanelWindow window = MakePanelWindow(parent, "UFOBonusPanel", {860, 940}, "神秘奖励");
    auto* panel = panel_layout::AddHiddenPanel<UFOBonusPanel>(*window.Root);
    tw::Transform* body = window.Window;

    panel_layout::RaysBehind(body, {0, 170}, 460);
    // The icon has no sprite and the description no text until the panel sets them for the reward
    // on offer.
    panel->ImgIcon = MakeImage(body, "ImgIcon", {}, At({0, 170}, {250, 250}));
    panel->ImgIcon->RaycastTarget = false;
    panel->TextDesc = MakeText(body, "TextDesc", "", At({0, -60}, {760, 90}), InkText(54));
    MakeText(body, "Hint", "观看视频即可领取", At({0, -150}, {760, 60}), InkText(36));
    MakeIconButton(
        body, "BtnGet", Art::ButtonOrange, At({0, -320}, {440, 150}), Art::Video, "领取",
        [panel] { panel->OnClickGet(); }, 50);
    window.CloseButton->OnClick.AddListener([panel] { panel->OnClickClose(); });
    return panel;
}

}  // namespace game
