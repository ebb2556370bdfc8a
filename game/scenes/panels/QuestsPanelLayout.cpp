// The quests panel's layout: a window with a scrolling list, one row per open quest.
// Rows are 900 x 180 quest cards (the reward in the icon well at the left, the
// description and progress in the middle, the claim button or the lock at the right),
// with the group header above the first row of a group.
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/QuestsItem.h"
#include "game/meta/QuestsPanel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/UiKit.h"

namespace game {
namespace {

constexpr float rowWidth = 900;
constexpr float cardHeight = 180;
constexpr float headerHeight = 76;
constexpr float blankHeight = 36;

// In a stacked column the group sets the height of its children, so the height given in a node's
// placement does not hold. A row part that must keep a fixed height states it here as its
// preferred height, and the group reads it from there.
tw::LayoutElement* PreferHeight(tw::GameObject& object, float height) {
    auto* element = object.AddComponent<tw::LayoutElement>();
    element->PreferredHeight = height;
    return element;
}

// A column that sizes itself to its children (the rows and the list).
void StackChildren(tw::GameObject& object, float spacing) {
    // The group takes the children's preferred heights, adds the spacing between neighbours and
    // stretches the children to the column's width. Since it drives both sizes, a child without a
    // preferred height of its own can shrink to nothing; hence the PreferHeight calls on the
    // header, the card and the blank row.
    auto* group = object.AddComponent<tw::VerticalLayoutGroup>();
    group->Spacing = spacing;
    group->ChildControlWidth = true;
    group->ChildControlHeight = true;
    group->ChildForceExpandWidth = true;
}

// Returns the whole header strip, which the item keeps as ImgTitle, and stores the text inside the
// tab in TextTitle. The header is a child of its own in the row's column, so a row is 76 + 180 =
// 256 high with it and 180 without it.
tw::GameObject* MakeHeader(tw::Transform* row, QuestsItem& item) {
    tw::GameObject* header =
        ui::MakeNode(row, "ImgTitle", ui::At({0, 0}, {rowWidth, headerHeight}, ui::TopLeft));
    PreferHeight(*header, headerHeight);
    tw::Image* tab = ui::MakeImage(&header->GetTransform(), "Tab", "UIAssets/Sprites/Common/tab_on",
                                   ui::At({10, 0}, {300, 70}, ui::Left));
    tab->RaycastTarget = false;
    item.TextTitle = ui::MakeText(&tab->GetTransform(), "TextTitle", "", ui::Fill(10, 6, 10, 6),
                                  {40, ui::Colors::White, tw::TextAnchor::MiddleCenter, true, true});
    return header;
}

// Fills the item's picture, text, bar, button and lock fields. The item has to exist before the
// call, because the widgets are written straight into it and the claim button refers back to it.
void MakeCard(tw::Transform* row, QuestsItem& item) {
    tw::Image* card = ui::MakeImage(row, "Card", "UIAssets/Sprites/Common/quest_item_bg",
                                    ui::At({0, 0}, {rowWidth, cardHeight}, ui::TopLeft));
    PreferHeight(card->GetGameObject(), cardHeight);
    tw::Transform* body = &card->GetTransform();

    // The reward sits in the icon well.
    item.ImgIocn = ui::MakeImage(body, "ImgIocn", ui::Art::Diamond, ui::At({37, 20}, {96, 96}, ui::Left));
    item.ImgIocn->PreserveAspect = true;
    item.ImgIocn->RaycastTarget = false;
    item.TextRewardCount =
        ui::MakeText(body, "TextRewardCount", "", ui::At({5, 22}, {160, 44}, ui::BottomLeft),
                     {32, ui::Colors::White, tw::TextAnchor::MiddleCenter, true, true});

    item.TextDesc = ui::MakeText(body, "TextDesc", "", ui::At({196, -28}, {440, 56}, ui::TopLeft),
                                 {40, ui::Colors::Ink, tw::TextAnchor::MiddleLeft, false, true});
    item.ImgProgress = ui::MakeBar(body, "Progress", ui::Art::ProgressFillGreen,
                                   ui::At({196, 34}, {420, 48}, ui::BottomLeft), 0);
    // MakeBar returns the fill, so the text goes on the fill's parent, the frame. There it is
    // centred on the whole bar, whatever the fill shows.
    item.TextProgress =
        ui::MakeText(item.ImgProgress->GetTransform().Parent(), "TextProgress", "", ui::Fill(),
                     {30, ui::Colors::White, tw::TextAnchor::MiddleCenter, true, true});

    // The lambda holds the item by reference. The item is a component of the row this button sits
    // in, so the two belong to the same object tree.
    item.BtnGet = ui::MakeButton(
        body, "BtnGet", ui::Art::ButtonGreen, ui::At({-30, 0}, {200, 104}, ui::Right),
        [&item] { item.OnClickGet(); }, "领取", 42);
    // The lock has the same anchor, offset and size as BtnGet and is made after it, so it covers
    // the button when both are active. The item keeps its object, not its image, so that the label
    // is switched along with it.
    tw::Image* lock =
        ui::MakeImage(body, "GroupLock", ui::Art::ButtonGrey, ui::At({-30, 0}, {200, 104}, ui::Right));
    lock->RaycastTarget = false;
    ui::MakeText(&lock->GetTransform(), "Label", "进行中", ui::Fill(12, 12, 12, 12),
                 {38, ui::Colors::White, tw::TextAnchor::MiddleCenter, true, true});
    item.GroupLock = &lock->GetGameObject();
}

// The panel calls this through ItemTemplate to make a row under the given parent. The component is
// added before the header and the card because both write into its fields, and the header is made
// first because the column stacks its children in the order they were made.
QuestsItem* MakeQuestsItem(tw::Transform* parent) {
    tw::GameObject* row = ui::MakeNode(parent, "QuestsItem", ui::At({0, 0}, {rowWidth, cardHeight}, ui::Top));
    StackChildren(*row, 0);
    auto* item = row->AddComponent<QuestsItem>();
    item->ImgTitle = MakeHeader(&row->GetTransform(), *item);
    MakeCard(&row->GetTransform(), *item);
    item->CoinSprite = ui::LoadSprite(ui::Art::Coin);
    item->DiamondSprite = ui::LoadSprite(ui::Art::Diamond);
    return item;
}

// The separator the panel makes through ItemBlank: a strip 36 high with a faint line, 900 - 120 =
// 780 wide and 4 high.
tw::GameObject* MakeBlankRow(tw::Transform* parent) {
    tw::GameObject* blank =
        ui::MakeNode(parent, "ItemBlank", ui::At({0, 0}, {rowWidth, blankHeight}, ui::Top));
    PreferHeight(*blank, blankHeight);
    tw::Image* line = ui::MakeImage(&blank->GetTransform(), "Line", ui::Art::White,
                                    ui::At({0, 0}, {rowWidth - 120, 4}), {0.55f, 0.42f, 0.30f, 0.35f});
    line->RaycastTarget = false;
    return blank;
}

}  // namespace

QuestsPanel* BuildQuestsPanel(tw::Transform* parent) {
    ui::PanelWindow window = ui::MakePanelWindow(parent, "QuestsPanel", {980, 1460}, "任务");
    auto* panel = window.Root->AddComponent<QuestsPanel>();
    window.CloseButton->OnClick.AddListener([panel] { panel->OnClickClose(); });
    panel->CloseButton = window.CloseButton;

    // The list is three nested objects: the well carries the art and the ScrollRect, the viewport
    // inside it clips the rows, and the content holds them and is what moves.
    tw::Image* well = ui::MakeImage(window.Window, "List", ui::Art::PanelInner, ui::Fill(30, 40, 30, 150));
    tw::GameObject* viewport = ui::MakeNode(&well->GetTransform(), "Viewport", ui::Fill(10, 14, 10, 14));
    viewport->AddComponent<tw::RectMask2D>();
    tw::GameObject* content = ui::MakeNode(&viewport->GetTransform(), "Content", {});
    // The content is anchored along the viewport's top edge with its pivot at the top, so it grows
    // downwards as rows are added and the first row stays in place. Its height starts at 0 and
    // comes from the fitter below: three rows, one of them with a header, give 256 + 180 + 180 + 2
    // x 14 = 644.
    ui::RectOf(*content).Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {0, 0});
    StackChildren(*content, 14);
    content->AddComponent<tw::ContentSizeFitter>()->VerticalFit =
        tw::ContentSizeFitter::FitMode::PreferredSize;

    auto* scroll = well->GetGameObject().AddComponent<tw::ScrollRect>();
    scroll->Content = &ui::RectOf(*content);
    scroll->Viewport = &ui::RectOf(*viewport);
    scroll->Movement = tw::ScrollRect::MovementType::Elastic;

    panel->Content = &content->GetTransform();
    // Both templates are functions, stored here without being called, so the list is still empty
    // when the panel is returned.
    panel->ItemTemplate = MakeQuestsItem;
    panel->ItemBlank = MakeBlankRow;
    window.Root->SetActive(false);
    return panel;
}

}  // namespace game
