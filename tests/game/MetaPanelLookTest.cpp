// The meta panels and the fight level map open in the main scene at the three screen
// shapes players have (9:16, 9:21, 3:4): each window lies whole on the screen. With TIDEWELL_PANEL_SHOTS=<folder>
// each frame is kept there as PNG, for looking at the layouts.

#include <cstdlib>
#include <filesystem>

#include "MetaSceneSupport.h"
#include "game/board/UIManager.h"

using namespace game;

namespace {

// Each screen shape gets one run of the main scene, which first checks the flying UFO and then
// goes through a table of panels. An entry sends the event that shows its panel, the scene runs
// half a second, and two opposite corners of the window are turned into screen points and held
// against the screen's edges. The entries share that one scene, so each pass puts its panel away
// before the next event is sent.
struct Opening {
    std::string name;
    std::function<void()> open;
    std::string window;  // path of the window under the panels layer
};

class MetaPanelLookTest : public meta_test::MetaSceneTest,
                          public testing::WithParamInterface<tw::Vector2Int> {};

// The name labels both the failure trace and the picture file, so it must suit a file name and
// differ from the others and from "ufo".
std::vector<Opening> Openings() {
    return {
        {"vip", [] { Events::Send(Texts::EventShowVIPPanel); }, "Canvas/Panels/VIPPanel/Window"},
        {"wheel", [] { Events::Send(Texts::EventShowSpinWheelPanel); }, "Canvas/Panels/SpinWheelPanel/Window"},
        {"diamond-shop", [] { Events::Send(Texts::EventOnDiamondNotEnough); }, "Canvas/Panels/DiamondShopPanel/Window"},
        {"drone-hangar", [] { Events::Send(Texts::EventShowDronePanel); }, "Canvas/Panels/DronePanel/Window"},
        {"ufo-bonus", [] { Events::Send(Texts::EventOnClickUFO); }, "Canvas/Panels/UFOBonusPanel/Window"},
        {"level-map", [] { Events::Send(Texts::EventShowLevelPanel); }, "Canvas/Panels/LevelPanel/Window"},
    };
}

TEST_P(MetaPanelLookTest, EveryWindowLiesWholeOnTheScreen) {
    const tw::Vector2Int screen = GetParam();
    Start(
        [] {
            UserData::VIPLevel = 4;
            UserData::VIPVideoSeenCount = 20;
            UserData::CurrentFightLevel = 5;
            UserData::UnlockedPlaneLevel = 6;
            UserData::CurrentDroneId = "Drone_02";
        },
        screen);
    const char* shots = std::getenv("TIDEWELL_PANEL_SHOTS");
    const auto keep = [&](const std::string& name) {
        // Without the variable nothing is written. A folder that already exists is fine, and a
        // picture is named like vip-1080x1920.png.
        if (shots) {
            std::filesystem::create_directories(shots);
            run->H().Screenshot(std::filesystem::path(shots) /
                                (name + "-" + std::to_string(screen.x) + "x" + std::to_string(screen.y) + ".png"));
        }
    };
    // Three seconds into the first UFO's flight it is over the board, whole on the screen.
    run->H().RunFor(63, 0.05f);
    tw::GameObject* ufo = run->H().Find("Canvas/GroupUFO/UFO");
    ASSERT_NE(ufo, nullptr);
    const tw::Vector2 seen = tw::RectTransform::Of(*ufo)->ScreenCenter();
    // The centre stays more than 120 pixels from either side: between 120 and 960 on a screen 1080
    // wide.
    EXPECT_GT(seen.x, 120);
    EXPECT_LT(seen.x, float(screen.x) - 120);
    keep("ufo");
    for (const Opening& opening : Openings()) {
        SCOPED_TRACE(opening.name);
        opening.open();
        run->H().RunFor(0.5);
        tw::GameObject* window = run->H().Find(opening.window);
        ASSERT_NE(window, nullptr);
        tw::Canvas::UpdateAllLayouts();
        const tw::RectTransform& rect = *tw::RectTransform::Of(*window);
        // The corners are in the window's own space. Converting them takes in its place and scale,
        // so at 1080x2520 the high corner may reach 1080 and 2520 but not pass them.
        const tw::Vector2 low = rect.LocalToScreenPoint(rect.GetRect().Min());
        const tw::Vector2 high = rect.LocalToScreenPoint(rect.GetRect().Max());
        EXPECT_GE(low.x, 0);
        EXPECT_GE(low.y, 0);
        EXPECT_LE(high.x, float(screen.x));
        EXPECT_LE(high.y, float(screen.y));
        keep(opening.name);
        // Closing takes panels off ActivePanelList, so the loop walks a copy.
        for (auto& panel : std::vector(run->Controller().ActivePanelList)) {
            if (panel) {
                run->Controller().OnPanelClose(*panel);
            }
        }
        window->GetTransform().Parent()->GetGameObject().SetActive(false);  // an unstacked one
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MetaPanelLookTest,
                         testing::Values(tw::Vector2Int{1080, 1920}, tw::Vector2Int{1080, 2520},
                                         tw::Vector2Int{1440, 1920}),
                         [](const testing::TestParamInfo<tw::Vector2Int>& shape) {
                             return std::to_string(shape.param.x) + "x" + std::to_string(shape.param.y);
                         });

}  // namespace
