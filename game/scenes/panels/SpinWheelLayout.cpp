// The lucky wheel: the wheel of slices under its pointer, the spin button in its middle
// and below it, and the close button of the window.
#include "engine/core/Transform.h"
#include "game/meta/SpinWheel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

constexpr std::string_view discArt = "UIAssets/Sprites/Wheel/wheel_disc";
constexpr std::string_view lightArt = "UIAssets/Sprites/Wheel/wheel_slice_light";
constexpr std::string_view pointerArt = "UIAssets/Sprites/Wheel/wheel_pointer";
constexpr std::string_view centreArt = "UIAssets/Sprites/Wheel/wheel_centre";
// The disc art: 8 slices, slice 0 centred at the top, clockwise, radius 340 of 800.
constexpr int sliceCount = 8;
constexpr float wheelSize = 800;
constexpr float wheelY = 130;

ChunkSlice BuildSlice(tw::Transform* chunks, int index) {
    using namespace ui;
    ChunkSlice slice;
    tw::GameObject* root = MakeNode(chunks, "Slice" + std::to_string(index), At({0, 0}, {wheelSize, wheelSize}));
    slice.root = &root->GetTransform();
    // The light's pivot is the wheel's centre, so it covers its slice pointing up.
    Placement light;
    light.Pivot = {0.5f, 0};
    light.Size = {265, 342};
    tw::Image* glow = MakeImage(slice.root, "Light", lightArt, light);
    glow->RaycastTarget = false;
    slice.spRend = &glow->GetGameObject();
    slice.spRend->SetActive(false);
    // The text near the rim, where the slice is widest; the picture inside it.
    slice.valueText = MakeText(slice.root, "Value", "", At({0, 292}, {230, 50}), TextStyle{27, Colors::White});
    slice.iconSpRend = MakeImage(slice.root, "Icon", {}, At({0, 200}, {105, 105}));
    slice.iconSpRend->RaycastTarget = false;
    return slice;
}

}  // namespace

SpinWheel* BuildSpinWheelPanel(tw::Transform* parent) {
    using namespace ui;
    PanelWindow window = MakePanelWindow(parent, "SpinWheelPanel", {960, 1480}, "幸运转盘");
    auto* wheel = panel_layout::AddHiddenPanel<SpinWheel>(*window.Root);
    tw::Transform* body = window.Window;

    tw::GameObject* effect = MakeNode(body, "EffectReward", At({0, wheelY}, {wheelSize, wheelSize}));
    panel_layout::RaysBehind(&effect->GetTransform(), {0, 0}, 1000);
    MakeImage(&effect->GetTransform(), "Glow", Art::Glow, Fill(-60, -60, -60, -60))->RaycastTarget = false;
    effect->SetActive(false);
    wheel->EffectReward = effect;

    tw::GameObject* rotating = MakeNode(body, "RotateWheel", At({0, wheelY}, {wheelSize, wheelSize}));
    wheel->RotateWheel = &rotating->GetTransform();
    MakeImage(wheel->RotateWheel, "Disc", discArt, Fill())->RaycastTarget = false;
    tw::GameObject* chunks = MakeNode(wheel->RotateWheel, "Chunks", Fill());
    wheel->chunksParent = &chunks->GetTransform();
    for (int i = 0; i < sliceCount; ++i) {
        wheel->chunkSlices.push_back(BuildSlice(wheel->chunksParent, i));
    }

    MakeImage(body, "Pointer", pointerArt, At({0, wheelY + 395}, {120, 160}))->RaycastTarget = false;
    tw::Button* centre = MakeButton(
        body, "BtnCentre", centreArt, At({0, wheelY}, {220, 220}), [wheel] { wheel->OnClickStartSpin(); },
        "抽奖", 46);
    MakeImage(&centre->GetTransform(), "Video", Art::Video, At({0, 55}, {70, 50}))->RaycastTarget = false;
    wheel->DiamondEffectPoint = &MakeNode(body, "DiamondEffectPoint", At({0, wheelY}, {10, 10}))->GetTransform();

    MakeText(body, "Hint", "每看一次视频,转一次好运", At({0, -370}, {760, 60}), InkText(38));
    MakeIconButton(
        body, "BtnSpin", Art::ButtonOrange, At({0, -540}, {460, 150}), Art::Video, "免费抽奖",
        [wheel] { wheel->OnClickStartSpin(); }, 48);

    wheel->BtnBack = &window.CloseButton->GetGameObject();
    window.CloseButton->OnClick.AddListener([wheel] { wheel->OnClickBack(); });
    return wheel;
}

}  // namespace game
