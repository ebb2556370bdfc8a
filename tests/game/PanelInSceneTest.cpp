// The panels in the running main scene, opened by its controller: the speed-up bought
// twice, the free-up offer closed with and without the video, a video that cannot play
// told in the scene's message box, and the rating prompt's gift flying into the counter.

#include "BoardTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/board/DiamondSpawner.h"
#include "game/board/FreeUpPanel.h"
#include "game/board/SpeedUpPanel.h"
#include "game/data/MathUtils.h"
#include "game/meta/CommentPanel.h"
#include "game/meta/GuideManager.h"
#include "game/meta/MessageBoxPanel.h"
#include "game/data/MessageBoxParameter.h"
#include "game/meta/QuestsPanel.h"
#include "game/meta/SettingPanel.h"
#include "game/services/AdMediation.h"
#include "game/services/AdServices.h"
#include "game/services/RewardVideo.h"

using namespace game;
using board_test::EventCounter;
using board_test::MainRun;
using board_test::RunOptions;
using board_test::SetBoard;

namespace {

// Each test calls Start first: run is null until then, and Ads, Tap and WatchVideo all reach the
// scene through it. State is prepared before the run, panels are opened by events or by the scene
// itself, and the checks read both the panel objects and the static UserData.
class PanelInSceneTest : public testing::Test {
protected:
    // What prepare writes to the static data is the state the scene starts from, so a test can
    // decide what the controller offers at its start.
    void Start(std::function<void()> prepare = {}) {
        RunOptions options;
        options.Prepare = std::move(prepare);
        run = std::make_unique<MainRun>(folder.Path(), options);
        SimulatedAdNetwork& ads = Ads();
        // These settings arrive after the run exists, so they do not shape a video requested
        // during startup. Start does not wait for that one; a test that needs a loaded video has
        // to run the time itself.
        ads.Setup().LoadDelay = 0.1f;
        ads.Setup().Player = SimulatedAdNetwork::Player::Scripted;
    }

    SimulatedAdNetwork& Ads() {
        return *run->H().Require(AdServices::ObjectName).GetComponent<SimulatedAdNetwork>();
    }

    // Taps a part of a panel wherever the scene put the panel.
    void Tap(const Panel& panel, const std::string& path) {
        const tw::Transform* part = panel.GetTransform().Find(path);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on without the tap.
        ASSERT_NE(part, nullptr) << path;
        // The screen centre is read from the laid-out rectangles, so the layouts are brought up to
        // date before the tap point is computed.
        tw::Canvas::UpdateAllLayouts();
        run->H().TapScreen(tw::RectTransform::Of(part->GetGameObject())->ScreenCenter());
    }

    // The reward is reported before the close, as for a video watched to its end, and one frame
    // runs before the caller checks the outcome.
    void WatchVideo() {
        Ads().ReportRewardVerify();
        Ads().ReportRewardClose();
        run->H().Step();
    }

    // Counts the entries in the parking data, not the car objects on the board, so it tells what
    // the player owns.
    static int CarsOfLevel(int level) {
        int count = 0;
        for (const auto& [id, place] : UserData::ParkingPlaceInfoDic) {
            count += place.PlaneLevel == level ? 1 : 0;
        }
        return count;
    }

    // Declared before run, because members are destroyed in reverse order and the run must end
    // before the folder it was given goes.
    player_test::TempFolder folder;
    std::unique_ptr<MainRun> run;
};

TEST_F(PanelInSceneTest, TwoSpeedUpsBoughtAHundredSecondsApartLeaveFourHundredSecondsAFifthOfTheBar) {
    Start([] { UserData::CurrentDiamond = 30; });
    Events::Send(Texts::EventShowSpeedUpPanel);
    SpeedUpPanel& panel = *run->Controller().SpeedUpPanel;
    ASSERT_TRUE(panel.IsShown());
    run->H().RunFor(0.3);

    Tap(panel, "Window/BtnDiamondBuySpeedUp");
    run->H().AdvanceClock(100);
    Tap(panel, "Window/BtnDiamondBuySpeedUp");
    run->H().Step();

    // The two purchases add 500 s between them, and the 100 s passed in between leave 400. The bar
    // at 0.2 therefore means a full bar of 2000 s, and 30 diamonds less 20 leave 10.
    EXPECT_NEAR(UserData::SpeedUpTime - MathUtils::GetCurrentTimeSecond(), 400, 0.5);
    EXPECT_EQ(UserData::CurrentDiamond, 10);
    EXPECT_TRUE(UserData::IsSpeedUp());
    EXPECT_NEAR(panel.ImgProgress->FillAmount, 0.2f, 0.001f);
    EXPECT_EQ(panel.TextTimer->Content, "00:06:39");  // 400 s less the frames since
}

class FreeUpInSceneTest : public PanelInSceneTest {
protected:
    // A shop purchase of the level-3 car that became a free-up offer.
    FreeUpPanel& Offer() {
        // The level-1 car takes one place, and the unlocked level 5 equals the level of the
        // upgraded offer, 3 + 2.
        Start([] {
            SetBoard({{0, 1}});
            UserData::UnlockedPlaneLevel = 5;
            UserData::CurrentCoin = 1e6;
        });
        // Set by hand because the event below is sent directly; the tests then expect closing the
        // panel to clear it.
        run->Controller().IsFreeUping = true;
        // Price and count are read before the event, because the purchase raises CreateIndex and
        // ExpectChargedOnce compares against the values from before.
        price = UserData::GetCurrentPriceById("Car_03");
        bought = UserData::PlaneInfoDic.at("Car_03").CreateIndex;
        Events::Send(Texts::EventBuySushiFreeUp, std::string("Car_03"), 3);
        FreeUpPanel& panel = *run->Controller().FreeUpPanel;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(panel.IsShown());
        run->H().RunFor(0.3);
        return panel;
    }

    // Holds for both outcomes: even when a level-5 car is placed, the price and the count are
    // those of Car_03. The coin balance is compared exactly, so a second charge or any income in
    // between fails it.
    void ExpectChargedOnce() {
        EXPECT_DOUBLE_EQ(UserData::CurrentCoin, 1e6 - price);
        EXPECT_EQ(UserData::PlaneInfoDic.at("Car_03").CreateIndex, bought + 1);
    }

    double price = 0;
    int bought = 0;
};

TEST_F(FreeUpInSceneTest, ClosingWithoutTheVideoBuysTheChosenCar) {
    FreeUpPanel& panel = Offer();
    // Created after the offer is open, so it counts only what the close sends.
    EventCounter bestCar(Texts::EventFindBestCar);
    Tap(panel, "Window/BtnClose");

    EXPECT_EQ(CarsOfLevel(3), 1);
    EXPECT_EQ(CarsOfLevel(5), 0);
    ExpectChargedOnce();
    EXPECT_EQ(bestCar.Count(), 1);
    EXPECT_FALSE(run->Controller().IsFreeUping);
    EXPECT_FALSE(panel.IsShown());
}

TEST_F(FreeUpInSceneTest, TheVideoPlacesTheCarTwoLevelsUpAtTheSamePriceAndTheCloseAddsNothing) {
    FreeUpPanel& panel = Offer();
    run->H().RunFor(1.2);  // the video the launcher asked for before the test's settings
    ASSERT_TRUE(AdMediation::IsRewardedVideoAvailable());
    Tap(panel, "Window/GroupBottom/BtnGet");
    WatchVideo();

    EXPECT_EQ(CarsOfLevel(5), 1);
    EXPECT_EQ(CarsOfLevel(3), 0);
    ExpectChargedOnce();
    EXPECT_TRUE(panel.GotUpSushi());
    EXPECT_FALSE(panel.GroupBottom->ActiveSelf());
    EXPECT_NEAR(panel.GroupTarget->Position().x, panel.TargetP2->Position().x, 1e-4);
    EXPECT_TRUE(panel.IsShown()) << "open until closed";
    EXPECT_TRUE(run->Controller().IsFreeUping);
    // Stays false when no place holds a level-5 car object, so the check below also fails if the
    // car exists only in the data. Empty places have no PlaneInstance and are skipped.
    bool boxed = false;
    for (ParkingPlace* place : run->Board().Places()) {
        if (place->PlaneInstance && place->PlaneInstance->Info.Level == 5) {
            boxed = place->PlaneInstance->IsBoxing;
        }
    }
    EXPECT_TRUE(boxed) << "the granted car comes in a box";

    // The same button buys the level-3 car when no video was watched; here it must only close,
    // leaving one level-5 car, no level-3 car and a single charge.
    Tap(panel, "Window/BtnClose");
    EXPECT_EQ(CarsOfLevel(5), 1);
    EXPECT_EQ(CarsOfLevel(3), 0);
    ExpectChargedOnce();
    EXPECT_FALSE(run->Controller().IsFreeUping);
    EXPECT_FALSE(panel.IsShown());
}

TEST_F(PanelInSceneTest, AVideoThatCannotBeShownIsExplainedInTheScenesMessageBox) {
    Start();
    Ads().Setup().NetworkReachable = false;
    bool rewarded = false;
    GameHelper::PlayRewardVideo([&rewarded] { rewarded = true; }, {}, {}, Texts::VideoParameterSpeedUp);

    MessageBoxPanel& box = *run->Controller().MessageBoxPanel;
    ASSERT_TRUE(box.IsShown());
    EXPECT_EQ(box.TextTitle->Content, "提示");
    EXPECT_EQ(box.TextMessageDesc->Content, Texts::String_CheckNetwork);
    EXPECT_FALSE(box.RewardGroup->ActiveSelf());
    // The refusal must not leave the loading mask up over the message box.
    EXPECT_FALSE(run->Controller().LoadingMask->ActiveSelf());
    run->H().RunFor(0.3);
    Tap(box, "Window/BtnOk");
    EXPECT_FALSE(box.IsShown());
    EXPECT_TRUE(run->Controller().ActivePanelList.empty());
    EXPECT_FALSE(rewarded);
}

TEST_F(PanelInSceneTest, TheRatingGiftFliesIntoTheDiamondCounterAndLandsThere) {
    // A fight level from CommentLevels, no earlier showing and an unset shown flag make the scene
    // offer the prompt by itself; no event is sent for it.
    Start([] {
        StaticDatas::OpenShowComment = true;
        UserData::CurrentFightLevel = StaticDatas::CommentLevels[0];
        UserData::CommentShowTimes = 0;
        UserData::IsCommentShown = false;
    });
    CommentPanel& prompt = *run->Controller().CommentPanel;
    ASSERT_TRUE(prompt.IsShown()) << "offered at the scene's start";
    EXPECT_EQ(UserData::CommentShowTimes, 1);
    run->H().RunFor(0.3);
    const double diamonds = UserData::CurrentDiamond;

    Tap(prompt, "Window/GroupOne/BtnYes");
    Tap(prompt, "Window/GroupTwo/BtnComment");
    EXPECT_EQ(run->H().FrontEnd().OpenedUrls().size(), 1u);
    EXPECT_FALSE(prompt.IsShown());
    // Half a second in, the icons are in flight and the balance is still the old one. The gift is
    // counted by 1.7 s, and the icons are gone by 2.7 s.
    run->H().RunFor(0.5);
    tw::GameObject* flyIn = run->H().Find("Canvas/EasyDiamondMove");
    ASSERT_NE(flyIn, nullptr);
    std::vector<DiamondSpawner*> icons = flyIn->GetComponentsInChildren<DiamondSpawner>();
    EXPECT_GE(icons.size(), 8u);
    EXPECT_EQ(UserData::CurrentDiamond, diamonds);

    run->H().RunFor(1.2);
    EXPECT_EQ(UserData::CurrentDiamond, diamonds + StaticDatas::CommentDiamond);
    run->H().RunFor(1.0);
    // Searched anew, because icons holds raw pointers to components that should no longer be
    // there.
    EXPECT_TRUE(flyIn->GetComponentsInChildren<DiamondSpawner>().empty());
}

// ---------------------------------------------------------------- the back key

TEST_F(PanelInSceneTest, OnTheBareBoardTheBackKeyDoesNothing) {
    Start([] { SetBoard({{0, 1}, {1, 2}}); });
    run->H().RunFor(0.3);
    // Drops the sounds recorded so far, so the check after the press sees only what the press
    // caused.
    run->TakeSounds();
    run->H().PressBack();
    run->H().RunFor(0.3);
    EXPECT_TRUE(run->Controller().ActivePanelList.empty());
    EXPECT_EQ(run->Controller().TopPanel(), nullptr);
    EXPECT_TRUE(run->TakeSounds().empty());
    EXPECT_FALSE(run->H().App().QuitRequested()) << "back on the board does not leave the game";
}

TEST_F(PanelInSceneTest, TheBackKeyClosesThePanelOnTopAsItsCloseButtonWould) {
    Start();
    UIManager& controller = run->Controller();

    // Beside the stack: the settings hide themselves, with the click.
    Events::Send(Texts::EventShowSettingPanel);
    ASSERT_TRUE(controller.SettingPanel->IsShown());
    run->TakeSounds();
    run->H().PressBack();
    EXPECT_FALSE(controller.SettingPanel->IsShown());
    EXPECT_EQ(run->TakeSounds(), std::vector<std::string>{std::string(Texts::SoundPath_BtnClick)});

    // On the stack: the message box runs its close action; the quests under it come back,
    // and the next press closes them too.
    Events::Send(Texts::EventShowQuestsPanel);
    ASSERT_TRUE(controller.QuestsPanel->IsShown());
    int closeActions = 0;
    MessageBoxParameter notice;
    notice.OnClose = [&closeActions] { ++closeActions; };
    Events::Send(Texts::EventShowMessageBoxPanel, notice);
    ASSERT_TRUE(controller.MessageBoxPanel->IsShown());
    // The box was opened last, so it is on top and the first press must reach it, not the quests.
    EXPECT_EQ(controller.TopPanel(), controller.MessageBoxPanel.Get());
    run->H().PressBack();
    EXPECT_EQ(closeActions, 1);
    EXPECT_FALSE(controller.MessageBoxPanel->IsShown());
    EXPECT_TRUE(controller.QuestsPanel->IsShown());
    run->H().PressBack();
    EXPECT_FALSE(controller.QuestsPanel->IsShown());
    EXPECT_TRUE(controller.ActivePanelList.empty());
    run->H().PressBack();  // and then the board: nothing
    // Still one: neither closing the quests nor the press on the bare board ran the box's action
    // again.
    EXPECT_EQ(closeActions, 1);

    // The rating prompt in its second step closes the way its cross does: the store page
    // and the gift.
    const double diamonds = UserData::CurrentDiamond;
    Events::Send(Texts::EventShowCommentPanel);
    CommentPanel& prompt = *controller.CommentPanel;
    ASSERT_TRUE(prompt.IsShown());
    // Called directly instead of tapping through the first step, so the press meets the prompt in
    // its second.
    prompt.OnClickToTwo();
    run->H().PressBack();
    EXPECT_FALSE(prompt.IsShown());
    EXPECT_EQ(run->H().FrontEnd().OpenedUrls().size(), 1u);
    // Long enough for the icons to land, since the balance changes only then.
    run->H().RunFor(2.0);
    EXPECT_EQ(UserData::CurrentDiamond, diamonds + StaticDatas::CommentDiamond);
}

TEST_F(PanelInSceneTest, WhileTheTutorialLeadsTheBackKeyClosesNothing) {
    Start();
    Events::Send(Texts::EventShowSettingPanel);
    // Only this flag differs between the two presses, so the second one, which closes the
    // settings, shows that the flag held back the first.
    GuideManager::Instance().IsGuiding = true;
    run->H().PressBack();
    EXPECT_TRUE(run->Controller().SettingPanel->IsShown());
    GuideManager::Instance().IsGuiding = false;
    run->H().PressBack();
    EXPECT_FALSE(run->Controller().SettingPanel->IsShown());
}

}  // namespace
