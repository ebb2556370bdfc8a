// The fight level map: fifteen levels on a winding road, three to a row and turning at
// each end, then the button that starts the current level's fight.
#include "game/board/LevelPanel.h"
#include "game/scenes/MainScenePanels.h"
#include "game/scenes/panels/PanelLayout.h"

namespace game {
namespace {

constexpr std::string_view levelArt = "UIAssets/Sprites/LevelPanel/";
constexpr int columns = 3;
constexpr int rows = 5;
constexpr tw::Vector2 itemSize{240, 120};
constexpr float columnStep = 290;
constexpr float rowStep = 200;
// Five rows 200 apart run from 400 down to -400. With half an item added that is 460, inside the
// map's half height of 520; sideways it is 290 + 120 = 410 of 440. A further row or column needs a
// bigger map or smaller steps.
constexpr float firstRowY = 400;
constexpr tw::Color roadColor{1, 1, 1, 0.7f};

// The folder constant ends in a slash, so callers pass the bare sprite name.
tw::SpriteRef LevelSprite(std::string_view name) {
    return ui::LoadSprite(std::string(levelArt) + std::string(name));
}

// Where slot `index` stands: rows run left to right, then right to left, and so on.
tw::Vector2 SlotPosition(int index) {
    // Index 2 is row 0, column 2, at (290, 400). Index 3 is row 1 and counts from the right, 2 - 0
    // = column 2, at (290, 200). The road therefore drops straight down at a row's end instead of
    // crossing the map.
    const int row = index / columns;
    const int column = row % 2 == 0 ? index % columns : columns - 1 - index % columns;
    return {(float(column) - float(columns - 1) / 2) * columnStep, firstRowY - float(row) * rowStep};
}

// The road between two neighbouring slots.
void RoadPiece(tw::Transform* road, int from) {
    const tw::Vector2 a = SlotPosition(from);
    const tw::Vector2 b = SlotPosition(from + 1);
    // Comparing floats exactly works here because slots of one row get their y from the same
    // calculation.
    const bool across = a.y == b.y;
    // A piece is as long as the step, so it runs from centre to centre and the items cover its
    // ends. From slot 2 to 3 it is 18 x 200 at (290, 300).
    const tw::Vector2 size = across ? tw::Vector2{columnStep, 18} : tw::Vector2{18, rowStep};
    ui::MakeImage(road, "Road" + std::to_string(from), ui::Art::White, ui::At((a + b) * 0.5f, size), roadColor)
        ->RaycastTarget = false;
}

// Background and point start without a picture. The item instead carries a passed, a current and
// an unpassed sprite for each of the two.
LevelItem* BuildLevelItem(tw::Transform* parent, int index) {
    using namespace ui;
    tw::Image* background =
        MakeImage(parent, "LevelItem" + std::to_string(index), {}, At(SlotPosition(index), itemSize));
    background->RaycastTarget = false;
    auto* item = background->GetGameObject().AddComponent<LevelItem>();
    item->ImgBG = background;
    tw::Transform* body = &background->GetTransform();
    item->TextLevel = MakeText(body, "TextLevel", "", At({0, 20}, {220, 56}), TextStyle{42, Colors::White});
    item->TextProgress = MakeText(body, "TextProgress", "", At({0, -28}, {220, 44}), TextStyle{32, Colors::White});
    item->ImgPoint = MakeImage(body, "ImgPoint", {}, At({-6, 6}, {60, 60}, TopLeft));
    item->ImgPoint->RaycastTarget = false;
    item->SpritePassBG = LevelSprite("level_bg_pass");
    item->SpriteCurrentBG = LevelSprite("level_bg_current");
    item->SpriteUnpassBG = LevelSprite("level_bg_unpass");
    item->SpritePassPoint = LevelSprite("level_point_pass");
    item->SpriteCurrentPoint = LevelSprite("level_point_current");
    item->SpriteUnpassPoint = LevelSprite("level_point_unpass");
    return item;
}

}  // namespace

LevelPanel* BuildLevelPanel(tw::Transform* parent) {
    using namespace ui;
    PanelWindow window = MakePanelWindow(parent, "LevelPanel", {940, 1400}, "关卡");
    auto* panel = panel_layout::AddHiddenPanel<LevelPanel>(*window.Root);
    tw::Transform* body = window.Window;

    tw::Image* well = MakeImage(body, "Map", Art::PanelInner, At({0, 0}, {880, 1040}));
    well->RaycastTarget = false;
    tw::Transform* map = &well->GetTransform();
    // The road gets its own node, made before the slots, so it lies under the items and stays out
    // of LevelParent's children.
    tw::Transform* road = &MakeNode(map, "Road", Fill())->GetTransform();
    // Fifteen slots have fourteen gaps; the bound keeps the far end of the last piece, from + 1,
    // on a real slot.
    for (int i = 0; i + 1 < columns * rows; ++i) {
        RoadPiece(road, i);
    }
    // Only the items under LevelParent: the panel counts them as its page size.
    tw::Transform* slots = &MakeNode(map, "LevelParent", Fill())->GetTransform();
    for (int i = 0; i < columns * rows; ++i) {
        BuildLevelItem(slots, i);
    }
    panel->LevelParent = slots;

    // The map ends at -520 and this button begins at -535, so a taller map would run into it.
    MakeButton(
        body, "BtnFight", Art::ButtonRed, At({0, -605}, {420, 140}), [panel] { panel->OnClickFight(); },
        "开始挑战", 50);
    window.CloseButton->OnClick.AddListener([panel] { panel->OnClickClose(); });
    return panel;
}

}  // namespace game
