// The tutorial in the main scene: the overlay passes the pointed control its input and
// swallows the rest, the spotlight closes on the control, the merge rule, a control
// covered by a panel, the given box, and the steps that cannot be done now.

#include <gtest/gtest.h>

#include <cmath>

#include "GuideTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Texts.h"

using namespace game;
using board_test::MainRun;
using guide_test::ControlPoint;
using guide_test::Overlay;
using guide_test::PlaceAt;
using guide_test::StateOf;
using S = GuideState;

namespace {

// Plays the tutorial through a running main scene: Start builds the scene, the tests tap or drag
// at screen points, and the outcome is read from the overlay, the pieces on the board and the
// static player records. Start has to come first in a test, because `run` is null until then and
// H(), Center() and DragPiece() go straight through it.
class GuideSceneTest : public testing::Test {
protected:
    // A fresh player (the tutorial from its start), or one shaped by `prepare`.
    void Start(std::function<void()> prepare = {}) {
        board_test::RunOptions options;
        options.SkipTutorial = false;
        options.Prepare = std::move(prepare);
        // The new run is built before the assignment destroys the previous one. A test that starts
        // several runs therefore calls run.reset() first, so that two scenes are not alive at once
        // over the same folder and the same static records.
        run = std::make_unique<MainRun>(folder.Path(), options);
        // Long enough for the first step to be guiding with its overlay on screen, yet short
        // enough that the spotlight is still near its opening size, which the spotlight test
        // measures.
        run->H().RunFor(0.1);
    }
    tw::Harness& H() { return run->H(); }
    tw::Vector2 Center(const std::string& path) { return H().ScreenCenterOf(path); }
    // Presses on a car and drags it to a screen point, as a finger would.
    void DragPiece(int place, tw::Vector2 to) { H().DragScreen(Center(MainRun::PiecePath(place)), to); }

    // Declared before `run`: members are destroyed in reverse order, so the scene goes down while
    // its folder still exists.
    player_test::TempFolder folder;
    std::unique_ptr<MainRun> run;
};

TEST_F(GuideSceneTest, TheOverlayPassesTheTapOnItsControlAndSwallowsEveryOtherOne) {
    Start();
    ASSERT_EQ(StateOf(1), S::Guiding) << guide_test::States();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->CurrentState(), GuideOverlay::State::Ready);
    board_test::EventCounter shop(Texts::EventShowPlaneShop);

    // TapScreen returns the object that took the tap. The name shows that the overlay caught it,
    // and the event count shows that the shop button underneath did not react as well.
    tw::GameObject* hit = H().TapScreen(Center("Canvas/MainPanel/Features/BtnShop"));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name, "Blocker");
    EXPECT_EQ(shop.Count(), 0);
    DragPiece(0, Center(MainRun::PlacePath(3)));  // the car beside the hole stays put
    EXPECT_NE(run->Piece(0), nullptr);
    EXPECT_EQ(StateOf(1), S::Guiding);

    // Looked up before the tap, since the tap itself ends the step and with it the state being
    // examined.
    EXPECT_EQ(tw::ui::Raycast(ControlPoint(GuideObject::MainCreateBtn)).GameObject->Name, "Relay");
    H().TapScreen(ControlPoint(GuideObject::MainCreateBtn));
    EXPECT_EQ(StateOf(1), S::WaitFinished);
    ASSERT_NE(run->Piece(1), nullptr);
    EXPECT_EQ(run->Piece(1)->Info.Level, 1);
    // The tap must have reached the real buy button: a new player's 11000 coins less 1000 for a
    // level-1 car leave 10000.
    EXPECT_EQ(UserData::CurrentCoin, 11000 - 1000);
}

TEST_F(GuideSceneTest, TheSpotlightOpensBeyondTheScreenAndClosesOnHalfTheControlsDiagonal) {
    Start();
    const Guide* mask = Overlay()->Mask;
    const tw::Rect screen = tw::RectTransform::Of(mask->GetGameObject())->GetRect();
    // Half the screen's diagonal is the distance from its centre to a corner. The factor 0.9 below
    // allows for the closing that has already happened in the first tenth of a second.
    const float farthest = std::hypot(screen.width, screen.height) * 0.5f;
    EXPECT_GT(mask->Current(), farthest * 0.9f);  // a tenth of a second in: still beyond the screen's edges

    H().RunFor(2.0);
    // The buy button group is 360 x 180 canvas pixels.
    const float halfDiagonal = std::hypot(360.0f, 180.0f) * 0.5f;
    // hypot(360, 180) is about 402.5, so both values must come to about 201.2. Checking Current()
    // as well shows that the closing has ended after two seconds, not just that its goal is right.
    EXPECT_NEAR(mask->Diameter(), halfDiagonal, 0.5f);
    EXPECT_NEAR(mask->Current(), halfDiagonal, 0.5f);
    // Both centres are taken in screen points, so the button and the hole can be compared although
    // they sit under different parents.
    const tw::Vector2 button =
        tw::RectTransform::Of(*GuideManager::Instance().FindGuideObject(GuideObject::MainCreateBtn))
            ->ScreenCenter();
    const tw::Vector2 hole = tw::RectTransform::Of(mask->Hole->GetGameObject())->ScreenCenter();
    EXPECT_NEAR(hole.x, button.x, 1.5f);
    EXPECT_NEAR(hole.y, button.y, 1.5f);
}

TEST_F(GuideSceneTest, WhileAMergeIsAskedForOnlyAMergeTakesEffect) {
    Start();
    H().TapScreen(ControlPoint(GuideObject::MainCreateBtn));
    // Buying finishes step 1; step 2 takes over within the next two frames.
    H().Step(2);
    ASSERT_EQ(StateOf(2), S::Guiding);
    ASSERT_EQ(GuideManager::Instance().CurrentSpecialAction, GuideSpecialAction::MustMerge);
    // Kept so that the checks after a refused drag can tell the same car back on its place from a
    // new car put there.
    Plane* dragged = run->Piece(1);

    DragPiece(1, Center(MainRun::PlacePath(2)));  // an empty place
    H().RunFor(0.3);
    EXPECT_EQ(run->Piece(1), dragged);
    EXPECT_EQ(run->Piece(2), nullptr);
    // The saved record is checked besides the visible piece, because a move that changed just one
    // of them would leave scene and records apart. Level 0 stands for an empty place.
    EXPECT_EQ(UserData::ParkingPlaceInfoDic.at(2).PlaneLevel, 0);
    DragPiece(1, Center("Canvas/MainPanel/PlaneRecoverer"));  // the recycle bin
    H().RunFor(0.3);
    EXPECT_EQ(run->Piece(1), dragged);
    EXPECT_EQ(StateOf(2), S::Guiding);

    // Places 0 and 1 both hold level-1 cars, the second one just bought, so this drop is a merge.
    // It makes a level-2 car, hence the unlocked level of 2 below.
    DragPiece(1, Center(MainRun::PiecePath(0)));
    EXPECT_EQ(StateOf(2), S::WaitFinished);
    EXPECT_EQ(UserData::UnlockedPlaneLevel, 2);
}

// The world rect of a UI element (lower-left corner and size).
tw::Rect WorldRect(const tw::GameObject& object) {
    // Corner 0 is the lower left and corner 2 the upper right. World coordinates let elements from
    // different panels be tested for overlap.
    tw::Vector3 corners[4];
    tw::RectTransform::Of(object)->GetWorldCorners(corners);
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

TEST_F(GuideSceneTest, AControlUnderAnOpenPanelWaitsForThePanelToClose) {
    Start();
    // Sent as an event, because a tap on the quests button would be swallowed by the overlay that
    // is guiding at this moment.
    Events::Send(Texts::EventShowQuestsPanel);
    H().RunFor(0.5);
    ASSERT_EQ(Overlay()->CurrentState(), GuideOverlay::State::Covered);
    EXPECT_FALSE(Overlay()->Content->ActiveSelf());  // nothing dark, nothing swallowed
    EXPECT_TRUE(Overlay()->CoverTip->ActiveSelf());
    EXPECT_EQ(StateOf(1), S::Guiding);
    // The tip sits on the dimmed backdrop: over neither the window nor the top buttons.
    const tw::Rect tip = WorldRect(*Overlay()->CoverTip);
    for (const char* path : {"Canvas/Panels/QuestsPanel/Window", "Canvas/MainPanel/TopBar",
                             "Canvas/MainPanel/Features/BtnShop", "Canvas/MainPanel/Features/BtnVIP"}) {
        EXPECT_FALSE(tip.Overlaps(WorldRect(H().Require(path)))) << "the tip covers " << path;
    }

    H().Tap("Canvas/Panels/QuestsPanel/Window/BtnClose");  // reachable: the overlay stepped aside
    H().Step(2);
    EXPECT_EQ(Overlay()->CurrentState(), GuideOverlay::State::Ready);
    EXPECT_FALSE(Overlay()->CoverTip->ActiveSelf());
    H().TapScreen(ControlPoint(GuideObject::MainCreateBtn));
    EXPECT_EQ(StateOf(1), S::WaitFinished);
}

TEST_F(GuideSceneTest, TheGivenBoxLandsOnAFreePlaceAndIsWhatTheStepPointsAt) {
    Start([] {
        // With places 0 and 1 occupied the box has to go to place 2. The level-2 car on place 0 is
        // the partner for the merge in step 4.
        board_test::SetBoard({{0, 2}, {1, 1}});  // place 1 is taken
        UserData::UnlockedPlaneLevel = 2;
        PlaceAt(
            {{1, S::WaitFinished}, {2, S::WaitFinished}, {3, S::Active}, {4, S::Deactive}, {5, S::Deactive}});
    });
    // Step 3 is merely Active after the preparation; this event is what sets it going and brings
    // the box.
    GuideManager::Instance().OnGuideEvent(GuideEvent::CloseNewUnlock);
    H().Step(2);
    ASSERT_EQ(StateOf(3), S::Guiding);
    Plane* box = run->Piece(2);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsBoxing);
    EXPECT_EQ(box->Info.Level, 2);
    // The addresses are compared: the step must point at this very box, wherever it landed, and
    // not at a fixed spot on the board.
    EXPECT_EQ(GuideManager::Instance().FindGuideObject(GuideObject::SecondSushi), &box->GetGameObject());
    H().RunFor(6.0);
    EXPECT_TRUE(box->IsBoxing);  // a box given by the tutorial waits for its tap

    H().TapScreen(ControlPoint(GuideObject::SecondSushi));
    EXPECT_EQ(StateOf(3), S::WaitFinished);
    H().RunFor(0.5);
    ASSERT_EQ(StateOf(4), S::Guiding);  // merge it with the level-2 car on place 0
    DragPiece(2, Center(MainRun::PiecePath(0)));
    EXPECT_EQ(StateOf(4), S::WaitFinished);
}

TEST_F(GuideSceneTest, StepsThatCannotBeDoneNowArePassedInsteadOfHoldingThePlayer) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        // The step that must be passed. It also selects the trigger in the loop: 2 is reached by
        // finishing step 1 with a purchase, 3 by an event.
        int step;
    };
    const Case cases[] = {
        {"a merge with no second car of the level",
         [] {
             board_test::SetBoard({{0, 3}});
             PlaceAt(
                 {{1, S::Active}, {2, S::Deactive}, {3, S::Deactive}, {4, S::Deactive}, {5, S::Deactive}});
         },
         2},
        {"a box with the board full",
         [] {
             // Four different levels fill the four places, so there is no room for the box that
             // step 3 wants to give.
             board_test::SetBoard({{0, 1}, {1, 2}, {2, 3}, {3, 4}});
             PlaceAt({{2, S::WaitFinished}, {3, S::Active}, {4, S::Deactive}, {5, S::Deactive}});
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run.reset();
        Start(c.prepare);
        if (c.step == 2) {
            H().TapScreen(ControlPoint(GuideObject::MainCreateBtn));  // buys a level-1 car: no partner
        } else {
            GuideManager::Instance().OnGuideEvent(GuideEvent::CloseNewUnlock);
        }
        H().RunFor(1.5);
        // WaitFinished is what a step done by the player reaches too, so a passed step leaves the
        // same record. The two checks after it make sure that no guiding flag or overlay stays
        // behind to block input.
        EXPECT_EQ(StateOf(c.step), S::WaitFinished) << guide_test::States();
        EXPECT_FALSE(GuideManager::Instance().IsGuiding);
        EXPECT_EQ(Overlay(), nullptr);
    }
}

TEST_F(GuideSceneTest, TheDroneHangarStepsLeadThroughTheHangar) {
    struct Case {
        int fightLevel;
        // Runs parallel to `controls`: the loop uses one index for both, so the two lists need the
        // same length.
        std::vector<int> steps;
        std::vector<GuideObject> controls;  // tapped in turn, each finishing its step
    };
    for (const Case& c :
         {Case{3, {10, 11, 12}, {GuideObject::MainDroneBtn, GuideObject::FirstDroneBtn, GuideObject::UpgradeDroneBtn}},
          Case{5, {13, 14}, {GuideObject::MainDroneBtn, GuideObject::SecondDroneBtn}}}) {
        SCOPED_TRACE(c.fightLevel);
        Start([&c] {
            UserData::CurrentFightLevel = c.fightLevel;
            UserData::UnlockedPlaneLevel = 4;  // the first upgrade is allowed
            // An empty list marks every step finished. The loop then reopens this group alone, its
            // first step Active and the rest Deactive, so that no other step can claim the
            // overlay.
            PlaceAt({});
            for (int id : c.steps) {
                UserData::GuideInfoDic.at(id).GuideState = id == c.steps.front() ? S::Active : S::Deactive;
            }
        });
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(c.steps[i]);
            H().RunFor(0.5);
            ASSERT_EQ(StateOf(c.steps[i]), S::Guiding) << guide_test::States();
            const tw::GameObject& hangar = H().Require("Canvas/Panels/DronePanel/Window");
            // The first step of a group points at the button in the main panel, when the hangar is
            // still closed and there is nothing to keep clear.
            if (hangar.ActiveInHierarchy()) {  // the drone's level, words and stats stay readable
                EXPECT_FALSE(WorldRect(Overlay()->Hint->GetGameObject()).Overlaps(WorldRect(hangar)));
            }
            H().TapScreen(ControlPoint(c.controls[i]));
            H().RunFor(0.5);
            // The exact state depends on the position in the group: the last tap turns the whole
            // group Finished, so here it is enough that the step no longer guides.
            EXPECT_NE(StateOf(c.steps[i]), S::Guiding) << guide_test::States();
        }
        for (int id : c.steps) {
            EXPECT_EQ(StateOf(id), S::Finished) << id;  // the group's last step closes it
        }
        EXPECT_FALSE(GuideManager::Instance().IsGuiding);
        run.reset();
    }
}

TEST_F(GuideSceneTest, AHintCoversNeitherItsControlNorWhatItsStepIsAbout) {
    struct Case {
        const char* what;
        int step;
        std::function<void()> prepare;
        // Sent after the start, because an Active step waits for its own event before it guides;
        // the two cases need different ones.
        GuideEvent trigger;
        std::vector<std::string> keepClear;
    };
    const Case cases[] = {
        {"the places are full: buy one",
         15,
         [] {
             board_test::SetBoard({{0, 1}, {1, 2}, {2, 3}, {3, 4}});
             PlaceAt({{15, S::Active}});
         },
         GuideEvent::OnVacancyNotEnough,
         {"Canvas/Board/Place0", "Canvas/Board/Place1", "Canvas/Board/Place2", "Canvas/Board/Place3",
          "Canvas/MainPanel/EarningSpeed"}},
        {"go to the shop",
         6,
         [] {
             board_test::SetBoard({{0, 1}});
             PlaceAt({{6, S::Active}});
         },
         GuideEvent::AtOnce,
         {"Canvas/MainPanel/EarningSpeed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run.reset();
        Start(c.prepare);
        GuideManager::Instance().OnGuideEvent(c.trigger);
        H().RunFor(1.0);
        ASSERT_EQ(StateOf(c.step), S::Guiding) << guide_test::States();
        GuideOverlay* overlay = Overlay();
        ASSERT_NE(overlay, nullptr);
        ASSERT_EQ(overlay->CurrentState(), GuideOverlay::State::Ready);
        const tw::Rect hint = WorldRect(overlay->Hint->GetGameObject());
        // The control comes from the step's own table entry, so the check follows the data if the
        // step is pointed elsewhere.
        tw::GameObject* control = GuideManager::Instance().FindGuideObject(
            UserData::GuideInfoDic.at(c.step).StaticData.GuideObject);
        ASSERT_NE(control, nullptr);
        EXPECT_FALSE(hint.Overlaps(WorldRect(*control))) << "the hint covers its own control";
        for (const std::string& path : c.keepClear) {
            EXPECT_FALSE(hint.Overlaps(WorldRect(H().Require(path)))) << "the hint covers " << path;
        }
    }
}

}  // namespace
