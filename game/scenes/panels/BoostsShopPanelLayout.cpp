// The boosts shop's layout: a window with one 880 x 330 card per boost, stacked: its name
// on a ribbon at the top, its picture in a well at the left, the coins it pays now in big
// gold beside the coin, its line of description, and the diamond price on the buy button.
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "game/board/BoostsShopPanel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

using namespace ui;

constexpr tw::Vector2 rowSize{880, 330};

BoostsShopItem* MakeBoostRow(tw::Transform* content) {
    tw::Image* card = MakeImage(content, "BoostsShopItem", Art::Card, At({0, 0}, rowSize));
    card->RaycastTarget = false;
    tw::Transform* row = &card->GetTransform();
    auto* item = card->GetGameObject().AddComponent<BoostsShopItem>();

    tw::Image* band = MakeImage(row, "Band", Art::ButtonBlue, At({0, -14}, {500, 76}, Top));
    band->RaycastTarget = false;
    item->TextDesc1 = MakeText(&band->GetTransform(), "TextDesc1", "", Fill(20, 10, 20, 6),
                               {42, Colors::White, tw::TextAnchor::MiddleCenter, true, true});

    MakeImage(row, "Slot", Art::Slot, At({30, -36}, {220, 220}, Left))->RaycastTarget = false;
    // The picture keeps its own size (200 x 200).
    item->ImgIcon = MakeImage(row, "ImgIcon", {}, At({40, -36}, {200, 200}, Left));
    item->ImgIcon->RaycastTarget = false;

    MakeImage(row, "Coin", Art::Coin, At({280, -10}, {76, 76}, Left))->RaycastTarget = false;
    item->TextCoinCount = MakeText(row, "TextCoinCount", "0", At({366, -10}, {300, 80}, Left),
                                   {60, Colors::Gold, tw::TextAnchor::MiddleLeft, true, true});
    item->TextDesc2 = MakeText(row, "TextDesc2", "", At({280, -96}, {360, 56}, Left),
                               {34, Colors::Ink, tw::TextAnchor::MiddleLeft, false, false});

    item->BtnBuy = MakeButton(row, "BtnBuy", Art::ButtonPurple, At({-26, -36}, {220, 120}, Right),
                              [item] { item->OnClickBuy(); });
    tw::Image* mark = MakeImage(&item->BtnBuy->GetTransform(), "Icon", Art::Diamond, At({20, 6}, {64, 64}, Left));
    mark->PreserveAspect = true;
    mark->RaycastTarget = false;
    item->TextPrice = MakeText(&item->BtnBuy->GetTransform(), "Label", "", Fill(84, 14, 12, 8),
                               {44, Colors::White, tw::TextAnchor::MiddleCenter, true, true});
    return item;
}

}  // namespace

BoostsShopPanel* BuildBoostsShopPanel(tw::Transform* parent) {
    PanelWindow window = MakePanelWindow(parent, "BoostsShopPanel", {980, 1290}, "立即收益");
    auto* panel = window.Root->AddComponent<BoostsShopPanel>();
    window.CloseButton->OnClick.AddListener([panel] { panel->OnClickBtnClose(); });

    tw::Image* well = MakeImage(window.Window, "Content", Art::PanelInner, Fill(30, 40, 30, 150));
    well->RaycastTarget = false;
    auto* column = well->GetGameObject().AddComponent<tw::VerticalLayoutGroup>();
    column->Spacing = 22;
    column->Padding = {0, 0, 22, 22};
    column->ChildAlignment = tw::TextAnchor::UpperCenter;
    panel->Content = &well->GetTransform();
    panel->ItemTemplate = MakeBoostRow;
    window.Root->SetActive(false);
    return panel;
}

}  // namespace game
