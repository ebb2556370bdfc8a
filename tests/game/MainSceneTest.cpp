// The main-scene controller and the main panel through the running scene: box drops
// (counted, golden, free and the pending free-up), the panel stack and the panels of
// later features, the UFO window, the speed-up extension, pay after a fight, the
// offline offer at 59 and 60 seconds away, the day change, the buy button with smart
// buy, the distance-race tickets and the speed-up timer.

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoostsShopPanel.h"
#include "game/board/EarningManager.h"
#include "game/board/FreeUpPanel.h"
#include "game/board/NewUnlockPanel.h"
#include "game/board/OfflineEarningPanel.h"
#include "game/board/SpeedUpPanel.h"
#include "game/data/MathUtils.h"
#include "game/data/Texts.h"
#include "game/fight/FightController.h"
#include "game/meta/MessageBoxPanel.h"
#include "game/data/MessageBoxParameter.h"
#include "game/meta/QuestsPanel.h"
#include "game/meta/SettingPanel.h"
#include "game/meta/DronePanel.h"
#include "game/meta/SpinWheel.h"
#include "game/player/GameDataManager.h"
#include "game/scenes/DebugMenu.h"

using namespace game;
using board_test::EventCounter;
using board_test::MainRun;
using board_test::RunOptions;
using board_test::SetBoard;

namespace {

// Runs the main scene in a temporary folder and drives it by events, taps and clock jumps. Start
// returns a run the test owns; the player's records and the game's flags are static, so they are
// set and read directly beside the scene. The folder belongs to the fixture and outlives the runs,
// which lets a second run in one test load what the first one saved on Quit. Tests with several
// independent cases make a folder per case instead.
class MainSceneTest : public testing::Test {
protected:
    std::unique_ptr<MainRun> Start(std::function<void()> prepare = {}, RunOptions options = {}) {
        // Replaces whatever options.Prepare held, even with an empty function. Pass the
        // preparation as the first argument; tests that set options.Prepare themselves construct
        // MainRun directly.
        options.Prepare = std::move(prepare);
        return std::make_unique<MainRun>(folder.Path(), options);
    }

    player_test::TempFolder folder;
};

// Counts from the saved records, where a place with level 0 is empty. A car still in its box
// counts as well, since its level is recorded when the box drops.
int CarsOnBoard() {
    int count = 0;
    for (const auto& [id, place] : UserData::ParkingPlaceInfoDic) {
        count += place.PlaneLevel > 0 ? 1 : 0;
    }
    return count;
}

// ---------------------------------------------------------------- box drops

TEST_F(MainSceneTest, CountedGoldenBoxesDropOnePerFrameUntilTheBoardIsFullAndHoldBackTheFreeBox) {
    auto run = Start([] {
        SetBoard({{0, 1}, {1, 1}});  // places 2 and 3 are empty
        UserData::UnlockedPlaneLevel = 9;
        UserData::GoldenBoxRemain = 3;
    });
    // Both drops happened in the frames that started the scene, one per frame.
    run->H().Step();
    // Three boxes were counted and two places were free, so 3 - 2 = 1 stays counted until there is
    // room.
    EXPECT_EQ(UserData::GoldenBoxRemain, 1);
    EXPECT_EQ(CarsOnBoard(), 4);
    // The level of a golden box follows from the best unlocked level, here 9: that level's
    // automatic spawn level plus 2.
    const int golden = StaticDatas::PlaneStaticDataDicByLevel.at(9).AUTOSpawnLevel + 2;
    for (int id : {2, 3}) {
        ASSERT_NE(run->Piece(id), nullptr);
        EXPECT_EQ(run->Piece(id)->Info.Level, golden);
        EXPECT_TRUE(run->Piece(id)->IsBoxing);
    }
    // Room again: the counted box comes first, and no free box drops while one is counted.
    run->Place(0).ClearPlane(true);
    run->Place(1).ClearPlane(true);
    run->H().Step();
    EXPECT_EQ(UserData::GoldenBoxRemain, 0);
    // Four cars less the two cleared plus one box makes 3. The next frame must leave it at 3
    // although a place is free, because the golden count is now 0.
    EXPECT_EQ(CarsOnBoard(), 3);
    run->H().Step();
    EXPECT_EQ(CarsOnBoard(), 3);
}

TEST_F(MainSceneTest, NormalBoxesComeFromTheFightAndTheFreeBoxEveryThirtySecondsWithoutResettingWhenFull) {
    auto run = Start([] {
        SetBoard({{0, 1}, {1, 1}, {2, 1}});
        GameDataManager::FightNormalBoxCount = 1;
    });
    run->H().Step();
    // The fight's box joined the counter at the end of the first frame and dropped.
    EXPECT_EQ(GameDataManager::FightNormalBoxCount, 0);
    // Zero in both counters with a box on the board: the fight's box was moved over and then used,
    // not lost or counted twice.
    EXPECT_EQ(UserData::NormalBoxRemain, 0);
    ASSERT_NE(run->Piece(3), nullptr);
    EXPECT_TRUE(run->Piece(3)->IsBoxing);
    EXPECT_EQ(run->Piece(3)->Info.Level, StaticDatas::PlaneStaticDataDicByLevel.at(1).AUTOSpawnLevel);

    // The board is full for 40 s: the free box waits, its clock runs on.
    run->H().RunFor(40, 0.1f);
    // A full board for 40 s must not restart the 30 s interval, which the drop on the first frame
    // with room shows.
    EXPECT_EQ(CarsOnBoard(), 4);
    run->Place(1).ClearPlane(true);
    run->H().Step();
    EXPECT_EQ(CarsOnBoard(), 4);  // dropped at once: 30 s had passed
    run->Place(1).ClearPlane(true);
    // The drop restarted the interval. After 29 s nothing may have come yet; another 1.2 s makes
    // 30.2 s and brings the box.
    run->H().RunFor(29, 0.1f);
    EXPECT_EQ(CarsOnBoard(), 3);
    run->H().RunFor(1.2, 0.1f);
    EXPECT_EQ(CarsOnBoard(), 4);
}

TEST_F(MainSceneTest, APendingFreeUpOfferKeepsTheLastEmptyPlaceFree) {
    auto run = Start([] {
        SetBoard({{0, 1}, {1, 1}, {2, 1}});
        UserData::NormalBoxRemain = 2;
    });
    run->Controller().IsFreeUping = true;
    // The scene's first frames already used one of the two boxes to fill place 3. Clearing the
    // place and setting the counter back to 2 gives the offer a known start: one empty place and
    // two boxes waiting.
    run->Place(3).ClearPlane(true);
    UserData::NormalBoxRemain = 2;
    // Boxes drop one per frame, so three frames would be enough to use both if the offer did not
    // hold them back.
    run->H().Step(3);
    EXPECT_EQ(UserData::NormalBoxRemain, 2);
    EXPECT_TRUE(run->Place(3).IsEmpty());
    run->Place(2).ClearPlane(true);
    run->H().Step(3);
    EXPECT_EQ(UserData::NormalBoxRemain, 1);  // two were empty: one box, one place kept
    run->Controller().IsFreeUping = false;
    // With the offer gone the reserved place is an ordinary one again, and the last counted box
    // takes it in the next frame.
    run->H().Step();
    EXPECT_EQ(UserData::NormalBoxRemain, 0);
}

TEST_F(MainSceneTest, TheFreeUpOfferOpensItsPanelWithTheCar) {
    auto run = Start();
    Events::Send(Texts::EventBuySushiFreeUp, std::string("Car_03"), 3);
    EXPECT_TRUE(run->Controller().FreeUpPanel->IsShown());
    EXPECT_TRUE(run->Controller().ActivePanelList.empty());  // shown without the stack
}

// ---------------------------------------------------------------- panels

TEST_F(MainSceneTest, APanelOpenedOverAnotherHidesItAndClosingRevealsIt) {
    auto run = Start();
    UIManager& controller = run->Controller();
    Events::Send(Texts::EventShowSpeedUpPanel);
    EXPECT_TRUE(controller.SpeedUpPanel->IsShown());
    MessageBoxParameter message;
    message.Title = "提示";
    Events::Send(Texts::EventShowMessageBoxPanel, message);
    EXPECT_FALSE(controller.SpeedUpPanel->IsShown());
    EXPECT_TRUE(controller.MessageBoxPanel->IsShown());
    // The hidden panel stays in the list beneath the new one; that is how closing the upper one
    // knows what to reveal. The back of the list is the panel on show.
    ASSERT_EQ(controller.ActivePanelList.size(), 2u);
    EXPECT_EQ(controller.ActivePanelList.back(), controller.MessageBoxPanel);

    // Opening a panel that is already stacked brings it to the top.
    Events::Send(Texts::EventShowSpeedUpPanel);
    EXPECT_EQ(controller.ActivePanelList.back(), controller.SpeedUpPanel);
    // Still two entries: the panel was moved, not added a second time. A duplicate would make it
    // reappear after being closed.
    EXPECT_EQ(controller.ActivePanelList.size(), 2u);
    EXPECT_FALSE(controller.MessageBoxPanel->IsShown());

    // The close event carries the panel's object. The message box was pushed under the speed-up
    // panel by the reopening, so it is the one revealed now.
    Events::Send(Texts::EventOnPanelClose, &controller.SpeedUpPanel->GetGameObject());
    EXPECT_FALSE(controller.SpeedUpPanel->IsShown());
    EXPECT_TRUE(controller.MessageBoxPanel->IsShown());
    Events::Send(Texts::EventOnPanelClose, &controller.MessageBoxPanel->GetGameObject());
    EXPECT_TRUE(controller.ActivePanelList.empty());
}

TEST_F(MainSceneTest, APanelDestroyedOnTheStackDropsOutOfIt) {
    auto run = Start();
    UIManager& controller = run->Controller();
    Events::Send(Texts::EventShowSpeedUpPanel);
    Events::Send(Texts::EventShowMessageBoxPanel, MessageBoxParameter{});
    tw::Object::Destroy(&controller.MessageBoxPanel->GetGameObject());
    // Destroy takes effect with the frame, so one frame has to pass before the weak handle reads
    // as empty.
    run->H().Step();
    EXPECT_FALSE(controller.MessageBoxPanel);

    Events::Send(Texts::EventShowQuestsPanel);
    // The dead entry is dropped when the next panel opens: speed-up and quests make 2, where a
    // kept leftover would make 3 and closing the quests panel would try to reveal a destroyed one.
    ASSERT_EQ(controller.ActivePanelList.size(), 2u);
    EXPECT_EQ(controller.ActivePanelList.front(), controller.SpeedUpPanel);
    Events::Send(Texts::EventOnPanelClose, &controller.QuestsPanel->GetGameObject());
    EXPECT_TRUE(controller.SpeedUpPanel->IsShown());
    EXPECT_EQ(controller.ActivePanelList.size(), 1u);
}

TEST_F(MainSceneTest, ButtonsOfLaterFeaturesRaiseTheirRequestsAndEmptySlotsDoNothing) {
    auto run = Start();
    struct Case {
        const char* button;
        std::string_view event;
    };
    EventCounter shop(Texts::EventShowPlaneShop);
    EventCounter boosts(Texts::EventShowBoostsShopPanel);
    EventCounter wheel(Texts::EventShowSpinWheelPanel);
    EventCounter drone(Texts::EventShowDronePanel);
    EventCounter library(Texts::EventShowCarLibraryPanel);
    EventCounter vip(Texts::EventShowVIPPanel);
    EventCounter diamonds(Texts::EventOnDiamondNotEnough);
    // A feature that has its panel opens it over the row: it is closed for the next tap.
    auto closePanels = [&run] {
        UIManager& controller = run->Controller();
        // Iterates over a copy, because OnPanelClose removes entries from ActivePanelList and
        // would invalidate the iterators of the list being walked.
        for (const tw::WeakRef<Panel>& open : std::vector(controller.ActivePanelList)) {
            controller.OnPanelClose(*open);
        }
        // The spin wheel and the hangar open outside the stack, so closing the stacked panels does
        // not reach them. Left open they would cover the button row and catch the next tap.
        for (tw::WeakRef<Panel> unstacked :
             {tw::WeakRef<Panel>(controller.SpinWheelPanel), tw::WeakRef<Panel>(controller.DronePanel)}) {
            if (unstacked) {
                unstacked->Hide();
            }
        }
    };
    for (const char* button : {"BtnShop", "BtnBoostsShop", "BtnSpinWheel", "BtnDrone", "BtnCarLibrary",
                               "BtnVIP", "BtnDiamondShop"}) {
        run->H().Tap(std::string("Canvas/MainPanel/Features/") + button);
        closePanels();
    }
    run->H().Tap("Canvas/MainPanel/BtnMoreDiamond");
    closePanels();
    EXPECT_EQ(shop.Count(), 1);
    EXPECT_EQ(boosts.Count(), 1);
    EXPECT_EQ(wheel.Count(), 1);
    EXPECT_EQ(drone.Count(), 1);
    EXPECT_EQ(library.Count(), 1);
    EXPECT_EQ(vip.Count(), 1);
    // Two buttons raise this request: BtnDiamondShop in the row and BtnMoreDiamond beside it.
    EXPECT_EQ(diamonds.Count(), 2);
    EXPECT_TRUE(run->Controller().ActivePanelList.empty());
    const auto sounds = run->TakeSounds();
    // Seven buttons from the loop plus BtnMoreDiamond, one click sound for each tap.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string(Texts::SoundPath_BtnClick)), 8);
}

TEST_F(MainSceneTest, SettingsShowWithoutTheStackAndQuestsOpenOnIt) {
    auto run = Start();
    run->H().Tap("Canvas/MainPanel/BtnSetting");
    EXPECT_TRUE(run->Controller().SettingPanel->IsShown());
    EXPECT_TRUE(run->Controller().ActivePanelList.empty());
    // Hidden directly, since a panel shown without the stack has no entry there to close. It has
    // to go before the quests button can be tapped.
    run->Controller().SettingPanel->Hide();
    run->H().Tap("Canvas/MainPanel/Features/BtnQuests");
    EXPECT_TRUE(run->Controller().QuestsPanel->IsShown());
    ASSERT_EQ(run->Controller().ActivePanelList.size(), 1u);
    EXPECT_EQ(run->Controller().ActivePanelList.back(), run->Controller().QuestsPanel);
}

TEST_F(MainSceneTest, ComingBackToTheGameAfterTwoMinutesOffersTheOfflineEarnings) {
    auto run = Start();
    run->H().App().SendFocus(false);
    // Losing the focus stores the moment of leaving; the return compares it with the clock. The
    // 120 s in between are well over the 60 s from which an absence is offered.
    EXPECT_NEAR(UserData::OfflineTime, MathUtils::GetCurrentTimeSecond(), 1);
    run->H().AdvanceClock(120);
    run->H().App().SendFocus(true);
    EXPECT_TRUE(run->Controller().OfflineEarningPanel->IsShown());
}

TEST_F(MainSceneTest, ANewLevelShowsTheUnlockPanel) {
    auto run = Start();
    Events::Send(Texts::EventNewPlaneUnlock, 2);
    EXPECT_TRUE(run->Controller().NewUnlockPanel->IsShown());
}

TEST_F(MainSceneTest, TheLoadingMaskFollowsItsEvent) {
    auto run = Start();
    Events::Send(Texts::EventShowLoading, true);
    EXPECT_TRUE(run->Controller().LoadingMask->ActiveSelf());
    Events::Send(Texts::EventShowLoading, false);
    EXPECT_FALSE(run->Controller().LoadingMask->ActiveSelf());
}

// ---------------------------------------------------------------- boosts and pay

TEST_F(MainSceneTest, TheUFOBonusTakenTwiceWithinItsWindowEndsSixtySecondsAfterTheFirstEnd) {
    auto run = Start();
    // Declared before the subscription whose handler writes into it by reference, so it is
    // destroyed after it.
    std::vector<bool> effect;
    tw::Subscription shown =
        Events::Listen(Texts::EventShowEarningUpEffect, [&effect](const bool& on) { effect.push_back(on); });
    const double start = tw::Time::GameTime();
    Events::Send(Texts::EventUFOEarningUp, 1.0f);  // the argument does not set the length
    EXPECT_TRUE(GameDataManager::IsUFOEarningUp);
    EXPECT_NEAR(run->Controller().UFOEarningUpEndTime(), start + 60, 0.01);
    const float ratio = UserData::GetBarCounterRatio();
    EXPECT_FLOAT_EQ(ratio, 5.0f);
    run->H().RunFor(20, 0.1f);
    Events::Send(Texts::EventUFOEarningUp, 60.0f);
    // Taken 20 s into the first window, the second bonus is added to that window's end: 60 + 60 =
    // 120 s after the start. Counting from the moment of taking it would give 80.
    EXPECT_NEAR(run->Controller().UFOEarningUpEndTime(), start + 120, 0.01);
    // 20 + 99 = 119 s after the start the bonus still runs; the 1.2 s that follow pass the end at
    // 120.
    run->H().RunFor(99, 0.1f);
    EXPECT_TRUE(GameDataManager::IsUFOEarningUp);
    run->H().RunFor(1.2, 0.1f);
    EXPECT_FALSE(GameDataManager::IsUFOEarningUp);
    // Each bonus announces the effect as on, but it is switched off once, at the extended end;
    // there is no off at the first window's end after 60 s.
    EXPECT_EQ(effect, (std::vector<bool>{true, true, false}));
}

TEST_F(MainSceneTest, SpeedUpTimeIsAddedOnTopOfWhatIsLeft) {
    auto run = Start();
    const double now = MathUtils::GetCurrentTimeSecond();
    UserData::SpeedUpTime = now + 100;
    Events::Send(Texts::EventOnSpeedUpEnter, 250.0f);
    // 100 s left plus 250 s bought gives 350 s from now.
    EXPECT_NEAR(UserData::SpeedUpTime, now + 350, 0.01);
    UserData::SpeedUpTime = now - 500;  // long over: nothing is left to keep
    Events::Send(Texts::EventOnSpeedUpEnter, 250.0f);
    // The new time is counted from now once the old end has passed. Added to the stale end it
    // would give now - 250, a boost that is over before it starts.
    EXPECT_NEAR(UserData::SpeedUpTime, now + 250, 0.01);
}

TEST_F(MainSceneTest, TheSpeedUpTimerShowsTheTimeLeftWhileTheBoostRuns) {
    auto run = Start();
    tw::Text* timer = run->Panel().TextSpeedUpTimer;
    EXPECT_FALSE(timer->GetGameObject().ActiveSelf());
    // 3725 s left when the frame shows it (the frame moves the clock by 1/60 s).
    UserData::SpeedUpTime = MathUtils::GetCurrentTimeSecond() + 3725.5;
    run->H().Step();
    EXPECT_TRUE(timer->GetGameObject().ActiveSelf());
    // 3725 s are 1 hour, 2 minutes and 5 seconds. The spare half second absorbs the frame's own
    // 1/60 s, which would otherwise bring the display down to 01:02:04.
    EXPECT_EQ(timer->GetText(), "01:02:05");
    // The board's animation clock runs twice as fast meanwhile.
    const double before = run->Controller().TweenClock().Elapsed();
    run->H().RunFor(1.0);
    // One second of play must advance the board's clock by about two; the tolerance covers the
    // division into frames.
    EXPECT_NEAR(run->Controller().TweenClock().Elapsed() - before, 2.0, 0.1);
    UserData::SpeedUpTime = 0;
    run->H().Step();
    EXPECT_FALSE(timer->GetGameObject().ActiveSelf());
}

TEST_F(MainSceneTest, BackFromAFightTheBoardsEarningsArePaidWithoutAPanel) {
    auto run = Start([] {
        SetBoard({{0, 3}, {1, 2}});
        UserData::CurrentCoin = 0;
    });
    // As the fight leaves it: entered 120 s ago, the fight flag still up.
    GameDataManager::IsFighting = true;
    GameDataManager::EnterFightTime = float(tw::Time::GameTime() - 120);
    // Read before the call, as the rate the payment is compared with. The fight is paid at the
    // full rate for its 120 s, without the offline rate that applies to an absence.
    const double perSecond = UserData::GetTotalEarningPerSec();
    run->Controller().CheckAndShowOfflineEarning();
    // The check takes the fight flag down, so a later call treats the player as ordinarily away or
    // present and does not pay for the same fight again.
    EXPECT_FALSE(GameDataManager::IsFighting);
    EXPECT_NEAR(UserData::CurrentCoin, 120 * perSecond, perSecond * 0.01);
    EXPECT_TRUE(run->Controller().ActivePanelList.empty());
}

TEST_F(MainSceneTest, AnAbsenceOfSixtySecondsIsOfferedFiftyNineIsNot) {
    const tw::DateTime start = tw::DateTime::FromCivil(2026, 6, 1, 12, 0, 0);
    for (int away : {59, 60}) {
        SCOPED_TRACE(away);
        // A folder for each case: the second case must not load the times and earnings saved by
        // the first.
        player_test::TempFolder awayFolder;
        {
            // The inner block destroys the first run before the second one is built; Quit has
            // stored the leaving time by then.
            RunOptions options;
            options.Time = start;
            MainRun first(awayFolder.Path(), options);
            first.Quit();
        }
        RunOptions options;
        options.Time = start.AddSeconds(away);
        MainRun again(awayFolder.Path(), options);
        const bool offered = again.Controller().OfflineEarningPanel->IsShown();
        // The limit is inclusive: 60 s are offered, 59 s are not. The stack size confirms that the
        // offer, unlike the free-up panel, is opened on the stack.
        EXPECT_EQ(offered, away >= 60);
        EXPECT_EQ(again.Controller().ActivePanelList.size(), away >= 60 ? 1u : 0u);
    }
}

// Taps an object wherever it is in the hierarchy.
void TapObject(tw::Harness& harness, const tw::GameObject& object) {
    // A panel that has just been shown may not have been laid out yet, and the centre computed
    // from it would miss the button.
    tw::Canvas::UpdateAllLayouts();
    harness.TapScreen(tw::RectTransform::Of(object)->ScreenCenter());
}

TEST_F(MainSceneTest, AfterAnHourAwayAVideoTriplesTheOfflineEarnings) {
    const tw::DateTime start = tw::DateTime::FromCivil(2026, 6, 1, 12, 0, 0);
    {
        RunOptions options;
        options.Time = start;
        // Saved by the first run and loaded by the second, so the absence is paid at the rate of
        // this board.
        options.Prepare = [] { SetBoard({{0, 5}, {1, 4}}); };
        MainRun first(folder.Path(), options);
        first.Quit();
    }
    RunOptions options;
    options.Time = start.AddSeconds(3600);
    MainRun again(folder.Path(), options);
    OfflineEarningPanel& panel = *again.Controller().OfflineEarningPanel;
    ASSERT_TRUE(panel.IsShown());
    // What a plain claim would pay: the seconds away times the board's rate times the offline
    // rate, the last one reducing or raising it as the player's records say.
    const double offered =
        3600 * UserData::GetTotalEarningPerSec() * double(UserData::GetOfflineEarningRate());
    again.H().RunFor(1.5);  // the video the launcher asked for has loaded
    // Read after the wait for the video, so that what the board earned meanwhile is not taken for
    // part of the reward.
    const double coins = UserData::CurrentCoin;
    const tw::Transform* video = panel.GetTransform().Find("Window/BtnVideoGet");
    ASSERT_NE(video, nullptr);
    TapObject(again.H(), video->GetGameObject());
    ASSERT_NE(again.H().Find("AdVideoOverlay"), nullptr);
    again.H().RunFor(5.5);  // the simulated video's countdown
    again.H().Tap("AdVideoOverlay/BtnClose");
    again.H().RunFor(0.5);
    // The whole gain is three times the offer, not the offer plus three times as much.
    EXPECT_NEAR(UserData::CurrentCoin - coins, 3 * offered, offered * 0.01 + 200);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_TRUE(again.Controller().ActivePanelList.empty());
}

TEST_F(MainSceneTest, NoOfflineOfferDuringTheTutorialOrAnAdOrForAnEmptyBoard) {
    const tw::DateTime start = tw::DateTime::FromCivil(2026, 6, 1, 12, 0, 0);
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    // The second run in each case starts an hour after the first, so the time away alone would
    // bring the offer. What must stop it is the one condition set here.
    const Case cases[] = {
        {"tutorial", [] { GuideManager::Instance().IsGuiding = true; }},
        {"ad", [] { UserData::IsPlayAd = true; }},
        {"empty board", [] { SetBoard({}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player_test::TempFolder caseFolder;
        {
            RunOptions options;
            options.Time = start;
            MainRun first(caseFolder.Path(), options);
            first.Quit();
        }
        RunOptions options;
        options.Time = start.AddSeconds(3600);
        options.Prepare = c.prepare;
        MainRun again(caseFolder.Path(), options);
        EXPECT_FALSE(again.Controller().OfflineEarningPanel->IsShown());
        // The guide manager is a single instance that outlives the run, so its flag is taken down
        // by hand or the next case would count as a tutorial too.
        GuideManager::Instance().IsGuiding = false;
    }
}

TEST_F(MainSceneTest, PlayingPastMidnightAnnouncesTheNewDayWithinThirtySeconds) {
    RunOptions options;
    options.Time = tw::DateTime::FromCivil(2026, 6, 1, 23, 59, 50);
    auto run = Start({}, options);
    EventCounter newDay(Texts::EventNewDayCome);
    run->H().RunFor(9, 0.1f);
    // 23:59:59, still the old day.
    EXPECT_EQ(newDay.Count(), 0);
    run->H().RunFor(31, 0.1f);  // midnight passed; a check follows within 30 s
    EXPECT_EQ(newDay.Count(), 1);
    EXPECT_EQ(UserData::LastOnlineDay, tw::DateTime::FromCivil(2026, 6, 2));
    run->H().RunFor(31, 0.1f);
    // A further 31 s contain another check, which finds the day already recorded and stays silent.
    EXPECT_EQ(newDay.Count(), 1);
}

TEST_F(MainSceneTest, ADayThatChangedAwayFromTheBoardIsAnnouncedOnceOnTheReturn) {
    RunOptions options;
    options.Time = tw::DateTime::FromCivil(2026, 6, 1, 23, 58, 0);
    auto run = Start({}, options);
    QuestsDynamicInfo* daily = nullptr;
    for (auto& [id, quest] : UserData::QuestsDynamicInfoDic) {
        if (quest.StaticData.AcceptType == AcceptType::Daily) {
            // The address is kept across the scene change, which works because the quest records
            // are static and the scene load does not replace the entries.
            daily = &quest;
            break;
        }
    }
    ASSERT_NE(daily, nullptr);
    // A claimed quest makes the daily reset visible: without it the state below would stay
    // Rewarded.
    daily->QuestsState = QuestsState::Rewarded;  // claimed today
    EventCounter newDay(Texts::EventNewDayCome);
    // Off to a fight (the board's day check does not run there) past midnight, and back.
    GameDataManager::IsFighting = true;
    // 23:58 plus five minutes is 00:03 on the next day. The fight flag makes the reload count as a
    // return from a fight.
    run->H().AdvanceClock(5 * 60);
    tw::SceneManager::LoadScene(Texts::SceneNameMain);
    run->H().Step(2);
    EXPECT_EQ(newDay.Count(), 1);
    EXPECT_EQ(UserData::LastOnlineDay, tw::DateTime::FromCivil(2026, 6, 2));
    EXPECT_EQ(daily->QuestsState, QuestsState::Doing) << "the daily quest is open again";
    EXPECT_EQ(daily->Progress, 0);
    run->H().RunFor(31, 0.1f);
    // The return has recorded the new day, so the periodic check that falls within these 31 s must
    // not announce it again.
    EXPECT_EQ(newDay.Count(), 1);
}

// ---------------------------------------------------------------- buy button

TEST(SmartBuy, TheLevelThatReachesTheTopMostCheaplyIsOffered) {
    // The top level costs 100 and the one below costs 50. Two cars of a level merge into one of
    // the next, and each purchase raises the price by 7 percent, so the first car already counts
    // at 53.5.
    auto price = [](int level) { return level == 2 ? 100.0 : 50.0; };
    // No level-1 car on the board: two more to buy, 50 x (1.07 + 1.07^2) = 111 > 100.
    EXPECT_EQ(ChooseSmartBuyLevel(2, price, [](int) { return 0; }), 2);
    // One already there: one more, 53.5 < 100.
    EXPECT_EQ(ChooseSmartBuyLevel(2, price, [](int) { return 1; }), 1);
    // 30 levels below the top the sum overflows, and 31 or more below are never looked at,
    // however cheap their cars.
    auto steep = [](int level) { return level == 40 ? 1e300 : level <= 10 ? 1e-300 : INFINITY; };
    // At level 10 it would take 2^30 cars, over a billion, and the growing price carries the sum
    // to infinity even from 1e-300. Levels 11 to 39 cost infinity from the start, which leaves the
    // top itself.
    EXPECT_EQ(ChooseSmartBuyLevel(40, steep, [](int) { return 0; }), 40);
    auto gentle = [](int level) { return level == 40 ? 1e30 : 1.0; };
    // Level 39 needs two cars, 1.07 + 1.1449 = 2.21. Level 38 would need four, about 4.75, and
    // lower levels more still, so the level next to the top wins.
    EXPECT_EQ(ChooseSmartBuyLevel(40, gentle, [](int) { return 0; }), 39);
}

TEST_F(MainSceneTest, TheBuyButtonShowsAffordabilityChargesRisingPricesAndReportsAFullBoard) {
    auto run = Start([] {
        SetBoard({{0, 1}});
        UserData::LastBuyCarLevel = 1;
        // One coin short of the 1000 that a level-1 car costs.
        UserData::CurrentCoin = 999;
    });
    MainPanel& panel = run->Panel();
    EXPECT_EQ(panel.OfferedLevel(), 1);
    EXPECT_DOUBLE_EQ(panel.OfferedPrice(), 1000);
    EXPECT_FLOAT_EQ(panel.BtnCreateSushiGroup->Alpha, 0.5f);
    EventCounter coinShort(Texts::EventOnCoinNotEnough);
    // The dimmed button still takes the tap: instead of buying, it reports the missing coins.
    run->H().Tap("Canvas/MainPanel/BtnCreate");
    EXPECT_EQ(coinShort.Count(), 1);
    EXPECT_EQ(CarsOnBoard(), 1);
    ASSERT_TRUE(run->Controller().BoostsShopPanel->IsShown());  // coins for diamonds, offered at once
    // Closed again because the shop covers the buy button and would catch the taps that follow.
    run->H().Tap("Canvas/Panels/BoostsShopPanel/Window/BtnClose");

    // Brings the balance to exactly 1e6, so the later sums come out even. The button brightens at
    // once, without a frame in between.
    GameDataManager::AddCoin(1e6 - 999);
    EXPECT_FLOAT_EQ(panel.BtnCreateSushiGroup->Alpha, 1.0f);
    run->H().Tap("Canvas/MainPanel/BtnCreate");
    EXPECT_EQ(UserData::ParkingPlaceInfoDic[1].PlaneLevel, 1);
    EXPECT_FALSE(run->Piece(1)->IsBoxing);  // bought cars come without a box
    EXPECT_DOUBLE_EQ(UserData::CurrentCoin, 1e6 - 1000);
    // The growth factor is a float widened to double, so the product is about 1070.00005 and floor
    // makes it 1070. Both purchases together leave 1000000 - 2070 = 997930 coins.
    EXPECT_DOUBLE_EQ(panel.OfferedPrice(), std::floor(1000 * double(1.07f)));
    run->H().Tap("Canvas/MainPanel/BtnCreate");
    EXPECT_DOUBLE_EQ(UserData::CurrentCoin, 1e6 - 1000 - std::floor(1000 * double(1.07f)));
    EXPECT_EQ(panel.TextCreatePrice->GetText(), MathUtils::GetSpecialUnitNumber(panel.OfferedPrice()));

    // The third purchase fills the last of the four places.
    run->H().Tap("Canvas/MainPanel/BtnCreate");
    ASSERT_EQ(CarsOnBoard(), 4);
    std::vector<std::string> tips;
    tw::Subscription tip = Events::Listen(Texts::EventShowTipMessage,
                                          [&tips](const std::string& text) { tips.push_back(text); });
    const double coins = UserData::CurrentCoin;
    run->H().Tap("Canvas/MainPanel/BtnCreate");
    EXPECT_EQ(tips, std::vector<std::string>{"车位已满"});
    // A full board is noticed before the payment, so the refused purchase costs nothing.
    EXPECT_EQ(UserData::CurrentCoin, coins);
}

TEST_F(MainSceneTest, SmartBuyOffersTheCheapestWayToTheTopAndOffOffersTheLastBoughtLevel) {
    auto run = Start([] {
        SetBoard({{0, 1}});
        UserData::UnlockedPlaneLevel = 6;
        UserData::LastBuyCarLevel = 1;
        UserData::OpenSmartBuyCar = false;
    });
    MainPanel& panel = run->Panel();
    EXPECT_EQ(panel.OfferedLevel(), 1);
    run->H().Tap("Canvas/MainPanel/BtnSmartBuy");
    EXPECT_TRUE(UserData::OpenSmartBuyCar);
    // The best level that may be bought is looked up from the unlocked level and can lie below it;
    // smart buy aims at this level, not at 6 itself.
    const int top = StaticDatas::CarCanBoughtLevelDic.at(6);
    auto price = [](int level) {
        return UserData::GetCurrentPriceById(StaticDatas::PlaneStaticDataDicByLevel.at(level).Id);
    };
    auto onBoard = [](int level) {
        int n = 0;
        for (const auto& [id, place] : UserData::ParkingPlaceInfoDic) {
            n += place.PlaneLevel == level ? 1 : 0;
        }
        return n;
    };
    // The choice itself is tested on its own above. Here the same function gets the live prices
    // and counts, which shows that the button feeds it the right ones.
    EXPECT_EQ(panel.OfferedLevel(), ChooseSmartBuyLevel(top, price, onBoard));
    EXPECT_EQ(panel.ImgSmartBuyCarToggle->Sprite, panel.SpriteSmartBuyCarToggle[0]);
    run->H().Tap("Canvas/MainPanel/BtnSmartBuy");
    // Switched off, the button goes back to LastBuyCarLevel, which the smart offer must not have
    // changed.
    EXPECT_EQ(panel.OfferedLevel(), 1);
    EXPECT_EQ(panel.ImgSmartBuyCarToggle->Sprite, panel.SpriteSmartBuyCarToggle[1]);
}

// ---------------------------------------------------------------- distance race

TEST_F(MainSceneTest, TicketsRefillToThreeAtTheFirstCheckOfANewDay) {
    RunOptions options;
    options.Time = tw::DateTime::FromCivil(2026, 6, 1, 23, 59, 59);
    auto run = Start(
        [] {
            // Past level 10, so the race is unlocked; the recovery date of today keeps the refill
            // away until midnight.
            UserData::CurrentFightLevel = 12;
            UserData::CurrentInfinityTicket = 0;
            UserData::LastRecoverInfinityTicketDate = tw::DateTime::FromCivil(2026, 6, 1);
        },
        options);
    MainPanel& panel = run->Panel();
    EXPECT_TRUE(panel.GroupUnlockInfinityFight->ActiveSelf());
    EXPECT_FALSE(panel.BtnInfinityFight->GetGameObject().ActiveSelf());
    // Without tickets the video button takes the place of the ordinary entry button.
    EXPECT_TRUE(panel.BtnVideoInfinityFight->GetGameObject().ActiveSelf());
    // One ticket rather than none, to tell the two ways of refilling apart: setting gives 3,
    // adding would give 4.
    UserData::CurrentInfinityTicket = 1;
    // One second before midnight plus 1.6 s reaches the new day and leaves time for the check that
    // notices it.
    run->H().RunFor(1.6, 0.1f);
    EXPECT_EQ(UserData::CurrentInfinityTicket, 3);  // set to the maximum, not added
    EXPECT_EQ(panel.TextInfinityFightTicket->GetText(), "3/3");
    EXPECT_TRUE(panel.BtnInfinityFight->GetGameObject().ActiveSelf());

    run->H().Tap("Canvas/MainPanel/GroupUnlockInfinityFight/BtnInfinityFight");
    EXPECT_EQ(UserData::CurrentInfinityTicket, 2);
    EXPECT_TRUE(GameDataManager::IsInfinityFighting);
    EXPECT_NE(FightController::Instance, nullptr) << "the tap took a ticket into the distance race";
}

TEST_F(MainSceneTest, TheDistanceRaceIsLockedBeforeLevelTen) {
    // Below the level 10 that opens the race.
    auto run = Start([] { UserData::CurrentFightLevel = 3; });
    MainPanel& panel = run->Panel();
    EXPECT_FALSE(panel.GroupUnlockInfinityFight->ActiveSelf());
    EXPECT_TRUE(panel.GroupLockInfinityFight->ActiveSelf());
    EXPECT_EQ(panel.TextInfinityFightUnlockDesc->GetText(), "完成第10关解锁");
    EXPECT_EQ(panel.TextFightLevel->GetText(), "第3关");
    EXPECT_EQ(panel.TextFightLevelProgress->GetText(), "已完成0.00%");
    std::vector<std::string> tips;
    tw::Subscription tip = Events::Listen(Texts::EventShowTipMessage,
                                          [&tips](const std::string& text) { tips.push_back(text); });
    const int tickets = UserData::CurrentInfinityTicket;
    run->H().Tap("Canvas/MainPanel/GroupLockInfinityFight");
    // The locked group answers a tap with its unlock text and takes no ticket.
    EXPECT_EQ(tips, std::vector<std::string>{"完成第10关解锁"});
    EXPECT_EQ(UserData::CurrentInfinityTicket, tickets);
}

// ---------------------------------------------------------------- debug menu

TEST_F(MainSceneTest, TheDebugMenuMovesTheClockAsAnAbsenceAndAddsCurrency) {
    auto run = Start([] { MainScene::EnableDebugMenu(true); });
    ASSERT_NE(run->H().Find("Canvas/DebugMenu"), nullptr);
    run->H().Tap("Canvas/DebugMenu/BtnDebug");
    const double coins = UserData::CurrentCoin;
    run->H().Tap("Canvas/DebugMenu/Window/BtnCoins");
    // At least the menu's amount: the board may have earned something on top while the frames of
    // the tap ran.
    EXPECT_GE(UserData::CurrentCoin, coins + 1e5);
    const int videos = UserData::VIPVideoSeenCount;
    const int cycle = UserData::CycleRewardVideoSeenCount;
    run->H().Tap("Canvas/DebugMenu/Window/BtnVideos");
    EXPECT_EQ(UserData::VIPVideoSeenCount, videos + 5);
    EXPECT_EQ(UserData::CycleRewardVideoSeenCount, cycle + 5);
    // Five more videos can raise the VIP level, whose message box would lie over the menu and
    // catch the next tap. Whether it comes depends on the level table, hence the condition.
    if (run->Controller().MessageBoxPanel->IsShown()) {
        run->Controller().OnPanelClose(*run->Controller().MessageBoxPanel);  // the VIP level-up
    }
    const tw::DateTime before = tw::Clock::Now();
    run->H().Tap("Canvas/DebugMenu/Window/BtnMinute");
    EXPECT_GE(tw::Clock::Now().TotalSeconds() - before.TotalSeconds(), 60);
    // Sixty seconds are just enough for an offer, so the jump is treated like a real absence.
    EXPECT_TRUE(run->Controller().OfflineEarningPanel->IsShown());
}

// "时间 +1天" and then a normal quit: the next launch, on the true clock, is ten minutes
// later, and must find it so (an offline time stored a day ahead would pay nothing).
TEST_F(MainSceneTest, TheDebugMenusClockOffsetStaysInItsRunAndTheMenuSaysSo) {
    const tw::DateTime start = tw::DateTime::FromCivil(2026, 6, 1, 12, 0, 0);
    {
        RunOptions options;
        options.Time = start;
        auto run = Start([] { MainScene::EnableDebugMenu(true); }, options);
        run->H().Tap("Canvas/DebugMenu/BtnDebug");
        const auto* note = run->H().Require("Canvas/DebugMenu/Window/ClockNote").GetComponent<tw::Text>();
        ASSERT_NE(note, nullptr);
        EXPECT_NE(note->GetText().find("当前：无"), std::string::npos) << note->GetText();
        run->H().Tap("Canvas/DebugMenu/Window/BtnDay");
        EXPECT_NE(note->GetText().find("当前：+1天"), std::string::npos) << note->GetText();
        EXPECT_NE(note->GetText().find("存档始终记真实时间"), std::string::npos);
        // The game's clock is a day ahead from here on, while the time that is saved must stay on
        // 1 June.
        EXPECT_EQ(tw::Clock::Today(), tw::DateTime::FromCivil(2026, 6, 2));
        run->H().Step(60);
        // The end of the boost is set on the shifted clock. Saving has to take the offset out of
        // it, or the next run would see a boost lasting a day longer.
        UserData::SpeedUpTime = MathUtils::GetCurrentTimeSecond() + 1000;  // a boost bought now
        run->Quit();
        // Stored on the true clock.
        EXPECT_EQ(tw::Settings::GetString(Texts::PPKey_LastOnlineDay), start.Date().ToIso8601());
        // The 60 frames and the taps took a few seconds at most, so anything from the start to 4 s
        // after it is accepted. A time with the offset still in it would be 86400 s too high.
        EXPECT_NEAR(std::stod(tw::Settings::GetString(Texts::PPKey_OfflineTime)), start.TotalSeconds() + 2,
                    2.0);
    }
    RunOptions later;
    later.Time = start.AddSeconds(600);
    auto again = Start({}, later);
    EXPECT_TRUE(again->Controller().OfflineEarningPanel->IsShown()) << "ten minutes away are paid for";
    // The second run is on the same true day, so no trace of 2 June may be left in the loaded
    // records.
    EXPECT_EQ(UserData::LastOnlineDay, start.Date());
    // The boost kept the time it had left: 1000 s less the ten minutes away.
    EXPECT_NEAR(UserData::SpeedUpTime - MathUtils::GetCurrentTimeSecond(), 400, 5);
}

}  // namespace
