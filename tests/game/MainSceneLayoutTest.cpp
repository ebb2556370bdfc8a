// The main scene's layout as the player sees it at the screen shapes phones come in
// (9:16, 9:21, 3:4): the bars reach the window's edges, the show stand stands on the
// lot, the board's rows fill the lot, the level badges and the buy button keep their
// texts on their art, and a panel's backdrop dims the whole screen.

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "engine/render/TextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/QuestsPanel.h"
#include "game/meta/SettingPanel.h"

using namespace game;
using board_test::MainRun;
using board_test::RunOptions;
using board_test::SetBoard;

namespace {

// An element's rect in the root canvas's units: left, bottom, right, top.
struct Box {
    float left, bottom, right, top;
};
Box BoxOf(const tw::GameObject& object, const tw::Transform& canvas) {
    tw::Vector3 corners[4];
    tw::RectTransform::Of(object)->GetWorldCorners(corners);
    const tw::Vector3 low = canvas.InverseTransformPoint(corners[0]);
    const tw::Vector3 high = canvas.InverseTransformPoint(corners[2]);
    return {low.x, low.y, high.x, high.y};
}

// The width a text takes when drawn on the reference canvas (outline included).
float DrawnWidth(tw::TextEngine& engine, const tw::Text& text) {
    const tw::Rect rect = text.Rect().GetRect();
    tw::TextStyle style;
    style.PixelSize = text.FontSize;
    style.Bold = text.Bold;
    style.Wrap = text.Wrap;
    style.BoxWidth = rect.width;
    style.BoxHeight = rect.height;
    style.BestFit = text.BestFit;
    style.MinPixelSize = text.MinFontSize;
    return engine.Layout(text.Content, style).Width + (text.Outline ? 2 * text.OutlineWidth : 0);
}

struct Shape {
    const char* name;
    tw::Vector2Int size;
};
constexpr Shape shapes[] = {{"9:16", {1080, 1920}}, {"9:21", {1080, 2520}}, {"3:4", {1440, 1920}}};

class MainSceneLayoutTest : public testing::Test {
protected:
    std::unique_ptr<MainRun> Start(tw::Vector2Int screen) {
        RunOptions options;
        options.Screen = screen;
        options.Prepare = [] { SetBoard({{0, 9}, {1, 10}, {2, 40}, {3, 1}}); };
        auto run = std::make_unique<MainRun>(folder.Path(), options);
        run->H().RunFor(0.5);
        tw::Canvas::UpdateAllLayouts();
        return run;
    }
    player_test::TempFolder folder;
};

TEST_F(MainSceneLayoutTest, BarsReachTheEdgesTheStandStandsOnTheLotAndTheRowsFillIt) {
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        auto run = Start(shape.size);
        const tw::Transform& canvas = run->H().Require("Canvas").GetTransform();
        const Box screen = BoxOf(run->H().Require("Canvas"), canvas);
        for (const char* bar : {"Canvas/MainPanel/TopBar", "Canvas/MainPanel/Dock"}) {
            const Box box = BoxOf(run->H().Require(bar), canvas);
            EXPECT_LE(box.left, screen.left + 0.5f) << bar;
            EXPECT_GE(box.right, screen.right - 0.5f) << bar;
        }

        // The lot's top edge is row 420 of the 1920 rows of the stretched backdrop.
        const Box backdrop = BoxOf(run->H().Require("Canvas/Background"), canvas);
        const float lotTop = backdrop.top - (backdrop.top - backdrop.bottom) * 420 / 1920;
        const Box stand = BoxOf(run->H().Require("Canvas/MainPanel/ShowStand"), canvas);
        EXPECT_LT(stand.top, lotTop) << "the stand's ring stands on the lot, not across its edge";

        // The rows fill the lot between the stand and the fight bar.
        const Box firstRow = BoxOf(run->Place(0).GetGameObject(), canvas);
        const Box lastRow = BoxOf(run->Place(11).GetGameObject(), canvas);
        const Box fightBar = BoxOf(run->H().Require("Canvas/MainPanel/BtnSpeedUp"), canvas);
        const float room = stand.bottom - fightBar.top;
        const float rows = firstRow.top - lastRow.bottom;
        EXPECT_GE(rows, 0.7f * room) << "rows " << rows << " of " << room;
        EXPECT_LE(firstRow.top, stand.bottom);
        EXPECT_GE(lastRow.bottom, fightBar.top);
        const float above = stand.bottom - firstRow.top;
        const float below = lastRow.bottom - fightBar.top;
        EXPECT_LT(std::max(above, below), 200) << "above " << above << ", below " << below;
    }
}

TEST_F(MainSceneLayoutTest, LevelsAndThePriceStayOnTheirArt) {
    tw::TextEngine engine;
    auto run = Start({1080, 1920});
    for (const int id : {0, 1, 2}) {
        SCOPED_TRACE(run->Piece(id)->Info.Level);
        const tw::Text& level = *run->Piece(id)->TextLevel;
        const tw::Transform* badge = level.GetTransform().Parent();
        const float disc =
            tw::RectTransform::Of(badge->GetGameObject())->Size().x * 36 / 44;  // inside the rim
        EXPECT_LE(DrawnWidth(engine, level), disc * 0.9f);
    }

    // The price sits in the pill of the button's art (x -120 to 120, y -64 to -22 of
    // its 360 x 180 face), right of the art's coin (which ends at x -79).
    tw::Text& price = *run->Panel().TextCreatePrice;
    const tw::RectTransform& face = *tw::RectTransform::Of(run->H().Require("Canvas/MainPanel/BtnCreate"));
    ASSERT_FLOAT_EQ(face.Size().x, 360);
    const tw::Transform& faceTransform = face.GetTransform();
    for (const char* text : {"1K", "467.1K", "999.9aa"}) {
        SCOPED_TRACE(text);
        price.Content = text;
        tw::Vector3 corners[4];
        tw::RectTransform::Of(price.GetGameObject())->GetWorldCorners(corners);
        const tw::Vector3 low = faceTransform.InverseTransformPoint(corners[0]);
        const tw::Vector3 high = faceTransform.InverseTransformPoint(corners[2]);
        const float middle = (low.y + high.y) / 2;
        EXPECT_NEAR(middle, -43, 3) << "centred on the pill's height";
        const float centre = (low.x + high.x) / 2;
        const float width = DrawnWidth(engine, price);
        EXPECT_GE(centre - width / 2, -79) << "clear of the coin";
        EXPECT_LE(centre + width / 2, 120) << "inside the pill";
    }
}

TEST_F(MainSceneLayoutTest, OpenPanelsDimTheWholeScreenTheTopBarIncluded) {
    auto run = Start({1080, 1920});
    const tw::Transform& canvas = run->H().Require("Canvas").GetTransform();
    const Box screen = BoxOf(run->H().Require("Canvas"), canvas);
    UIManager& controller = run->Controller();
    const std::pair<EventName<>, Panel*> panels[] = {
        {Texts::EventShowSettingPanel, controller.SettingPanel.Get()},
        {Texts::EventShowQuestsPanel, controller.QuestsPanel.Get()},
    };
    for (const auto& [open, panel] : panels) {
        SCOPED_TRACE(open.Name);
        Events::Send(open);
        run->H().RunFor(0.3);
        ASSERT_TRUE(panel->IsShown());
        tw::Canvas::UpdateAllLayouts();
        const Box dim = BoxOf(panel->GetGameObject(), canvas);
        EXPECT_LE(dim.left, screen.left + 0.5f);
        EXPECT_GE(dim.right, screen.right - 0.5f);
        EXPECT_GE(dim.top, screen.top - 0.5f) << "the top bar is dimmed too";
        EXPECT_LE(dim.bottom, screen.bottom + 0.5f);
        // Drawn over the main canvas, the top bar's counters among it.
        const tw::Canvas* panelCanvas = tw::FindCanvas(*panel->GetGameObject().GetComponent<tw::Image>());
        const tw::Canvas* hudCanvas =
            tw::FindCanvas(*run->H().Require("Canvas/MainPanel/TopBar").GetComponent<tw::Image>());
        ASSERT_TRUE(panelCanvas && hudCanvas);
        EXPECT_GT(panelCanvas->SortingOrder, hudCanvas->SortingOrder);
        run->H().PressBack();
        EXPECT_FALSE(panel->IsShown());
    }
}

}  // namespace
