// VIP in the running main scene with the shipped levels (3, 7, 11, 15, 25, ... videos):
// the level each video count reaches, what the panel shows along the way, the claim
// paid once with its places at levels 5 and 8, and a claim whose game closes before its
// diamonds land.

#include "MetaSceneSupport.h"
#include "game/board/EarningManager.h"
#include "game/board/UIManager.h"
#include "game/meta/MessageBoxPanel.h"
#include "game/meta/VIPPanel.h"
#include "game/player/GameDataManager.h"

using namespace game;

namespace {

// Each test starts the game through the fixture's Start, usually with a lambda that seeds the
// static UserData, then opens the panel and compares its widgets with the saved numbers.
// VIPVideoSeenCount says which level has been reached, while VIPLevel holds the last one claimed,
// and most tests live in the gap between the two. Tests that cover a restart drop the first run
// and start a second on the same save folder.
class VIPTest : public meta_test::MetaSceneTest {
protected:
    // Fails the test if the event does not show the panel, then runs 0.3 seconds before handing it
    // over. The panel belongs to the current run, so open it again after every Start.
    VIPPanel& Open() {
        Events::Send(Texts::EventShowVIPPanel);
        VIPPanel& panel = *run->Controller().VIPPanel;
        // An ASSERT cannot be used here, because GoogleTest allows it only in functions that
        // return void.
        EXPECT_TRUE(panel.IsShown());
        run->H().RunFor(0.3);
        return panel;
    }
};

TEST_F(VIPTest, EachVideoCountReachesItsLevel) {
    Start();
    struct Case {
        int videos;
        int level;
    };
    // The counts sit on both sides of a threshold: 14 videos are past 11 but short of 15, so level
    // 3, and 15 gives level 4. 400 shows that the level stops at 10.
    for (const Case c : {Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{14, 3}, Case{15, 4}, Case{24, 4}, Case{25, 5},
                         Case{70, 8}, Case{125, 10}, Case{400, 10}}) {
        EXPECT_EQ(UserData::CalculateVIPLevel(c.videos), c.level) << c.videos << " videos";
    }
}

TEST_F(VIPTest, ThePanelShowsTheStepToTheNextLevel) {
    struct Case {
        int level;
        int videos;
        float fill;
        std::string remain, current, next;
        bool leftShown, rightShown, rightVacancy;
    };
    // Progress is measured within the step, not from zero. At level 4 with 20 videos the step runs
    // from 15 to 25, so the fill is 5 / 10 = 0.5 and 5 videos remain.
    for (const Case& c : {Case{0, 1, 1 / 3.0f, "2", "VIP0", "VIP1", false, true, false},
                          Case{0, 5, 1, "0", "VIP0", "VIP1", false, true, false},  // never negative
                          Case{1, 5, 0.5f, "2", "VIP1", "VIP2", true, true, false},
                          Case{4, 20, 0.5f, "5", "VIP4", "VIP5", true, true, true},
                          Case{10, 200, 1, "0", "VIP10", "MAX", true, false, false}}) {
        SCOPED_TRACE(c.current + " at " + std::to_string(c.videos));
        Start([&c] {
            UserData::VIPLevel = c.level;
            UserData::VIPVideoSeenCount = c.videos;
        });
        VIPPanel& panel = Open();
        EXPECT_NEAR(panel.ImgRemainProgress->FillAmount, c.fill, 1e-5);
        EXPECT_EQ(panel.TextRemainTimes->Content, c.remain);
        EXPECT_EQ(panel.TextRemainDesc->Content, "还差" + c.remain + "次视频哟~");
        EXPECT_EQ(panel.TextCurrentVIPLevel->Content, c.current);
        EXPECT_EQ(panel.TextNextVipLevel->Content, c.next);
        EXPECT_EQ(panel.Left.GroupSpeed->ActiveSelf(), c.leftShown);
        EXPECT_EQ(panel.Right.GroupSpeed->ActiveSelf(), c.rightShown);
        EXPECT_EQ(panel.Right.ItemVacancy->ActiveSelf(), c.rightVacancy);
        // The top level's summary: its bonuses and the diamonds of every level together.
        EXPECT_EQ(panel.TextMaxSpeed->Content, "150%加速");
        EXPECT_EQ(panel.TextMaxOfflineEarning->Content, "200%离线收入");
        EXPECT_EQ(panel.TextMaxDiamond->Content, "850钻石");
        EXPECT_EQ(panel.TextMaxVacancy->Content, "2个车位");
        // Ends this row's game so that the next Start begins with a fresh one.
        run.reset();
    }
}

TEST_F(VIPTest, ThreeVideosReachLevelOneWhichIsClaimedOnceWithItsDiamondsAndSpeed) {
    Start([] { UserData::CurrentDiamond = 0; });
    VIPPanel& panel = Open();
    EXPECT_EQ(UserData::GetSpeedRatio(), 1.0f);
    for (int video = 0; video < 3; ++video) {
        Tap(panel, "Window/BtnVideo");
        WatchVideo();
    }
    EXPECT_EQ(UserData::VIPVideoSeenCount, 3);
    // The level-up message; closing it brings the panel back with the claim button.
    MessageBoxPanel& message = *run->Controller().MessageBoxPanel;
    ASSERT_TRUE(message.IsShown());
    EXPECT_EQ(message.TextRewardDesc->Content, "X20");
    EXPECT_TRUE(run->Panel().VIPTip->ActiveSelf()) << "the VIP button's mark";
    Tap(message, "Window/BtnOk");
    run->H().RunFor(0.3);
    ASSERT_TRUE(panel.IsShown());
    // While a reward waits, the claim button replaces the video button; after the claim they swap
    // back.
    EXPECT_FALSE(Shown(panel, "Window/BtnVideo"));

    Tap(panel, "Window/BtnGetReward");
    // Calls the handler directly, so it runs whatever the button's state. A second payment would
    // show below as 40 diamonds instead of 20.
    panel.OnClickGetReward();  // a second tap before the panel refreshed pays nothing
    EXPECT_EQ(UserData::VIPLevel, 1);
    EXPECT_EQ(UserData::CurrentDiamond, 0) << "the diamonds land with their icons";
    run->H().RunFor(1.6);
    EXPECT_EQ(UserData::CurrentDiamond, 20);
    EXPECT_FLOAT_EQ(UserData::GetSpeedRatio(), 1.05f);
    // The speed label is read only after one more step.
    run->H().Step();
    EXPECT_EQ(run->H().Require("Canvas/MainPanel/GroupTips").GetComponent<GroupTips>()->TextSpeedTip->GetText(),
              "加速 x105%");
    EXPECT_TRUE(Shown(panel, "Window/BtnVideo"));
    EXPECT_FALSE(Shown(panel, "Window/BtnGetReward"));
    EXPECT_FALSE(run->Panel().VIPTip->ActiveSelf());
}

TEST_F(VIPTest, LevelsFiveAndEightGrantTheirPlacesOneClaimAtATime) {
    Start([] {
        UserData::VIPLevel = 4;
        UserData::VIPVideoSeenCount = 70;
    });
    VIPPanel& panel = Open();
    // 70 videos reach level 8 and level 4 is claimed, so four claims wait. Place 10 comes with the
    // first, place 11 only with the fourth.
    for (int level = 5; level <= 8; ++level) {
        ASSERT_TRUE(Shown(panel, "Window/BtnGetReward")) << "level " << level;
        Tap(panel, "Window/BtnGetReward");
        EXPECT_EQ(UserData::VIPLevel, level);
        EXPECT_EQ(UserData::ParkingPlaceInfoDic[10].Owned, level >= 5);
        EXPECT_EQ(UserData::ParkingPlaceInfoDic[11].Owned, level >= 8);
    }
    EXPECT_FALSE(Shown(panel, "Window/BtnGetReward"));
}

TEST_F(VIPTest, ASaveWithClaimedLevelsOwnsTheirPlaces) {
    // Written between a claim and its place (or converted from an old save).
    Start([] {
        UserData::VIPLevel = 8;
        UserData::ParkingPlaceInfoDic[10].Owned = false;
        UserData::ParkingPlaceInfoDic[11].Owned = false;
        // Saves the mismatch itself, level 8 without its places, for the second run to load.
        UserData::SaveUsreData();
    });
    run.reset();
    board_test::MainRun again(folder.Path());
    EXPECT_TRUE(UserData::ParkingPlaceInfoDic[10].Owned);
    EXPECT_TRUE(UserData::ParkingPlaceInfoDic[11].Owned);
}

TEST_F(VIPTest, DiamondsOfAClaimWhoseGameClosedInFlightArriveAtTheNextStart) {
    Start([] {
        UserData::CurrentDiamond = 5;
        UserData::VIPVideoSeenCount = 3;
    });
    Open().OnClickGetReward();
    // Stops well short of the 1.6 seconds the earlier test allows for the icons to land.
    run->H().RunFor(0.5);
    run.reset();  // the process ends while the icons fly; nothing else is saved
    board_test::MainRun again(folder.Path());
    again.H().Step(2);
    EXPECT_EQ(UserData::VIPLevel, 1);
    // The 5 seeded diamonds plus level 1's 20.
    EXPECT_EQ(UserData::CurrentDiamond, 25);
    // A late second payment would make it 45.
    again.H().RunFor(2);
    EXPECT_EQ(UserData::CurrentDiamond, 25) << "paid once";
}

}  // namespace
