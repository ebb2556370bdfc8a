// The car library's layout: a window with the snapping row of platforms across its upper
// part (a spotlight on the floor behind the middle one), the level of the centred car
// below it, and one of the three buttons: "使用" (use), "使用中" (on the stand), or the lock.
// A platform is 180 x 260: its shadow on the floor, then the stand with the car on it,
// which is what jumps (the shadow shrinks as it rises); it grows from its foot.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/board/CarLibraryPanel.h"
#include "game/board/CenterOnChild_UGUI.h"
#include "game/data/Texts.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

using namespace ui;

// Builds the car library window and hands its CarLibraryPanel the nodes that it drives.
// BuildCarLibraryPanel first registers BuildPlatform as a template under a path from Texts, so
// platforms can be made by that path and the row starts out empty. Each platform brings its own
// two animation clips, which move the stand and scale the shadow together. The scroll row and the
// whole window are left inactive, while the three state buttons share one spot and are all left
// on.
constexpr tw::Vector2 platformSize{180, 260};
// This is the gap between platforms, not their pitch: with 180 wide platforms, neighbouring
// centres lie 180 + 200 = 380 apart.
constexpr float platformSpacing = 200;
constexpr float jumpHeight = 26;

// The shadow lies outside the animated object, so the clips keep a raw pointer to it. It has to
// live as long as the Animation, which holds because both hang under the same platform root.
void AddPlatformClips(tw::Animation& animation, tw::Transform& shadow) {
    tw::Transform* ground = &shadow;
    animation.AddClip(std::string(Texts::AnimationPlatformIdle), [ground](tw::GameObject& go) {
        tw::TweenSequence clip = tw::Tweens::Sequence(&go);
        // Starts from the current pose, so a jump cut off in mid-air settles down instead of
        // snapping. Join runs the shadow's scale alongside the move, and both end after 0.12 s.
        clip.Append(tw::Tweens::LocalMoveY(go.GetTransform(), 0, 0.12f))
            .Join(tw::Tweens::Scale(*ground, 1.0f, 0.12f));
        return clip;
    });
    animation.AddClip(std::string(Texts::AnimationPlatformJump), [ground](tw::GameObject& go) {
        tw::Transform& platform = go.GetTransform();
        // The jump needs the rest pose as its start. Begun from a half-finished jump at height 13,
        // the first rise would cover only the other 13 units.
        platform.SetLocalPosition({0, 0, 0});
        ground->SetLocalScale({1, 1, 1});
        tw::TweenSequence clip = tw::Tweens::Sequence(&go);
        // One round lasts 0.22 up + 0.22 down + 0.35 of rest = 0.79 s, repeated without end. The
        // easing slows the rise and speeds up the fall, as gravity would. At the top the 190 wide
        // shadow is drawn 133 wide. Unscaled time keeps the jump going while the game's time scale
        // is zero.
        clip.Append(tw::Tweens::LocalMoveY(platform, jumpHeight, 0.22f).SetEase(tw::Ease::OutQuad))
            .Join(tw::Tweens::Scale(*ground, 0.7f, 0.22f).SetEase(tw::Ease::OutQuad))
            .Append(tw::Tweens::LocalMoveY(platform, 0, 0.22f).SetEase(tw::Ease::InQuad))
            .Join(tw::Tweens::Scale(*ground, 1.0f, 0.22f).SetEase(tw::Ease::InQuad))
            .AppendInterval(0.35f)
            .SetLoops(-1)
            .SetUpdate(tw::UpdateType::Unscaled);
        return clip;
    });
    animation.SetDefaultClip(std::string(Texts::AnimationPlatformIdle));
}

tw::GameObject* BuildPlatform(tw::Transform* parent) {
    tw::GameObject* root = MakeNode(parent, "AvatarPlatformItem", At({0, 0}, platformSize));
    RectOf(*root).SetPivot({0.5f, 0});  // grows from its foot
    auto* item = root->AddComponent<AvatarPlatformItem>();
    tw::Image* shadow = MakeImage(&root->GetTransform(), "Shadow", "UIAssets/Sprites/Common/soft_shadow",
                                  At({0, 4}, {190, 56}, Bottom), {1, 1, 1, 0.8f});
    shadow->RaycastTarget = false;
    // Pivoted at its foot like the platform, so its rest position is the origin.
    tw::GameObject* platform = MakeNode(&root->GetTransform(), "Platform", At({0, 0}, platformSize, Bottom));
    // The stand and the avatar point hang under this node, so a jump carries both. The shadow is
    // its sibling and stays on the floor.
    item->PlarformTransform = &platform->GetTransform();
    MakeImage(item->PlarformTransform, "Stand", "UIAssets/Sprites/MainPanel/show_stand",
              At({0, 0}, {180, 80}, Bottom))
        ->RaycastTarget = false;
    // An empty mount for the car. It begins 34 above the foot while the stand is 80 high, so the
    // two overlap; being the later sibling, the car is drawn in front of the stand.
    item->AvatarPoint = &MakeNode(item->PlarformTransform, "AvatarPoint", At({0, 34}, {170, 170}, Bottom))
                             ->GetTransform();
    item->PlatformAnimation = platform->AddComponent<tw::Animation>();
    AddPlatformClips(*item->PlatformAnimation, shadow->GetTransform());
    return root;
}

// A plate that looks like a button but has no Button component and lets the pointer through. Its
// place and size repeat those of BtnUse, so change them together.
tw::GameObject* StateButton(tw::Transform* parent, std::string name, std::string_view sprite, std::string label) {
    tw::Image* plate = MakeImage(parent, std::move(name), sprite, At({0, 150}, {380, 140}, Bottom));
    plate->RaycastTarget = false;
    MakeText(&plate->GetTransform(), "Label", std::move(label), Fill(14, 14, 14, 10),
             {50, Colors::White, tw::TextAnchor::MiddleCenter, true, true});
    return &plate->GetGameObject();
}

}  // namespace

CarLibraryPanel* BuildCarLibraryPanel(tw::Transform* parent) {
    // Templates are looked up by path, not by window, so a second build finds the first
    // registration and skips its own. BuildPlatform keeps no pointer to a panel, which lets one
    // registration serve them all.
    if (!tw::Templates::Has(Texts::UIAvatarPlatformItemPath)) {
        tw::Templates::Register(std::string(Texts::UIAvatarPlatformItemPath), BuildPlatform);
    }
    PanelWindow window = MakePanelWindow(parent, "CarLibraryPanel", {1000, 1500}, "图鉴");
    auto* panel = window.Root->AddComponent<CarLibraryPanel>();
    window.CloseButton->OnClick.AddListener([panel] { panel->OnClickBtnBack(); });
    tw::Transform* body = window.Window;

    // The 420 left free below holds the level text, from 320 to 420, and the buttons, from 150 to
    // 290.
    tw::Image* floor = MakeImage(body, "Floor", Art::PanelInner, Fill(30, 420, 30, 150));
    floor->RaycastTarget = false;
    tw::Image* spot = MakeImage(&floor->GetTransform(), "Spotlight", Art::Glow, At({0, 90}, {760, 420}, Bottom),
                                {1, 0.95f, 0.7f, 0.9f});
    spot->RaycastTarget = false;

    // The row: the whole floor scrolls; it stays hidden until the platforms exist.
    tw::GameObject* row = MakeNode(&floor->GetTransform(), "ScrollView", Fill());
    // Fully transparent but still a raycast target, so a drag that begins in the gap between two
    // platforms also reaches the ScrollRect on the row.
    MakeImage(&row->GetTransform(), "Catcher", Art::White, Fill(), {1, 1, 1, 0});  // takes the drags
    tw::GameObject* viewport = MakeNode(&row->GetTransform(), "Viewport", Fill(6, 6, 6, 6));
    viewport->AddComponent<tw::RectMask2D>();
    tw::GameObject* content = MakeNode(&viewport->GetTransform(), "Content", {});
    // Pinned to the left edge at full height with no width of its own; the fitter below widens it
    // to the right as platforms are added. Five platforms need 5 x 180 + 4 x 200 = 1700.
    RectOf(*content).Place({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto* line = content->AddComponent<tw::HorizontalLayoutGroup>();
    line->Spacing = platformSpacing;
    line->ChildAlignment = tw::TextAnchor::LowerLeft;
    line->Padding = {0, 0, 0, 90};
    content->AddComponent<tw::ContentSizeFitter>()->HorizontalFit = tw::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = row->AddComponent<tw::ScrollRect>();
    scroll->Content = &RectOf(*content);
    scroll->Viewport = &RectOf(*viewport);
    scroll->Horizontal = true;
    scroll->Vertical = false;
    // Without inertia the row doesn't glide on after a drag, so nothing competes with the
    // snapping.
    scroll->Inertia = false;
    auto* snap = row->AddComponent<CenterOnChild_UGUI>();
    snap->ScrollType = ScrollType::ShowingCar;
    row->SetActive(false);
    panel->ScrollView = snap;
    panel->ScrollContent = &content->GetTransform();

    panel->TextLevel = MakeText(body, "TextLevel", "LV.1", At({0, 320}, {500, 100}, Bottom),
                                {76, Colors::Gold, tw::TextAnchor::MiddleCenter, true, true});
    panel->BtnUse = MakeButton(
        body, "BtnUse", Art::ButtonGreen, At({0, 150}, {380, 140}, Bottom), [panel] { panel->OnClickUse(); },
        "使用", 50);
    panel->BtnUsing = StateButton(body, "BtnUsing", Art::ButtonGrey, "使用中");
    panel->BtnLock = StateButton(body, "BtnLock", Art::ButtonGrey, "未解锁");
    // StateButton returns the address of a live object, so the lock always lands on the plate.
    MakeImage(panel->BtnLock ? &panel->BtnLock->GetTransform() : body, "Lock", "UIAssets/Sprites/Common/lock",
              At({40, 4}, {70, 70}, Left))
        ->RaycastTarget = false;
    window.Root->SetActive(false);
    return panel;
}

}  // namespace game
