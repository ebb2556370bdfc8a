// The rating prompt in two steps: "do you like the game?" (no / yes), then "rate us"
// with the diamond gift and the button to the store.
#include "game/data/Texts.h"
#include "game/meta/CommentPanel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

// Builds the rating prompt as two full-size groups stacked in one window, of which only the first
// starts active. The buttons and the close button pass their clicks to CommentPanel, which gets
// both groups so that it can switch from one to the other. StarRow puts five stars on the first
// group, 120 apart and centred: i = 0 gives x = -240, i = 2 gives 0 and i = 4 gives 240.
void StarRow(tw::Transform* parent, float y) {
    for (int i = 0; i < 5; ++i) {
        const float x = -240.0f + 120.0f * float(i);
        const float size = i == 2 ? 130.0f : 110.0f;  // the middle star stands out
        ui::MakeImage(parent, "Star" + std::to_string(i), ui::Art::Star, ui::At({x, y}, {size, size}))
            ->RaycastTarget = false;
    }
}

}  // namespace

CommentPanel* BuildCommentPanel(tw::Transform* parent) {
    using namespace ui;
    PanelWindow window = MakePanelWindow(parent, "CommentPanel", {860, 900}, "五星好评");
    auto* panel = panel_layout::AddHiddenPanel<CommentPanel>(*window.Root);
    tw::Transform* body = window.Window;

    tw::GameObject* one = MakeNode(body, "GroupOne", Fill());
    // Both groups fill the same body, so they would draw over each other if they were active
    // together.
    panel->GroupOne = one;
    tw::Transform* oneRoot = &one->GetTransform();
    StarRow(oneRoot, 200);
    MakeText(oneRoot, "Question", "你喜欢这款游戏吗?", At({0, 30}, {740, 80}), InkText(52));
    MakeText(oneRoot, "Hint", "你的每一次支持,都是我们前进的动力", At({0, -50}, {740, 60}), InkText(36));
    MakeButton(
        oneRoot, "BtnNo", Art::ButtonGrey, At({-190, -280}, {330, 140}), [panel] { panel->OnClickNo(); },
        "一般般", 46);
    MakeButton(
        oneRoot, "BtnYes", Art::ButtonGreen, At({190, -280}, {330, 140}), [panel] { panel->OnClickToTwo(); },
        "喜欢", 50);

    tw::GameObject* two = MakeNode(body, "GroupTwo", Fill());
    panel->GroupTwo = two;
    tw::Transform* twoRoot = &two->GetTransform();
    MakeText(twoRoot, "Ask", "给我们一个五星好评吧!", At({0, 250}, {740, 80}), InkText(50));
    MakeText(twoRoot, "GiftCaption", "好评奖励", At({0, 160}, {500, 60}), InkText(40));
    tw::Image* well = MakeImage(twoRoot, "GiftWell", Art::PanelInner, At({0, 0}, {520, 220}));
    well->RaycastTarget = false;
    panel_layout::RaysBehind(&well->GetTransform(), {-90, 0}, 300);
    // Made after the rays and centred on the same point, {-90, 0}, so the diamond is drawn in
    // front of them. Move one and the other has to follow.
    panel->ImgDiamond =
        MakeImage(&well->GetTransform(), "ImgDiamond", Texts::Diamond4Path, At({-90, 0}, {170, 170}));
    panel->ImgDiamond->RaycastTarget = false;
    panel->TextDiamondCount = MakeText(&well->GetTransform(), "TextDiamondCount", "50",
                                       At({110, 0}, {240, 110}), panel_layout::AmountText(84));
    MakeButton(
        twoRoot, "BtnComment", Art::ButtonGreen, At({0, -280}, {420, 150}),
        [panel] { panel->OnClickToComment(); }, "去评价", 52);
    // Switched off only once its children are built, so the window opens on the question.
    two->SetActive(false);

    window.CloseButton->OnClick.AddListener([panel] { panel->OnClickClose(); });
    return panel;
}

}  // namespace game
