// The diamond shop: the cycle reward at the top (what it pays, the videos counted with
// their bar, the claim button), then the six packs as cards, two to a row.
#include "engine/ui/GridLayoutGroup.h"
#include "game/meta/DiamondShopPanel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

// Lays out the diamond shop: a fixed block for the cycle reward and, below it, an empty grid for
// the packs. The panel receives BuildPackCard as its item template together with the grid's node,
// so the cards are made later and not here. Clicks on a card go to its own DiamondShopItem, while
// the claim and close buttons go to the panel.
constexpr std::string_view cycleDiamondArt = "UIAssets/Sprites/DiamondShopPanel/jewel_icon08";
constexpr std::string_view cycleCoinArt = "UIAssets/Sprites/OfflinePanel/offline_icon01";

DiamondShopItem* BuildPackCard(tw::Transform* parent) {
    using namespace ui;
    tw::Image* card = MakeImage(parent, "DiamondShopItem", Art::Card, At({0, 0}, {400, 300}));
    auto* item = card->GetGameObject().AddComponent<DiamondShopItem>();
    tw::Transform* at = &card->GetTransform();
    item->ImgIcon = MakeImage(at, "ImgIcon", {}, At({-95, 60}, {140, 140}));
    item->ImgIcon->RaycastTarget = false;
    item->TextDiamondCount = MakeText(at, "TextDiamondCount", "", At({85, 75}, {200, 70}), panel_layout::AmountText(50));
    item->TextAlready = MakeText(at, "TextAlready", "", At({85, 20}, {220, 44}), InkText(28));
    item->TextDesc = MakeText(at, "TextDesc", "", At({0, -32}, {370, 44}), InkText(28));
    item->BtnVideo = MakeIconButton(
        at, "BtnVideo", Art::ButtonOrange, At({0, -100}, {300, 84}), Art::Video, "观看", [item] { item->OnClickVideo(); },
        38);
    // Lies exactly on top of BtnVideo and both are left active here, so a card should show just
    // one of them at a time.
    item->BtnGet = MakeButton(
        at, "BtnGet", Art::ButtonGreen, At({0, -100}, {300, 84}), [item] { item->OnClickGet(); }, "领取", 40);
    return item;
}

}  // namespace

DiamondShopPanel* BuildDiamondShopPanel(tw::Transform* parent) {
    using namespace ui;
    PanelWindow window = MakePanelWindow(parent, "DiamondShopPanel", {940, 1600}, "钻石商店");
    auto* panel = panel_layout::AddHiddenPanel<DiamondShopPanel>(*window.Root);
    tw::Transform* body = window.Window;

    // The cycle reward.
    tw::Image* cycle = MakeImage(body, "CycleReward", Art::PanelInner, At({0, 440}, {860, 360}));
    cycle->RaycastTarget = false;
    tw::Transform* at = &cycle->GetTransform();
    MakeImage(at, "ImgDiamond", cycleDiamondArt, At({-320, 90}, {120, 120}))->RaycastTarget = false;
    panel->TextDiamond = MakeText(at, "TextDiamond", "", At({-160, 90}, {190, 70}), panel_layout::AmountText(50));
    MakeImage(at, "ImgCoin", cycleCoinArt, At({40, 90}, {120, 120}))->RaycastTarget = false;
    panel->TextEarningTime = MakeText(at, "TextEarningTime", "", At({240, 90}, {290, 70}),
                                      {40, Colors::Gold, tw::TextAnchor::MiddleCenter, true, true});
    panel->TextDesc = MakeText(at, "TextDesc", "", At({0, 5}, {820, 60}), InkText(30));
    // The bar starts empty and spans x from -390 to 170, which leaves 5 units before the claim
    // button at 175. The count is made after it at the same centre, so it reads on top of the
    // fill.
    panel->ImgProgress = MakeBar(at, "ImgProgress", Art::ProgressFillBlue, At({-110, -90}, {560, 50}), 0);
    panel->TextTimes = MakeText(at, "TextTimes", "", At({-110, -90}, {200, 50}), TextStyle{32});
    panel->BtnGet = MakeButton(
        at, "BtnGet", Art::ButtonGreen, At({290, -90}, {230, 100}), [panel] { panel->OnClickGetCycleReward(); },
        "领取", 42);

    // The packs.
    tw::GameObject* content = MakeNode(body, "Content", At({0, -270}, {820, 960}));
    auto* grid = content->AddComponent<tw::GridLayoutGroup>();
    // The cells fill the 820 x 960 node exactly: 2 x 400 + 20 = 820 across and 3 x 300 + 2 x 30 =
    // 960 down. There is no scrolling, so a seventh pack would start a fourth row below the node.
    grid->CellSize = {400, 300};
    grid->Spacing = {20, 30};
    grid->Constraint = tw::GridLayoutGroup::ConstraintMode::FixedColumnCount;
    grid->ConstraintCount = 2;
    panel->Content = &content->GetTransform();
    panel->ItemTemplate = BuildPackCard;

    window.CloseButton->OnClick.AddListener([panel] { panel->OnClickBtnClose(); });
    return panel;
}

}  // namespace game
