// The car library in the running main scene: it opens centred on the car of the show
// stand, a swipe snaps to the nearest platform (the middle one three times larger and
// jumping), locked cars are black with only the lock, and "use" puts the car on the
// stand for good (also after a restart). With TIDEWELL_PANEL_SHOTS=<folder> the
// library's frame is kept there (on a screen of TIDEWELL_TEST_SCREEN=<w>x<h> pixels).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "BoardTestSupport.h"
#include "engine/tween/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/CarLibraryPanel.h"
#include "game/board/CarModelController.h"
#include "game/board/CenterOnChild_UGUI.h"

using namespace game;
using board_test::MainRun;
using board_test::RunOptions;

namespace {

class CarLibraryTest : public testing::Test {
protected:
    void Start(int unlocked, int showing) {
        RunOptions options;
        options.Prepare = [unlocked, showing] {
            UserData::UnlockedPlaneLevel = unlocked;
            UserData::ShowingCarLevel = showing;
        };
        Restart(options);
    }
    void Restart(RunOptions options = {}) {
        if (const char* screen = std::getenv("TIDEWELL_TEST_SCREEN")) {  // looking at other shapes
            std::sscanf(screen, "%dx%d", &options.Screen.x, &options.Screen.y);
        }
        run.reset();
        run = std::make_unique<MainRun>(folder.Path(), options);
        run->H().RunFor(0.1);
    }

    CarLibraryPanel& Open() {
        run->H().Tap("Canvas/MainPanel/Features/BtnCarLibrary");
        run->H().RunFor(0.5);  // the pop-in and the glide to the stand's car
        return Library();
    }
    CarLibraryPanel& Library() { return *run->Controller().CarLibraryPanel; }
    CenterOnChild_UGUI& Row() { return *Library().ScrollView; }
    float Offset() { return tw::RectTransform::Of(Library().ScrollContent->GetGameObject())->AnchoredPosition().x; }

    // Which of the three buttons shows.
    std::string Button() {
        CarLibraryPanel& library = Library();
        std::string shown;
        if (library.BtnUse->GetGameObject().ActiveSelf()) shown += "use";
        if (library.BtnUsing->ActiveSelf()) shown += "using";
        if (library.BtnLock->ActiveSelf()) shown += "lock";
        return shown;
    }

    // A swipe across the row by `platforms` platform steps (positive: towards later cars).
    void Swipe(float platforms) {
        const tw::Vector2 middle = tw::RectTransform::Of(Row().GetGameObject())->ScreenCenter();
        const float step = Row().ChildrenPositions()[0] - Row().ChildrenPositions()[1];
        const float pixels = step * platforms * run->Controller().MainCanvas->ScaleFactor();
        run->H().DragScreen(middle + tw::Vector2{pixels / 2, 0}, middle - tw::Vector2{pixels / 2, 0}, {.Steps = 5});
    }

    player_test::TempFolder folder;
    std::unique_ptr<MainRun> run;
};

TEST_F(CarLibraryTest, OpensOnTheStandsCarWhichJumpsLargestWithTheUsingButton) {
    Start(10, 7);
    CarLibraryPanel& library = Open();
    ASSERT_EQ(library.Platforms().size(), StaticDatas::PlaneStaticDatas.size());
    EXPECT_EQ(Row().CurrentCenterChildIndex(), 6);
    EXPECT_EQ(library.SelectedIndex(), 6);
    EXPECT_NEAR(Offset(), Row().ChildrenPositions()[6], 0.5f);
    EXPECT_EQ(library.TextLevel->Content, "LV.7");
    EXPECT_EQ(Button(), "using");
    const AvatarPlatformItem& centre = *library.Platforms()[6];
    EXPECT_TRUE(centre.PlatformAnimation->IsPlaying(Texts::AnimationPlatformJump));
    EXPECT_NEAR(centre.GetTransform().LocalScale().x, 3.0f, 0.01f);
    EXPECT_FLOAT_EQ(library.Platforms()[7]->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FALSE(library.Platforms()[7]->PlatformAnimation->IsPlaying(Texts::AnimationPlatformJump));
    EXPECT_FALSE(centre.IsDrawnLocked());
    EXPECT_TRUE(library.Platforms()[10]->IsDrawnLocked());  // level 11
    EXPECT_EQ(library.Platforms()[10]->Avatar()->Color, tw::Color(0, 0, 0, 1));
    if (const char* shots = std::getenv("TIDEWELL_PANEL_SHOTS")) {
        run->H().RunFor(0.2);
        run->H().Screenshot(std::filesystem::path(shots) / "car-library.png");
    }
}

TEST_F(CarLibraryTest, ASwipeSnapsToTheNearestPlatformInAFifthOfASecond) {
    Start(10, 7);
    Open();
    struct Case {
        int from;
        float platforms;
        int centred;
    };
    const Case cases[] = {{6, 1.4f, 7},  {6, 1.6f, 8},   {6, -0.4f, 6},
                          {6, -2.45f, 4}, {1, -2.0f, 0}, {38, 2.0f, 39}};  // no further than the ends
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.platforms));
        Row().SetCenterChild(c.from);
        run->H().RunFor(0.3);
        Swipe(c.platforms);
        EXPECT_EQ(Row().CurrentCenterChildIndex(), c.centred);
        EXPECT_EQ(Library().SelectedIndex(), c.centred);
        run->H().RunFor(0.21);
        EXPECT_NEAR(Offset(), Row().ChildrenPositions()[std::size_t(c.centred)], 0.5f);
    }
    // Level 11 and up are locked: only the lock shows.
    Row().SetCenterChild(11);
    EXPECT_EQ(Button(), "lock");
    Row().SetCenterChild(4);
    EXPECT_EQ(Button(), "use");
}

TEST_F(CarLibraryTest, UsePutsTheCarOnTheStandAndItStaysThereAfterARestart) {
    Start(10, 7);
    Open();
    Row().SetCenterChild(4);
    run->H().RunFor(0.3);
    run->H().Tap("Canvas/Panels/CarLibraryPanel/Window/BtnUse");
    EXPECT_FALSE(Library().IsShown());
    EXPECT_EQ(UserData::ShowingCarLevel, 5);
    const std::string car5 = StaticDatas::PlaneStaticDataDicByLevel.Find(5)->Id;
    EXPECT_EQ(run->Controller().CarModelController->ShownCarId(), car5);

    run->Quit();
    Restart();
    EXPECT_EQ(UserData::ShowingCarLevel, 5);
    EXPECT_EQ(run->Controller().CarModelController->ShownCarId(), car5);
    Open();
    EXPECT_EQ(Row().CurrentCenterChildIndex(), 4);
    EXPECT_EQ(Button(), "using");
}

}  // namespace
