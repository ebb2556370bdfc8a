// The message box: a title, either a reward (picture in turning rays, the amount, an
// extra line) or a plain notice, and one button that closes it.
#include "game/meta/MessageBoxPanel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {

MessageBoxPanel* BuildMessageBoxPanel(tw::Transform* parent) {
    using namespace ui;
    PanelWindow window = MakePanelWindow(parent, "MessageBoxPanel", {840, 820}, "");
    auto* panel = panel_layout::AddHiddenPanel<MessageBoxPanel>(*window.Root);
    tw::Transform* body = window.Window;
    panel->TextTitle = window.Title;
    // One way out: the button, which also runs the request's close action.
    window.CloseButton->GetGameObject().SetActive(false);

    tw::GameObject* reward = MakeNode(body, "RewardGroup", Fill());
    panel->RewardGroup = reward;
    tw::Transform* rewardRoot = &reward->GetTransform();
    panel_layout::RaysBehind(rewardRoot, {0, 130}, 440);
    panel->ImgRewardIcon = MakeImage(rewardRoot, "ImgRewardIcon", {}, At({0, 130}, {230, 230}));
    panel->ImgRewardIcon->PreserveAspect = true;
    panel->ImgRewardIcon->RaycastTarget = false;
    panel->TextRewardDesc =
        MakeText(rewardRoot, "TextRewardDesc", "", At({0, -60}, {720, 100}), panel_layout::AmountText(80));

    panel->TextMessageDesc = MakeText(body, "TextMessageDesc", "", At({0, 60}, {700, 360}), InkText(46));
    panel->TextMessageDesc->LineSpacing = 1.2f;
    panel->TextReplenishDesc = MakeText(body, "TextReplenishDesc", "", At({0, -150}, {700, 60}), InkText(38));

    tw::Button* button = MakeButton(
        body, "BtnOk", Art::ButtonGreen, At({0, -290}, {380, 140}), [panel] { panel->OnClickClose(); },
        "确定", 50);
    panel->TextBtn = ButtonLabel(*button);
    panel->CloseButton = button;  // the back key closes the box as this button does
    return panel;
}

}  // namespace game
