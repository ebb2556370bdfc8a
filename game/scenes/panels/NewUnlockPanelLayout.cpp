// The new car level: two cars of the level below slide into each other, a flash, the
// new car pops up in turning rays, and its stat bars fill.
#include "engine/tween/Tweens.h"
#include "game/board/NewUnlockPanel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

constexpr std::string_view mergeFlash = "Effects/Board/merge_flash";
constexpr std::string_view unlockRays = "Effects/Board/unlock_rays";
// Used both for building the cars and for resetting them in Reveal, so the two always agree.
constexpr float carSpread = 210;  // where the two merging cars start, left and right of the middle

tw::Image* CarImage(tw::Transform* parent, std::string name, tw::Vector2 position, float size) {
    tw::Image* car = ui::MakeImage(parent, std::move(name), {}, ui::At(position, {size, size}));
    car->PreserveAspect = true;
    car->RaycastTarget = false;
    return car;
}

// Returns the bar image whose FillAmount shows the stat; Reveal later animates that same value.
// The caption ends at -215 and the bar starts at -200, so a wider caption needs the bar moved.
tw::Image* StatRow(tw::Transform* parent, const std::string& name, std::string caption, float y,
                   std::string_view fill) {
    ui::MakeText(parent, name + "Caption", std::move(caption), ui::At({-300, y}, {170, 60}), ui::InkText(40));
    return ui::MakeBar(parent, name, fill, ui::At({70, y}, {540, 48}), 0);
}

// Reads and writes the alpha alone, so the image keeps its tint.
tw::Tween Fade(tw::Image& image, float alpha, float seconds) {
    return tw::Tweens::Property(
        image, [](tw::Image& i) { return i.Color.a; }, [](tw::Image& i, float a) { i.Color.a = a; }, alpha,
        seconds);
}

// Animates a bar's FillAmount. It is unrelated to ui::Fill, which makes a placement.
tw::Tween Fill(tw::Image& bar, float amount, float seconds) {
    return tw::Tweens::Property(
        bar, [](tw::Image& i) { return i.FillAmount; }, [](tw::Image& i, float f) { i.FillAmount = f; },
        amount, seconds);
}

// Gives Reveal the flash and the rays along with the panel, through which it reaches the cars and
// bars.
struct RevealParts {
    NewUnlockPanel* panel = nullptr;
    tw::Image* flash = nullptr;
    tw::Image* rays = nullptr;
};

// The reveal, from its own start values each time. The bars stand at the values the
// panel set; they fill from empty to them.
tw::Tween Reveal(tw::GameObject& root, const RevealParts& parts) {
    NewUnlockPanel& panel = *parts.panel;
    tw::Transform& left = panel.Left->GetTransform();
    tw::Transform& right = panel.Right->GetTransform();
    tw::Transform& hidden = panel.Hidden->GetTransform();
    // A finished run leaves the two old cars at scale 0 near the middle and the new car at full
    // size, so without this reset a second run would have nothing to show.
    left.SetLocalPosition({-carSpread, 0, 0});
    right.SetLocalPosition({carSpread, 0, 0});
    left.SetLocalScale({1, 1, 1});
    right.SetLocalScale({1, 1, 1});
    hidden.SetLocalScale({0, 0, 1});
    parts.rays->GetTransform().SetLocalScale({0, 0, 1});
    parts.flash->Color.a = 0;
    parts.flash->GetTransform().SetLocalScale({0.5f, 0.5f, 1});

    tw::TweenSequence reveal = tw::Tweens::Sequence(&root);
    // Append opens a stage and Join adds to it: the cars close in for 0.45 s, then shrink under
    // the flash, then the new car pops up. The flash's growth is the longest tween of the middle
    // stage at 0.45 s, so it, not the 0.12 s shrink, decides when the last stage starts.
    reveal.Append(tw::Tweens::LocalMove(left, {-20, 0, 0}, 0.45f).SetEase(tw::Ease::InQuad))
        .Join(tw::Tweens::LocalMove(right, {20, 0, 0}, 0.45f).SetEase(tw::Ease::InQuad))
        .Append(tw::Tweens::Scale(left, 0.0f, 0.12f))
        .Join(tw::Tweens::Scale(right, 0.0f, 0.12f))
        .Join(Fade(*parts.flash, 1, 0.08f))
        .Join(tw::Tweens::Scale(parts.flash->GetTransform(), 1.7f, 0.45f))
        .Append(tw::Tweens::Scale(hidden, 1.0f, 0.35f).SetEase(tw::Ease::OutBack))
        .Join(tw::Tweens::Scale(parts.rays->GetTransform(), 1.0f, 0.35f))
        .Join(Fade(*parts.flash, 0, 0.3f));
    // The bars must hold their final values when Reveal is called, because it takes whatever it
    // finds as the goal. A bar at 0.7 is remembered as 0.7, set to 0 and filled back to 0.7.
    // Reading after the reset would leave it empty. These tweens join the new car's stage, each
    // with a short delay.
    for (tw::Image* bar : {panel.ImgAttack, panel.ImgHP, panel.ImgCoins}) {
        const float target = bar->FillAmount;
        bar->FillAmount = 0;
        reveal.Join(Fill(*bar, target, 0.6f).SetDelay(0.15f));
    }
    return reveal;
}

}  // namespace

NewUnlockPanel* BuildNewUnlockPanel(tw::Transform* parent) {
    using namespace ui;
    PanelWindow window = MakePanelWindow(parent, "NewUnlockPanel", {900, 1120}, "解锁新车辆");
    auto* panel = panel_layout::AddHiddenPanel<NewUnlockPanel>(*window.Root);
    tw::Transform* body = window.Window;

    tw::GameObject* stage = MakeNode(body, "Stage", At({0, 230}, {860, 360}));
    tw::Transform* stageRoot = &stage->GetTransform();
    RevealParts parts;
    parts.panel = panel;
    // The order of creation is the drawing order: rays at the back, then the cars, and the flash
    // last so that it covers the moment they are swapped.
    parts.rays = MakeImage(stageRoot, "Rays", unlockRays, At({0, 0}, {560, 560}));
    parts.rays->RaycastTarget = false;
    // Reveal changes only the scale of the rays, so the turning and the pop do not disturb each
    // other.
    Spin(parts.rays->GetGameObject(), 30);
    panel->Left = CarImage(stageRoot, "Left", {-carSpread, 0}, 250);
    panel->Right = CarImage(stageRoot, "Right", {carSpread, 0}, 250);
    panel->Hidden = CarImage(stageRoot, "Hidden", {0, 0}, 330);
    parts.flash = MakeImage(stageRoot, "Flash", mergeFlash, At({0, 0}, {300, 300}));
    parts.flash->RaycastTarget = false;

    panel->TextLevel =
        MakeText(body, "TextLevel", "LV.1", At({0, 10}, {500, 90}), panel_layout::AmountText(72));
    panel->ImgAttack = StatRow(body, "ImgAttack", "攻击", -110, Art::ProgressFillYellow);
    panel->ImgHP = StatRow(body, "ImgHP", "生命", -190, Art::ProgressFillGreen);
    panel->ImgCoins = StatRow(body, "ImgCoins", "收益", -270, Art::ProgressFillBlue);

    MakeButton(
        body, "BtnOk", Art::ButtonGreen, At({0, -420}, {380, 140}), [panel] { panel->OnClickClose(); },
        "太棒了", 50);
    window.CloseButton->OnClick.AddListener([panel] { panel->OnClickClose(); });

    auto* animation = window.Root->AddComponent<tw::Animation>();
    // Captured by value, since the local struct ends with this function while the clip is kept.
    // The flash and rays must therefore be set before this line; later changes to the local would
    // not reach the clip.
    animation->AddClip("Reveal", [parts](tw::GameObject& root) { return Reveal(root, parts); });
    // The panel opens over the fight's slow motion too.
    animation->SetUpdate(tw::UpdateType::Unscaled);
    panel->animation = animation;
    return panel;
}

}  // namespace game
