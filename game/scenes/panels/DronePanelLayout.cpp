// The drone hangar: the shown drone with its level and weapon, its stats and upgrade
// button (or what unlocks it), and the row of every drone at the bottom.
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/DronePanel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

// Lays out the drone hangar and gives DronePanel the nodes it fills in. The middle of the window
// holds two groups on the same rectangle, one for an owned drone and one for a locked drone, and
// the locked one starts inactive. The row at the bottom begins empty: the panel gets
// BuildDroneItem as its template and the scroll content as the parent for the cards. Each card
// carries its state marks as separate objects that can be switched on and off.
constexpr std::string_view lockArt = "UIAssets/Sprites/Common/lock";
constexpr std::string_view checkArt = "UIAssets/Sprites/Common/check";
constexpr tw::Vector2 itemSize{196, 250};

DroneItem* BuildDroneItem(tw::Transform* parent) {
    using namespace ui;
    // The whole card is the button. No click handler is attached here, so whoever makes the card
    // has to connect it.
    tw::Button* card = MakeButton(parent, "DroneItem", Art::Card, At({0, 0}, itemSize));
    // Gives the layout group and the fitter a size to add up for each card; the row's scroll width
    // depends on it.
    auto* size = card->GetGameObject().AddComponent<tw::LayoutElement>();
    size->PreferredWidth = itemSize.x;
    size->PreferredHeight = itemSize.y;
    auto* item = card->GetGameObject().AddComponent<DroneItem>();
    tw::Transform* at = &card->GetTransform();
    item->ImgBG = MakeImage(at, "ImgBG", Art::Slot, Fill(10, 10, 10, 10));
    item->ImgBG->RaycastTarget = false;
    // Covers ImgBG exactly with a darker tint of the same art, so showing it is enough to make the
    // card look locked. The icon and the lock come later and stay visible above it.
    item->ImgLockedBG = MakeImage(at, "ImgLockedBG", Art::Slot, Fill(10, 10, 10, 10), {0.55f, 0.55f, 0.6f, 1});
    item->ImgLockedBG->RaycastTarget = false;
    item->ImgIcon = MakeImage(at, "ImgIcon", {}, At({0, 10}, {160, 160}));
    item->ImgIcon->RaycastTarget = false;
    tw::Image* lock = MakeImage(at, "ImgLockIcon", lockArt, At({0, 10}, {80, 80}));
    lock->RaycastTarget = false;
    item->ImgLockIcon = &lock->GetGameObject();
    // The shown drone's card: a gold frame round its background.
    tw::Image* selected = MakeImage(at, "ImgSelected", Art::White, Fill(3, 3, 3, 3), Colors::Gold);
    selected->RaycastTarget = false;
    // Moved behind the other children because it is a solid gold sheet, not a hollow frame. Inset
    // by 3 against the background's 10, it shows as a rim 7 wide; left in its creation order it
    // would hide the background and the icon.
    selected->GetTransform().SetSiblingIndex(0);
    item->ImgSelected = &selected->GetGameObject();
    tw::Image* used = MakeImage(at, "ImgUsed", checkArt, At({-8, 8}, {60, 60}, TopRight));
    used->RaycastTarget = false;
    item->ImgUsed = &used->GetGameObject();
    tw::Image* fresh = MakeImage(at, "ImgNewWeapon", Art::Badge, At({8, 8}, {44, 44}, TopLeft));
    fresh->RaycastTarget = false;
    item->ImgNewWeapon = &fresh->GetGameObject();
    return item;
}

// A stat of the shown drone: caption, value and what the next level adds.
void StatRow(tw::Transform* parent, std::string name, std::string caption, float y, tw::Text*& value,
             tw::Text*& added) {
    using namespace ui;
    tw::Transform* row = &MakeNode(parent, std::move(name), At({0, y}, {760, 70}))->GetTransform();
    MakeText(row, "Caption", std::move(caption), At({-250, 0}, {220, 64}), InkText(40));
    // The two texts are handed back through the reference parameters, so the caller's panel fields
    // are set as soon as the row is built.
    value = MakeText(row, "Value", "", At({20, 0}, {260, 64}), panel_layout::AmountText(44));
    added = MakeText(row, "Additional", "", At({260, 0}, {220, 64}),
                     {40, Colors::Green, tw::TextAnchor::MiddleCenter, true, true});
}

}  // namespace

DronePanel* BuildDronePanel(tw::Transform* parent) {
    using namespace ui;
    PanelWindow window = MakePanelWindow(parent, "DronePanel", {960, 1560}, "无人机");
    auto* panel = panel_layout::AddHiddenPanel<DronePanel>(*window.Root);
    tw::Transform* body = window.Window;

    // The shown drone.
    panel_layout::RaysBehind(body, {0, 470}, 440);
    // Made after the rays at the same centre, so the drone is drawn in front of them.
    panel->ImgShowDrone = MakeImage(body, "ImgShowDrone", {}, At({0, 470}, {300, 300}));
    panel->ImgShowDrone->RaycastTarget = false;
    panel->TextLV = MakeText(body, "TextLV", "", At({0, 285}, {400, 70}), TextStyle{48, Colors::White});
    panel->TextDesc = MakeText(body, "TextDesc", "", At({0, 205}, {840, 90}), InkText(36));

    // An owned drone: stats and the upgrade button, or the top level.
    tw::GameObject* upgrade = MakeNode(body, "GroupUpgrade", At({0, -20}, {860, 360}));
    // Shares its place and size with GroupUnlock below, so one of the two has to be inactive at
    // any time.
    panel->GroupUpgrade = upgrade;
    tw::Transform* up = &upgrade->GetTransform();
    MakeImage(up, "Well", Art::PanelInner, At({0, 95}, {820, 190}))->RaycastTarget = false;
    // The well spans y from 0 to 190. Rows 70 high at 140 and 50 cover 105 to 175 and 15 to 85,
    // which leaves an even 15 at the top and bottom.
    StatRow(up, "Strength", "耐久", 140, panel->TextStrength, panel->TextStrengthAdditional);
    StatRow(up, "Fire", "火力", 50, panel->TextFire, panel->TextFireAdditional);
    panel->GroupUpgradeMoney = MakeButton(
        up, "GroupUpgradeMoney", Art::ButtonGreen, At({0, -105}, {480, 150}), [panel] { panel->OnClickUpgrade(); });
    tw::Transform* price = &panel->GroupUpgradeMoney->GetTransform();
    MakeText(price, "Label", "升级", At({0, 30}, {300, 60}), TextStyle{44});
    panel->ImgUpgradeMoney = MakeImage(price, "ImgUpgradeMoney", {}, At({-90, -28}, {56, 56}));
    panel->ImgUpgradeMoney->RaycastTarget = false;
    panel->TextUpgradeMoney = MakeText(price, "TextUpgradeMoney", "", At({30, -28}, {220, 56}), TextStyle{40});
    // Takes the exact place of the upgrade button for a drone at the top level. Both are left
    // active here, so showing one means hiding the other.
    tw::GameObject* max = MakeNode(up, "GroupMax", At({0, -105}, {480, 150}));
    MakeText(&max->GetTransform(), "Text", "已满级", Fill(), panel_layout::AmountText(56));
    panel->GroupMax = max;

    // A locked drone: what unlocks it.
    tw::GameObject* unlock = MakeNode(body, "GroupUnlock", At({0, -20}, {860, 360}));
    panel->GroupUnlock = unlock;
    tw::Transform* un = &unlock->GetTransform();
    MakeImage(un, "Well", Art::PanelInner, At({0, 40}, {820, 240}))->RaycastTarget = false;
    panel->TextUnlockLevel = MakeText(un, "TextUnlockLevel", "", At({0, 90}, {780, 70}), InkText(42));
    panel->ImgUnlockMoney = MakeImage(un, "ImgUnlockMoney", {}, At({-110, 0}, {64, 64}));
    panel->ImgUnlockMoney->RaycastTarget = false;
    panel->TextUnlockMoney = MakeText(un, "TextUnlockMoney", "", At({40, 0}, {260, 64}), TextStyle{44});
    // Matches the state in which GroupUpgrade is left on, so the two groups never start out
    // overlapping.
    unlock->SetActive(false);

    // The row of drones.
    tw::Image* well = MakeImage(body, "DroneSR", Art::PanelInner, At({0, -510}, {880, 300}));
    tw::GameObject* viewport = MakeNode(&well->GetTransform(), "Viewport", Fill(12, 12, 12, 12));
    viewport->AddComponent<tw::RectMask2D>();
    tw::GameObject* content = MakeNode(&viewport->GetTransform(), "DroneContent", {});
    // Held at the left edge with zero width and the viewport's full height, so it grows to the
    // right and the first card stays at the start.
    RectOf(*content).Place({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto* row = content->AddComponent<tw::HorizontalLayoutGroup>();
    row->Spacing = 16;
    row->Padding.Left = 10;
    row->Padding.Right = 10;
    row->ChildAlignment = tw::TextAnchor::MiddleLeft;
    // Five cards need 5 x 196 + 4 x 16 + 20 of padding = 1064, more than the viewport's 880 - 24 =
    // 856, so the row scrolls. Without the fitter the content would keep its zero width and the
    // scroll range would not follow the cards.
    content->AddComponent<tw::ContentSizeFitter>()->HorizontalFit = tw::ContentSizeFitter::FitMode::PreferredSize;
    // Sits on the well itself, whose raycast target is left on, unlike the other wells here. That
    // lets a drag begin in the gaps between the cards.
    auto* scroll = well->GetGameObject().AddComponent<tw::ScrollRect>();
    scroll->Content = &RectOf(*content);
    scroll->Viewport = &RectOf(*viewport);
    scroll->Horizontal = true;
    scroll->Vertical = false;
    // Lets the row be pulled a little past either end and spring back.
    scroll->Movement = tw::ScrollRect::MovementType::Elastic;
    panel->DroneSR = scroll;
    panel->DroneContent = &content->GetTransform();
    panel->ItemTemplate = BuildDroneItem;

    window.CloseButton->OnClick.AddListener([panel] { panel->OnClickClose(); });
    return panel;
}

}  // namespace game
