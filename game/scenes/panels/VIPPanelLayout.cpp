// The VIP panel: the top level's privileges at the top, the current and the next level
// with the videos still missing, the two levels' privileges side by side, and the video
// or claim button.
#include "game/meta/VIPPanel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

constexpr std::string_view crownIcon = "UIAssets/Sprites/Common/vip_crown";
constexpr std::string_view badgeIcon = "UIAssets/Sprites/Common/vip_badge";

// One privilege row of a column: caption left, value right. Returns the row's object.
tw::GameObject* PrivilegeRow(tw::Transform* column, std::string name, std::string caption, float y,
                             tw::Text*& value) {
    using namespace ui;
    // A row is 80 high and callers place rows 85 apart, which leaves a gap of 5.
    tw::GameObject* row = MakeNode(column, std::move(name), At({0, y}, {380, 80}));
    tw::Transform* at = &row->GetTransform();
    MakeText(at, "Caption", std::move(caption), At({-80, 0}, {220, 70}), InkText(34));
    // The value text goes out through the reference parameter while the row's object is the return
    // value, so one call fills both fields of a privilege.
    value = MakeText(at, "Value", "", At({105, 0}, {170, 70}),
                     {38, Colors::Gold, tw::TextAnchor::MiddleCenter, true, true});
    return row;
}

// Writes into the column it is given, which is a member of the panel, so the panel can update the
// texts later. The card is 400 wide; at x = -210 and 210 the two cards leave a gap of 20 between
// them.
void BuildColumn(tw::Transform* body, std::string name, std::string heading, float x, VIPColumn& column) {
    using namespace ui;
    tw::Image* card = MakeImage(body, std::move(name), Art::Card, At({x, -225}, {400, 440}));
    card->RaycastTarget = false;
    tw::Transform* at = &card->GetTransform();
    MakeText(at, "Heading", std::move(heading), At({0, 175}, {360, 60}), InkText(38));
    // The item keeps the row's object besides its value text, so a privilege can be switched off
    // together with its caption. The last row is centred at -170 and ends at -210, within the
    // card's lower edge at -220, so a fifth row needs a taller card.
    column.GroupOfflineEarning = PrivilegeRow(at, "GroupOfflineEarning", "离线收益", 85, column.TextOfflineEarning);
    column.GroupSpeed = PrivilegeRow(at, "GroupSpeed", "速度", 0, column.TextSpeed);
    column.ItemDiamond = PrivilegeRow(at, "ItemDiamond", "钻石", -85, column.TextDiamond);
    column.ItemVacancy = PrivilegeRow(at, "ItemVacancy", "VIP车位", -170, column.TextVacancy);
}

}  // namespace

VIPPanel* BuildVIPPanel(tw::Transform* parent) {
    using namespace ui;
    PanelWindow window = MakePanelWindow(parent, "VIPPanel", {940, 1400}, "VIP特权");
    auto* panel = panel_layout::AddHiddenPanel<VIPPanel>(*window.Root);
    tw::Transform* body = window.Window;

    // What the top level brings, in a two-by-two well.
    tw::Image* top = MakeImage(body, "TopPrivileges", Art::PanelInner, At({0, 470}, {840, 250}));
    top->RaycastTarget = false;
    tw::Transform* topAt = &top->GetTransform();
    MakeImage(topAt, "Crown", crownIcon, At({-330, 30}, {130, 130}))->RaycastTarget = false;
    MakeText(topAt, "Caption", "最高尊享", At({-330, -70}, {170, 50}), InkText(32));
    // The four texts share this style and form the grid: columns at x = -20 and 260, lines at y =
    // 50 and -50, to the right of the crown.
    const TextStyle privilege{36, Colors::Ink, tw::TextAnchor::MiddleLeft, false, true};
    panel->TextMaxSpeed = MakeText(topAt, "TextMaxSpeed", "", At({-20, 50}, {280, 60}), privilege);
    panel->TextMaxOfflineEarning =
        MakeText(topAt, "TextMaxOfflineEarning", "", At({260, 50}, {300, 60}), privilege);
    panel->TextMaxDiamond = MakeText(topAt, "TextMaxDiamond", "", At({-20, -50}, {280, 60}), privilege);
    panel->TextMaxVacancy = MakeText(topAt, "TextMaxVacancy", "", At({260, -50}, {300, 60}), privilege);

    // The current level, the next one, and the videos between them.
    MakeImage(body, "BadgeCurrent", badgeIcon, At({-300, 285}, {110, 110}))->RaycastTarget = false;
    // "VIP0" and "VIP1" are starting texts; the panel keeps both fields to show the real levels.
    panel->TextCurrentVIPLevel =
        MakeText(body, "TextCurrentVIPLevel", "VIP0", At({-300, 195}, {240, 64}), panel_layout::AmountText(48));
    MakeImage(body, "Arrow", Art::ArrowRight, At({0, 250}, {90, 70}))->RaycastTarget = false;
    MakeImage(body, "BadgeNext", badgeIcon, At({300, 285}, {110, 110}))->RaycastTarget = false;
    panel->TextNextVipLevel =
        MakeText(body, "TextNextVipLevel", "VIP1", At({300, 195}, {240, 64}), panel_layout::AmountText(48));
    panel->ImgRemainProgress = MakeBar(body, "ImgRemainProgress", Art::ProgressFillYellow, At({0, 115}, {760, 50}), 0);
    // Placed at the same point as the bar and made after it, so the count is drawn on top of the
    // fill.
    panel->TextRemainTimes = MakeText(body, "TextRemainTimes", "", At({0, 115}, {200, 50}), TextStyle{32});
    panel->TextRemainDesc = MakeText(body, "TextRemainDesc", "", At({0, 55}, {760, 56}), InkText(36));

    // The cards reach from -5 down to -445, between the description line, which ends at 27, and
    // the buttons, which begin at -490. A change of height in one of the three has to leave room
    // for the others.
    BuildColumn(body, "LeftColumn", "当前特权", -210, panel->Left);
    BuildColumn(body, "RightColumn", "下级特权", 210, panel->Right);

    // The video button and the claim button have the same place and size. Both are built active,
    // with the claim button on top, so the panel has to choose which one shows; it keeps a pointer
    // to each for that.
    panel->BtnVideo = MakeIconButton(
        body, "BtnVideo", Art::ButtonOrange, At({0, -565}, {460, 150}), Art::Video, "观看视频",
        [panel] { panel->OnClickVideo(); }, 48);
    panel->BtnGetReward = MakeButton(
        body, "BtnGetReward", Art::ButtonGreen, At({0, -565}, {460, 150}), [panel] { panel->OnClickGetReward(); },
        "领取奖励", 50);
    window.CloseButton->OnClick.AddListener([panel] { panel->OnClickClose(); });
    return panel;
}

}  // namespace game
