// The tip: a dark pill with a white line of text that rises a little, fades in,
// stays a moment and fades away, a third of the way up the screen.
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/meta/TipMessagePanel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

constexpr float restY = -260;  // from the screen's centre
constexpr float riseBy = 60;

tw::Tween FadeGroup(tw::CanvasGroup& group, float alpha, float seconds) {
    return tw::Tweens::Property(
        group, [](tw::CanvasGroup& g) { return g.Alpha; }, [](tw::CanvasGroup& g, float a) { g.Alpha = a; },
        alpha, seconds);
}

tw::Tween ShowTip(tw::CanvasGroup& group) {
    tw::Transform& tip = group.GetTransform();
    tip.SetLocalPosition({0, restY - riseBy, 0});
    group.Alpha = 0;
    tw::TweenSequence sequence = tw::Tweens::Sequence(&group.GetGameObject());
    sequence.Append(FadeGroup(group, 1, 0.2f))
        .Join(tw::Tweens::LocalMoveY(tip, restY, 0.25f).SetEase(tw::Ease::OutBack))
        .AppendInterval(1.3f)
        .Append(FadeGroup(group, 0, 0.35f));
    return sequence;
}

}  // namespace

TipMessagePanel* BuildTipMessagePanel(tw::Transform* parent) {
    using namespace ui;
    tw::GameObject* root = panel_layout::PassiveLayer(parent, "TipMessagePanel");
    auto* panel = root->AddComponent<TipMessagePanel>();

    // As tall as the art: its rounded ends take the whole height (a 9-slice border of 50).
    tw::Image* pill = MakeImage(&root->GetTransform(), "Tip", Art::TipBackground, At({0, restY}, {860, 100}));
    pill->RaycastTarget = false;
    auto* group = pill->GetGameObject().AddComponent<tw::CanvasGroup>();
    group->Alpha = 0;
    group->BlocksRaycasts = false;
    panel->TextContent = MakeText(&pill->GetTransform(), "TextContent", "", Fill(50, 8, 50, 8),
                                  {44, Colors::White, tw::TextAnchor::MiddleCenter, false, false});
    panel->TextContent->BestFit = true;

    auto* animation = root->AddComponent<tw::Animation>();
    animation->AddClip("Tip", [group](tw::GameObject&) { return ShowTip(*group); });
    animation->SetUpdate(tw::UpdateType::Unscaled);
    panel->tipAnimation = animation;
    return panel;
}

}  // namespace game
