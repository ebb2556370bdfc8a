// The car shop's layout: a window with two tabs ("车辆" cars, "升级" upgrades) over one
// recycling list each. A car row is an 880 x 220 card: the car on its slot with its
// shadow at the left (the sale badge on the corner), the level and the three stat bars
// in the middle, and at the right the one way to get it (coins, diamonds, a video, or
// the lock). An upgrade row: the step's icon, its title and bonus, and the buy button,
// the owned mark or the lock.
#include "engine/core/GameObject.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "game/board/OtherShopItem.h"
#include "game/board/PlaneShopPanel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

using namespace ui;

constexpr tw::Vector2 windowSize{980, 1560};
constexpr tw::Vector2 carRowSize{880, 220};
constexpr tw::Vector2 otherRowSize{880, 200};
constexpr tw::Vector2 sideButtonSize{250, 116};

// A button with a currency (or video) mark at its left and a text beside it that the
// panel rewrites (a price).
tw::Text* PriceButton(tw::Transform* parent, std::string name, std::string_view sprite, std::string_view icon,
                      std::function<void()> onClick, tw::Button*& button) {
    button = MakeButton(parent, std::move(name), sprite, At({-24, 0}, sideButtonSize, Right), std::move(onClick));
    tw::Image* mark = MakeImage(&button->GetTransform(), "Icon", icon, At({22, 6}, {64, 64}, Left));
    mark->PreserveAspect = true;
    mark->RaycastTarget = false;
    return MakeText(&button->GetTransform(), "Label", "", Fill(86, 14, 14, 8),
                    {40, Colors::White, tw::TextAnchor::MiddleCenter, true, true});
}

// A grey plate at the button's place: the state shown instead of a button.
tw::GameObject* StatePlate(tw::Transform* parent, std::string name, std::string_view icon, std::string label) {
    tw::Image* plate = MakeImage(parent, std::move(name), Art::ButtonGrey, At({-24, 0}, sideButtonSize, Right));
    plate->RaycastTarget = false;
    MakeImage(&plate->GetTransform(), "Icon", icon, At({24, 4}, {60, 60}, Left))->RaycastTarget = false;
    MakeText(&plate->GetTransform(), "Label", std::move(label), Fill(86, 14, 10, 8),
             {36, Colors::White, tw::TextAnchor::MiddleCenter, true, true});
    return &plate->GetGameObject();
}

tw::Image* StatBar(tw::Transform* group, std::string name, std::string caption, float y,
                   std::string_view fill) {
    MakeText(group, name + "Caption", std::move(caption), At({0, y}, {80, 36}, TopLeft), InkText(28));
    return MakeBar(group, std::move(name), fill, At({84, y}, {250, 30}, TopLeft), 0);
}

tw::GameObject* MakeCarRow(tw::Transform* content) {
    tw::Image* card = MakeImage(content, "PlaneShopItem", Art::Card, At({0, 0}, carRowSize));
    card->RaycastTarget = false;
    tw::Transform* row = &card->GetTransform();
    auto* item = card->GetGameObject().AddComponent<PlaneShopItem>();

    // The car on its slot; its shadow is the car's own outline, flattened onto the floor.
    MakeImage(row, "Slot", Art::Slot, At({20, 0}, {190, 190}, Left))->RaycastTarget = false;
    item->ImgShadow = MakeImage(row, "ImgShadow", {}, At({33, -52}, {170, 170}, Left), {0, 0, 0, 0.28f});
    item->ImgShadow->PreserveAspect = true;
    item->ImgShadow->RaycastTarget = false;
    item->ImgShadow->GetTransform().SetLocalScale({1.05f, 0.22f, 1});
    item->ImgPlane = MakeImage(row, "ImgPlane", {}, At({30, 6}, {176, 176}, Left));
    item->ImgPlane->PreserveAspect = true;
    item->ImgPlane->RaycastTarget = false;

    tw::Image* sale = MakeImage(row, "ImgSale", Art::ButtonRed, At({-8, 10}, {150, 54}, TopLeft));
    sale->RaycastTarget = false;
    sale->GetTransform().SetLocalRotationZ(12);
    item->ImgSale = sale;
    MakeText(&sale->GetTransform(), "Caption", "折扣", At({12, 2}, {64, 40}, Left),
             {26, Colors::White, tw::TextAnchor::MiddleLeft, true, true});
    item->TextOffRatio = MakeText(&sale->GetTransform(), "TextOffRatio", "", At({-10, 2}, {74, 40}, Right),
                                  {28, Colors::Gold, tw::TextAnchor::MiddleRight, true, true});

    item->TextName = MakeText(row, "TextName", "LV.1", At({236, -16}, {240, 60}, TopLeft),
                              {46, Colors::Ink, tw::TextAnchor::MiddleLeft, false, true});
    tw::GameObject* desc = MakeNode(row, "GroupDesc", At({236, -82}, {390, 130}, TopLeft));
    item->GroupDesc = desc;
    item->ImgAttack = StatBar(&desc->GetTransform(), "ImgAttack", "攻击", 0, Art::ProgressFillYellow);
    item->ImgHP = StatBar(&desc->GetTransform(), "ImgHP", "生命", -44, Art::ProgressFillGreen);
    item->ImgCoins = StatBar(&desc->GetTransform(), "ImgCoins", "收益", -88, Art::ProgressFillBlue);

    item->TextPrice = PriceButton(row, "BtnBuy", Art::ButtonGreen, Art::Coin, [item] { item->OnClickBuy(); },
                                  item->BtnBuy);
    item->TextDiamondPrice = PriceButton(row, "BtnDiamondBuy", Art::ButtonPurple, Art::Diamond,
                                         [item] { item->OnClickDiamondBuy(); }, item->BtnDiamondBuy);
    tw::Text* free = PriceButton(row, "BtnVideoBuy", Art::ButtonOrange, Art::Video,
                                 [item] { item->OnClickVideoBuy(); }, item->BtnVideoBuy);
    free->Content = "免费";
    item->ImgLocked = StatePlate(row, "ImgLocked", "UIAssets/Sprites/Common/lock", "未解锁");
    return &card->GetGameObject();
}

tw::GameObject* MakeOtherRow(tw::Transform* content) {
    tw::Image* card = MakeImage(content, "OtherShopItem", Art::Card, At({0, 0}, otherRowSize));
    card->RaycastTarget = false;
    tw::Transform* row = &card->GetTransform();
    auto* item = card->GetGameObject().AddComponent<OtherShopItem>();

    MakeImage(row, "Slot", Art::Slot, At({20, 0}, {176, 176}, Left))->RaycastTarget = false;
    // The icon keeps its own size (160 x 160): the well is made to hold it.
    item->ImgIcon = MakeImage(row, "ImgIcon", {}, At({28, 0}, {160, 160}, Left));
    item->ImgIcon->RaycastTarget = false;
    item->TextTitle = MakeText(row, "TextTitle", "", At({222, -28}, {400, 60}, TopLeft),
                               {42, Colors::Ink, tw::TextAnchor::MiddleLeft, false, true});
    item->TextDesc = MakeText(row, "TextDesc", "", At({222, -100}, {400, 56}, TopLeft),
                              {34, Colors::Ink, tw::TextAnchor::MiddleLeft, false, false});
    item->TextPrice =
        PriceButton(row, "BtnBuy", Art::ButtonGreen, Art::Diamond, [item] { item->OnClickBuy(); }, item->BtnBuy);
    item->ImgOwned = StatePlate(row, "ImgOwned", "UIAssets/Sprites/Common/check", "已拥有");
    item->ImgLocked = StatePlate(row, "ImgLocked", "UIAssets/Sprites/Common/lock", "未解锁");
    return &card->GetGameObject();
}

// A recycling list in an inset well; the well is the page the tabs show and hide.
tw::RecyclingList* MakeListPage(tw::Transform* window, std::string name, tw::Vector2 cell,
                                std::function<tw::GameObject*(tw::Transform*)> create) {
    tw::Image* well = MakeImage(window, std::move(name), Art::PanelInner, Fill(30, 40, 30, 200));
    tw::GameObject* viewport = MakeNode(&well->GetTransform(), "Viewport", Fill(10, 14, 10, 14));
    viewport->AddComponent<tw::RectMask2D>();
    tw::GameObject* content = MakeNode(&viewport->GetTransform(), "Content", {});
    auto* scroll = well->GetGameObject().AddComponent<tw::ScrollRect>();
    scroll->Content = &RectOf(*content);
    scroll->Viewport = &RectOf(*viewport);
    scroll->Movement = tw::ScrollRect::MovementType::Elastic;
    auto* list = well->GetGameObject().AddComponent<tw::RecyclingList>();
    list->CellSize = cell;
    list->Spacing = {0, 14};
    list->Edges = {0, 0, 8, 8};
    list->Create = std::move(create);
    return list;
}

tw::Toggle* MakeTab(tw::Transform* window, std::string name, std::string caption, float x, tw::ToggleGroup* group) {
    tw::Image* back = MakeImage(window, std::move(name), "UIAssets/Sprites/Common/tab_off",
                                At({x, -118}, {300, 100}, Top));
    auto* toggle = back->GetGameObject().AddComponent<tw::Toggle>();
    tw::Image* on = MakeImage(&back->GetTransform(), "On", "UIAssets/Sprites/Common/tab_on", Fill());
    on->RaycastTarget = false;
    toggle->Checkmark = on;
    toggle->SetGroup(group);
    MakeText(&back->GetTransform(), "Label", std::move(caption), Fill(10, 8, 10, 8),
             {44, Colors::White, tw::TextAnchor::MiddleCenter, true, true});
    return toggle;
}

}  // namespace

PlaneShopPanel* BuildPlaneShopPanel(tw::Transform* parent) {
    PanelWindow window = MakePanelWindow(parent, "PlaneShopPanel", windowSize, "车店");
    tw::GameObject& root = *window.Root;
    auto* panel = root.AddComponent<PlaneShopPanel>();
    window.CloseButton->OnClick.AddListener([panel] { panel->OnClickBtnClose(); });

    panel->Tab = window.Window->GetGameObject().AddComponent<tw::ToggleGroup>();
    panel->CarTab = MakeTab(window.Window, "TabCars", "车辆", -160, panel->Tab);
    panel->OtherTab = MakeTab(window.Window, "TabOthers", "升级", 160, panel->Tab);
    panel->CarTab->OnValueChanged.AddListener([panel](bool on) {
        if (on) {
            panel->OnClickCarTab();
        }
    });
    panel->OtherTab->OnValueChanged.AddListener([panel](bool on) {
        if (on) {
            panel->OnClickGuideBtnOther();
        }
    });

    panel->SushiShopGroup = MakeListPage(window.Window, "SushiShopGroup", carRowSize, MakeCarRow);
    panel->OtherShopGroup = MakeListPage(window.Window, "OtherShopGroup", otherRowSize, MakeOtherRow);
    root.SetActive(false);
    return panel;
}

}  // namespace game
