// The free upgrade offer: the car chosen in the shop, an arrow, and the car two levels
// higher; a video grants the higher car, the other button (or the close button) buys
// the chosen one. Once granted, the offer goes and the higher car moves to the middle.
#include "game/board/FreeUpPanel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

// The parts of a car picture that a caller may still need after building it. MakeCarSlot fills it
// for both the chosen and the offered car, so the two look alike apart from what the caller
// changes afterwards.
struct CarSlot {
    tw::GameObject* Root = nullptr;
    tw::Image* Icon = nullptr;
    tw::Text* Level = nullptr;
};

// The frame is centred 25 above the middle, so its top meets the top of the 330 high node (25 +
// 140 = 165) and the level text gets the strip below it.
CarSlot MakeCarSlot(tw::Transform* parent, const std::string& name, tw::Vector2 position) {
    using namespace ui;
    CarSlot slot;
    slot.Root = MakeNode(parent, name, At(position, {280, 330}));
    tw::Transform* root = &slot.Root->GetTransform();
    MakeImage(root, "Slot", Art::Slot, At({0, 25}, {280, 280}))->RaycastTarget = false;
    slot.Icon = MakeImage(root, "Icon", {}, At({0, 25}, {240, 240}));
    slot.Icon->PreserveAspect = true;
    slot.Icon->RaycastTarget = false;
    slot.Level = MakeText(root, "Level", "LV.1", At({0, -140}, {260, 60}),
                          {44, Colors::White, tw::TextAnchor::MiddleCenter, true, true});
    return slot;
}

}  // namespace

FreeUpPanel* BuildFreeUpPanel(tw::Transform* parent) {
    using namespace ui;
    PanelWindow window = MakePanelWindow(parent, "FreeUpPanel", {900, 1000}, "免费升级");
    auto* panel = panel_layout::AddHiddenPanel<FreeUpPanel>(*window.Root);
    tw::Transform* body = window.Window;

    // TargetP1 has the same position as GroupTarget below, so change both together. Both markers
    // hang on the window body and not on the offer, so hiding the offer leaves them active.
    panel->TargetP1 = &MakeNode(body, "TargetP1", At({220, 90}, {10, 10}))->GetTransform();
    panel->TargetP2 = &MakeNode(body, "TargetP2", At({0, 60}, {10, 10}))->GetTransform();

    // Caption, chosen car, arrow, note and both buttons are children of this node, so switching it
    // off removes them in one go. The higher car is its sibling and stays.
    tw::GameObject* offer = MakeNode(body, "GroupBottom", Fill());
    panel->GroupBottom = offer;
    tw::Transform* offerRoot = &offer->GetTransform();
    MakeText(offerRoot, "Caption", "看个视频,车辆直接升两级!", At({0, 310}, {780, 70}), InkText(42));
    CarSlot current = MakeCarSlot(offerRoot, "Current", {-220, 90});
    panel->ImgCurrentIcon = current.Icon;
    panel->TextCurrentLevel = current.Level;
    MakeImage(offerRoot, "Arrow", Art::ArrowRight, At({0, 115}, {110, 110}))->RaycastTarget = false;
    MakeText(offerRoot, "Note", "价格不变,等级+2", At({0, -150}, {700, 60}), InkText(40));
    // The lambda copies the panel pointer, because the local variable is gone by the time the
    // button is pressed.
    MakeButton(
        offerRoot, "BtnBuy", Art::ButtonGrey, At({-200, -330}, {330, 140}),
        [panel] { panel->OnClickColse(); }, "直接购买", 44);
    MakeIconButton(
        offerRoot, "BtnGet", Art::ButtonGreen, At({185, -330}, {390, 150}), Art::Video, "免费升级",
        [panel] { panel->OnClickGet(); }, 46);

    tw::GameObject* target = MakeNode(body, "GroupTarget", At({220, 90}, {280, 330}));
    panel->GroupTarget = &target->GetTransform();
    // Made before the slot so that the car is drawn over the rays. The offset {0, 25} repeats the
    // icon's centre inside MakeCarSlot; if one moves, the rays are no longer centred on the car.
    panel_layout::RaysBehind(panel->GroupTarget, {0, 25}, 400);
    CarSlot offered = MakeCarSlot(panel->GroupTarget, "Target", {0, 0});
    panel->ImgTargetIcon = offered.Icon;
    panel->TextTargetLevel = offered.Level;
    offered.Level->Color = Colors::Gold;

    window.CloseButton->OnClick.AddListener([panel] { panel->OnClickColse(); });
    return panel;
}

}  // namespace game
