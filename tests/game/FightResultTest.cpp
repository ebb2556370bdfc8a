// The fight's result panels in the running fight scene: the win panel's timeline and
// texts, its payment (plain, tripled for a video, free after the first win; once whatever
// is tapped; nothing for a failed video), the overtaking figure; the game-over panel's
// relive and giving up; the boxes the board drops after the return; and a game killed at
// any frame between the payment and the board, which pays once and loses no box.

#include <gtest/gtest.h>

#include <cmath>

#include "BoardTestSupport.h"
#include "FightTestSupport.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/board/UIManager.h"
#include "game/data/MathUtils.h"
#include "game/data/NumberText.h"
#include "game/data/StaticDatas.h"
#include "game/fight/BGScroller.h"
#include "game/fight/GameOverPanel.h"
#include "game/fight/GameWinPanel.h"
#include "game/meta/PassEvent.h"
#include "game/player/RewardLedger.h"
#include "game/services/AdServices.h"
#include "game/services/SimulatedAdNetwork.h"

using namespace game;
using fight_test::FightOptions;
using fight_test::FightRun;

namespace {

// WinPart and OverPart address what lies under each panel's Window. The pointer at the triple
// button hangs beside the Window, so tests reach it through winPath itself.
constexpr std::string_view winPath = "Canvas/GameWinPanel";
constexpr std::string_view overPath = "Canvas/GameOverPanel";

std::string WinPart(std::string_view part) {
    return std::string(winPath) + "/Window/" + std::string(part);
}
std::string OverPart(std::string_view part) {
    return std::string(overPath) + "/Window/" + std::string(part);
}

// What the fight collected, set just before it is won.
struct Loot {
    double Coin = 0;
    double Diamond = 0;
    int NormalBoxes = 0;
    int GoldBoxes = 0;
};

// Coins, diamonds and counted boxes of the player.
struct Wallet {
    double Coin = 0;
    double Diamond = 0;
    int NormalBoxes = 0;
    int GoldBoxes = 0;

    // The values fill the members in the order they are declared, so the two lists have to be kept
    // in step.
    static Wallet Now() {
        return {UserData::CurrentCoin, UserData::CurrentDiamond, UserData::NormalBoxRemain, UserData::GoldenBoxRemain};
    }
};

// Start brings up a fight and notes the player's wallet in `before`. Win or LoseTheCar ends that
// fight, the test then taps the panel and, where a video is involved, plays the ad network's part.
// Payments are checked as differences from `before`, so nothing may change the wallet between
// Start and the end of the fight.
class FightResultTest : public testing::Test {
protected:
    // A fight on `level` (or a distance race) with an empty board, so the board earns
    // nothing while it lasts and every coin after it is the fight's.
    void Start(int level, bool distance = false, bool videos = true) {
        FightOptions options;
        options.FightLevel = level;
        options.Distance = distance;
        options.Prepare = [] {
            board_test::SetBoard({});
            UserData::CurrentCoin = 1000;
            UserData::CurrentDiamond = 50;
        };
        // The new run is built before the assignment destroys the old one. A test that starts a
        // second fight has to reset `run` first, or two runs would exist at once.
        run = std::make_unique<FightRun>(folder.Path(), options);
        SimulatedAdNetwork& ads = Ads();
        ads.Setup().LoadDelay = 0.1f;
        // The scripted player leaves the outcome of a video to the test: WatchVideo, or a bare
        // close report, decides how it ends.
        ads.Setup().Player = SimulatedAdNetwork::Player::Scripted;
        ads.Setup().RewardedFill = videos;
        run->H().RunFor(1.2);  // the video the launcher asked for before these settings
        // Taken last, so that anything the start-up changes is already part of the baseline.
        before = Wallet::Now();
    }

    SimulatedAdNetwork& Ads() {
        return *run->H().Require(AdServices::ObjectName).GetComponent<SimulatedAdNetwork>();
    }

    // The fight ends as won with this loot; the panel opens in the same frame.
    void Win(const Loot& loot) {
        // Assigned, not added: whatever the fight picked up by itself is replaced, so the payment
        // can be worked out from the loot alone.
        GameDataManager::FightCoin = loot.Coin;
        GameDataManager::FightDiamond = loot.Diamond;
        GameDataManager::FightNormalBoxCount = loot.NormalBoxes;
        GameDataManager::FightGoldBoxCount = loot.GoldBoxes;
        run->Fight().StartSequence(run->Fight().DoWin(0));
        // A failed assertion here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(WinPanel().GetGameObject().ActiveSelf());
    }
    void LoseTheCar() {
        // Far more damage than a car has hit points, so a single hit is enough unless the car
        // cannot be hurt at that moment, as during a sprint.
        run->Car()->OnHurt(1e9, PlayerDeadSource::ByEnemyCar);
        run->H().Step();
    }

    GameWinPanel& WinPanel() { return *run->H().Require(winPath).GetComponent<GameWinPanel>(); }
    GameOverPanel& OverPanel() { return *run->H().Require(overPath).GetComponent<GameOverPanel>(); }
    // Hidden objects are found too, so this can answer false. A part that is active itself but
    // sits under a hidden parent counts as not shown.
    bool Shown(const std::string& path) { return run->H().Require(path).ActiveInHierarchy(); }
    std::string TextOf(const std::string& path) { return run->H().Require(path).GetComponent<tw::Text>()->Content; }

    // The player watches the video to its end and closes it.
    void WatchVideo() {
        // The reward has to be reported before the close. A close without it is how the tests play
        // a video that was abandoned early.
        Ads().ReportRewardVerify();
        Ads().ReportRewardClose();
        run->H().Step();
    }
    // Steps until the triple is paid, within `frames` frames; the board is not loaded
    // yet, so its boxes are all still counted.
    void PayAfterTheCountUp(int frames) {
        // Stops on the very frame the owed reward is cleared. Stepping on by a fixed number of
        // frames could let the board load and turn counted boxes into dropped ones.
        for (int i = 0; i < frames && !UserData::PendingFightReward.IsEmpty(); ++i) {
            run->H().Step();
        }
        ASSERT_TRUE(UserData::PendingFightReward.IsEmpty());
    }
    // Both are needed: the board has to be up and the fight gone, since either alone could hold in
    // the middle of the change of scenes.
    bool BackOnTheBoard() { return UIManager::Instance != nullptr && FightController::Instance == nullptr; }

    player_test::TempFolder folder;
    std::unique_ptr<FightRun> run;
    Wallet before;
};

// ---------------------------------------------------------------- the win panel's timeline

TEST_F(FightResultTest, TheWinPanelBringsInEachPartAtItsTimeAndCountsTheResultUp) {
    Start(3);
    UserData::FightScore = 1000;  // carried from an earlier try
    GameDataManager::FightDistanceScore = 800;
    GameDataManager::FightKillScore = 1200;
    GameDataManager::FightPropScore = 400;
    // The sum of the three parts above, 800 + 1200 + 400. The total line shows this try only and
    // leaves out the 1000 carried over.
    GameDataManager::FightScore = 2400;
    const int pass = StaticDatas::PassLevelScore();
    Win({12345, 7, 2, 1});

    EXPECT_EQ(TextOf(WinPart("GroupProgress/GroupLevelAnim/TextLevelTag/TextLevel")), "第3关");
    EXPECT_EQ(TextOf(WinPart("GroupProgress/GroupLevelAnim/TextNextLevelTag/TextNextLevel")), "第4关");
    EXPECT_EQ(TextOf(WinPart("GroupTotalScoreAnim/TextTotalScore")), "总分:2400");
    EXPECT_EQ(TextOf(WinPart("GroupTotalScoreAnim/TextExceedOthers")), "超越全国52%的车手");  // 3/120 + 0.5
    EXPECT_EQ(TextOf(WinPart("GroupLevelReward/TextLevelDiamond")), "X10");
    EXPECT_TRUE(Shown(WinPart("TextCongrats")));
    const tw::Image& bar = *WinPanel().ImgProgress;
    EXPECT_NEAR(bar.FillAmount, 1000.0f / float(pass), 1e-5) << "the bar starts at the carried score";

    // When each part comes in, to the frame.
    struct Part {
        std::string Path;
        double At;
    };
    const std::vector<Part> parts = {
        {WinPart("GroupInfosAnim"), 0.12},        {WinPart("GroupProgress/GroupLevelAnim"), 0.5},
        {WinPart("GroupTotalScoreAnim"), 1.2},    {WinPart("ImgRewardBoxBG"), 1.5},
        {WinPart("ImgRewardBoxBG/DiamondAnim"), 2.0}, {WinPart("ImgRewardBoxBG/CoinAnim"), 2.1},
        {WinPart("ImgRewardBoxBG/NormalBoxAnim"), 2.2}, {WinPart("ImgRewardBoxBG/GoldBoxAnim"), 2.3},
        {WinPart("BtnTripleGet"), 3.0},           {WinPart("BtnGet"), 5.0},
    };
    // -1 means not seen yet. Only the first frame that shows a part is recorded, and a part that
    // never comes keeps -1 and fails the comparison below.
    std::vector<double> cameAt(parts.size(), -1);
    std::string distanceHalfway, coinHalfway;
    float barAtHalfASecond = -1;
    // Frames of 10 ms, finer than the default step, so that each arrival is known to a hundredth
    // of a second.
    const double frame = 1.0 / 100;
    // Runs just past the last arrival, the plain get button at 5.0 s.
    while (WinPanel().Elapsed() < 5.2) {
        run->H().Step(1, float(frame));
        const double t = WinPanel().Elapsed();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (cameAt[i] < 0 && Shown(parts[i].Path)) {
                cameAt[i] = t;
            }
        }
        // The count starts at 1.0 s, and being half done at 1.25 s makes it half a second long:
        // 800 points at 16 a frame. That is why a difference of 20 is allowed below.
        if (distanceHalfway.empty() && t >= 1.25) {
            distanceHalfway = TextOf(WinPart("GroupInfosAnim/TextDistanceScore"));
            EXPECT_NEAR(t, 1.25, frame);
        }
        // A quarter of a second after the coins appear at 2.1 s, so the number should be on its
        // way. The test only asks that it is not yet the final one.
        if (coinHalfway.empty() && t >= 2.35) {
            coinHalfway = TextOf(WinPart("ImgRewardBoxBG/CoinAnim/TextCoin"));
        }
        // The bar has to be full by the moment the level tags come in, so it is read on the first
        // frame at or after 0.5 s.
        if (barAtHalfASecond < 0 && t >= 0.5) {
            barAtHalfASecond = bar.FillAmount;
        }
        if (t < 1.0) {
            EXPECT_EQ(TextOf(WinPart("GroupInfosAnim/TextKillScore")), "") << "before the sub-scores jump, at " << t;
        }
        if (t < 2.0) {
            EXPECT_EQ(TextOf(WinPart("ImgRewardBoxBG/DiamondAnim/TextDiamond")), "X0") << t;
        }
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // A part shows on the first frame at or after its time, so it can be up to one frame late;
        // the tiny extra absorbs rounding.
        EXPECT_NEAR(cameAt[i], parts[i].At, frame + 1e-6) << parts[i].Path;
    }
    EXPECT_FLOAT_EQ(barAtHalfASecond, 1.0f);
    EXPECT_NEAR(std::stoi(distanceHalfway), 400, 20);  // half of 800, give or take a frame
    EXPECT_EQ(TextOf(WinPart("GroupInfosAnim/TextDistanceScore")), "800");
    EXPECT_EQ(TextOf(WinPart("GroupInfosAnim/TextKillScore")), "1200");
    EXPECT_EQ(TextOf(WinPart("GroupInfosAnim/TextPropScore")), "400");
    EXPECT_EQ(coinHalfway.front(), 'X');
    EXPECT_NE(coinHalfway, "X" + MathUtils::GetSpecialUnitNumber(12345));
    EXPECT_EQ(TextOf(WinPart("ImgRewardBoxBG/CoinAnim/TextCoin")), "X" + MathUtils::GetSpecialUnitNumber(12345));
    EXPECT_EQ(TextOf(WinPart("ImgRewardBoxBG/DiamondAnim/TextDiamond")), "X7");
    EXPECT_EQ(TextOf(WinPart("ImgRewardBoxBG/NormalBoxAnim/TextNormalBoxCount")), "X2");
    EXPECT_EQ(TextOf(WinPart("ImgRewardBoxBG/GoldBoxAnim/TextGoldBoxCount")), "X1");
    EXPECT_FALSE(Shown(std::string(winPath) + "/GuideTripleGet")) << "only after the first win";
}

// Race decides which input counts; the other one is a zero that must not matter.
struct ExceedCase {
    bool Race;
    float Distance;
    int Level;
    int Percent;
};

// On a level the share is level / 120 + 0.5, cut to whole percent: level 1 gives 0.508, so 50,
// level 60 gives exactly 100, and level 90 would give 125 but stops at 100. In a race 2000 units
// give 20 whichever sign they have, and 25000 stop at 100.
TEST(FightResultFormulaTest, TheOvertakingFigureGrowsWithTheDistanceOrTheLevelUpToAll) {
    for (const ExceedCase& c : {ExceedCase{true, 2000, 0, 20}, ExceedCase{true, -2000, 0, 20},
                                ExceedCase{true, 25000, 0, 100}, ExceedCase{false, 0, 60, 100},
                                ExceedCase{false, 0, 1, 50}, ExceedCase{false, 0, 90, 100}}) {
        EXPECT_EQ(GameWinPanel::ExceedOthersPercent(c.Race, c.Distance, c.Level), c.Percent)
            << (c.Race ? "distance " : "level ") << (c.Race ? c.Distance : float(c.Level));
    }
}

TEST_F(FightResultTest, ADistanceRaceOf2000UnitsReads2Point00KmAndOvertakesAFifthWithoutTheLevelParts) {
    Start(12, true);
    // Longer than the 2000 units of this race, so the best line has to keep the old record.
    UserData::InfinityMatchBestDistance = 3000;
    // The road has to stand still before its offset is set, or the distance would run on past 2000
    // before the race ends.
    BGScroller::Instance->StopMove = true;
    BGScroller::Instance->BGScroll->SetLocalPosition({0, -2000, 0});
    LoseTheCar();  // the race's end is its win
    ASSERT_TRUE(WinPanel().GetGameObject().ActiveSelf());
    EXPECT_EQ(TextOf(WinPart("GroupTotalScoreAnim/TextTotalScore")), "里程:2.00km");
    EXPECT_EQ(TextOf(WinPart("GroupTotalScoreAnim/TextExceedOthers")), "超越全国20%的车手");
    EXPECT_EQ(TextOf(WinPart("TextRaceBest")), "最远里程:3.00km");
    EXPECT_FALSE(Shown(WinPart("TextCongrats")));
    EXPECT_FALSE(Shown(WinPart("GroupLevelReward")));
    EXPECT_FALSE(Shown(WinPart("GroupProgress")));
    // Past 3.0 s, when the last part checked here would have come in, so a part still hidden is
    // left out and not merely late.
    run->H().RunFor(3.1);
    EXPECT_TRUE(Shown(WinPart("GroupTotalScoreAnim")));
    EXPECT_FALSE(Shown(WinPart("GroupInfosAnim"))) << "a race has no sub-scores";
    EXPECT_FALSE(Shown(std::string(winPath) + "/GuideTripleGet"));
}

// ---------------------------------------------------------------- payments

enum class Take { Get, TripleByVideo };

// Times multiplies the whole result, the level's diamonds included. A race has no such diamonds,
// hence the 0 in its rows.
struct PaymentCase {
    const char* Name;
    bool Race;
    Take How;
    int Times;
    int LevelDiamonds;
};

// The parameter comes in through the interface and not TestWithParam, because the fixture already
// derives from testing::Test and a second such base would be ambiguous.
class FightPaymentTest : public FightResultTest, public testing::WithParamInterface<PaymentCase> {};

// Worked through for the tripled level: 2500 x 3 = 7500 coins, (6 + 10) x 3 = 48 diamonds, 2 x 3 =
// 6 normal boxes and 1 x 3 = 3 gold ones. The tripled race pays 6 x 3 = 18 diamonds and is
// otherwise the same.
TEST_P(FightPaymentTest, TheResultIsPaidOnceWithTheLevelsDiamondsAndTheBoxesJoinTheCountedBoxes) {
    const PaymentCase& c = GetParam();
    Start(4, c.Race);
    Win({2500, 6, 2, 1});
    const std::string video =
        c.Race ? std::string(Texts::VideoParameterTripleInfinityFightReward) : std::string(Texts::VideoParameterTripleFightReward);
    // Past 5.0 s, when the plain get button comes in; before that there would be nothing to tap.
    run->H().RunFor(5.1);
    if (c.How == Take::Get) {
        run->H().Tap(WinPart("BtnGet"));
    } else {
        run->H().Tap(WinPart("BtnTripleGet"));
        run->H().Step();
        WatchVideo();
        EXPECT_TRUE(WinPanel().IsVideoReward());
        EXPECT_EQ(UserData::CurrentCoin, before.Coin) << "paid after the count-up";
        run->H().Tap(WinPart("BtnGet"));  // taken already: nothing more
        // Stops a little short of the two seconds, so the next line can show that nothing has been
        // paid yet. The fifteen frames after it, a quarter of a second, then cover the payment.
        run->H().RunFor(1.8);
        EXPECT_EQ(UserData::CurrentCoin, before.Coin);
        PayAfterTheCountUp(15);  // two seconds after the video
        bool asked = false;
        for (const auto& record : run->Analytics()->Of("A", "event")) {
            // A record may come without parameters, so they are checked before the tag is looked
            // up. One match among all the records is enough.
            const std::string* tag = record.Parameters ? record.Parameters->Find("tag") : nullptr;
            asked = asked || (record.Name == "RewardedVideo" && tag && *tag == video);
        }
        EXPECT_TRUE(asked) << "the video asked for as " << video;
    }
    EXPECT_DOUBLE_EQ(UserData::CurrentCoin, before.Coin + 2500.0 * c.Times);
    EXPECT_DOUBLE_EQ(UserData::CurrentDiamond, before.Diamond + (6.0 + c.LevelDiamonds) * c.Times);
    // Checked before the next step, while the board is not loaded; afterwards it would start
    // turning these counts into boxes in its places.
    EXPECT_EQ(UserData::NormalBoxRemain, before.NormalBoxes + 2 * c.Times) << "counted, to drop on the board";
    EXPECT_EQ(UserData::GoldenBoxRemain, before.GoldBoxes + 1 * c.Times);
    EXPECT_TRUE(UserData::PendingFightReward.IsEmpty());
    // Coins are kept as text in the settings, so the comparison uses the same formatting and not a
    // number.
    EXPECT_EQ(tw::Settings::GetString(Texts::PPKey_CurrentCoin), NumberText::General(UserData::CurrentCoin))
        << "saved with the payment";
    run->H().Step(2);
    EXPECT_TRUE(BackOnTheBoard());
}

// The generator gives each case its name in the test list; such names may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Win, FightPaymentTest,
                         testing::Values(PaymentCase{"LevelGet", false, Take::Get, 1, 10},
                                         PaymentCase{"LevelTriple", false, Take::TripleByVideo, 3, 10},
                                         PaymentCase{"RaceGet", true, Take::Get, 1, 0},
                                         PaymentCase{"RaceTriple", true, Take::TripleByVideo, 3, 0}),
                         [](const testing::TestParamInfo<PaymentCase>& param) { return param.param.Name; });

TEST_F(FightResultTest, ASecondTapPaysNothingWhicheverButtonItIs) {
    Start(4);
    Win({300, 2, 1, 0});
    run->H().RunFor(5.1);
    GameWinPanel& panel = WinPanel();
    // The handlers are called directly with no frame between them, so the panel itself has to
    // refuse the later calls; a hidden button could not do it.
    panel.OnClickNormalGet();
    panel.OnClickNormalGet();
    panel.OnClickVideoGet();
    EXPECT_DOUBLE_EQ(UserData::CurrentCoin, before.Coin + 300);
    // 2 from the loot and 10 for the level, paid once.
    EXPECT_DOUBLE_EQ(UserData::CurrentDiamond, before.Diamond + 12);
    EXPECT_EQ(UserData::NormalBoxRemain, before.NormalBoxes + 1);
    EXPECT_FALSE(UserData::IsPlayAd) << "no video after the get";
}

struct FailedVideoCase {
    const char* Name;
    bool Loaded;  // false: no video to show; true: shown and closed before its end
};

class FightFailedVideoTest : public FightResultTest, public testing::WithParamInterface<FailedVideoCase> {};

// Both rows must leave the panel as if the triple had never been tapped: the reward still owed at
// its plain size, the wallet untouched and the fight scene still up.
TEST_P(FightFailedVideoTest, AFailedTripleVideoChangesNothingAndThePlainGetStillPays) {
    // Loaded becomes the network's fill setting, so the second row has no video to offer from the
    // start.
    Start(4, false, GetParam().Loaded);
    Win({800, 3, 1, 1});
    // Past 3.0 s, when the triple button comes in, but before the plain one would come by itself
    // at 5.0 s.
    run->H().RunFor(3.1);
    int messages = 0;
    auto onMessage = Events::Listen(Texts::EventShowMessageBoxPanel, [&messages](const MessageBoxParameter&) { ++messages; });
    run->H().Tap(WinPart("BtnTripleGet"));
    run->H().Step();
    if (GetParam().Loaded) {
        Ads().ReportRewardClose();  // closed before the reward
        run->H().Step();
    } else {
        EXPECT_EQ(messages, 1) << "the player is told";
        ASSERT_TRUE(Shown("Canvas/FightPanels/MessageBoxPanel"));
        run->H().Tap("Canvas/FightPanels/MessageBoxPanel/Window/BtnOk");
    }
    // Longer than the two seconds a triple waits before paying, so a payment wrongly under way
    // would have shown by now.
    run->H().RunFor(3);
    EXPECT_FALSE(WinPanel().IsVideoReward());
    EXPECT_DOUBLE_EQ(UserData::CurrentCoin, before.Coin);
    // The diamonds are 3 from the loot and 10 for the level. The reward is recorded as owed when
    // the fight is won, before any button is tapped.
    EXPECT_EQ(UserData::PendingFightReward, (FightReward{800, 13, 1, 1})) << "owed since the win, not tripled";
    EXPECT_TRUE(Shown(WinPart("BtnGet"))) << "offered at once after the triple was asked for";
    EXPECT_FALSE(BackOnTheBoard());

    run->H().Tap(WinPart("BtnGet"));
    EXPECT_DOUBLE_EQ(UserData::CurrentCoin, before.Coin + 800);
    EXPECT_DOUBLE_EQ(UserData::CurrentDiamond, before.Diamond + 13);
}

INSTANTIATE_TEST_SUITE_P(Video, FightFailedVideoTest,
                         testing::Values(FailedVideoCase{"ClosedEarly", true}, FailedVideoCase{"NoneToShow", false}),
                         [](const testing::TestParamInfo<FailedVideoCase>& param) { return param.param.Name; });

TEST_F(FightResultTest, TheFirstWinPointsAtTheTripleAndTriplesWithoutAVideo) {
    Start(1);
    Win({100, 1, 1, 0});
    // The pointer comes with the triple button at 3.0 s; 2.9 s and 3.1 s check both sides of that
    // moment.
    run->H().RunFor(2.9);
    EXPECT_FALSE(Shown(std::string(winPath) + "/GuideTripleGet"));
    run->H().RunFor(0.2);
    ASSERT_TRUE(Shown(std::string(winPath) + "/GuideTripleGet"));
    PassEvent& relay = *WinPanel().GuideTripleGetPassEvent;
    EXPECT_EQ(relay.CurrentPassType(), GuideObjectEventType::Click);
    EXPECT_EQ(relay.CurrentGuideObject(), &WinPanel().BtnTripleGet->GetGameObject());

    // The tap lands on the pointer's relay, which hands it to the button.
    run->H().RunFor(0.5);  // the button has popped in
    // The button's screen position is read right after, so the layout is brought up to date first.
    tw::Canvas::UpdateAllLayouts();
    const tw::Vector2 button = tw::RectTransform::Of(WinPanel().BtnTripleGet->GetGameObject())->ScreenCenter();
    // Tapped by position and not by path, because what matters is which object receives the touch.
    // The pointer's relay lies over the button and has to be the one hit.
    tw::GameObject* hit = run->H().TapScreen(button);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit, &relay.GetGameObject());
    EXPECT_TRUE(WinPanel().IsVideoReward()) << "at once";
    EXPECT_FALSE(UserData::IsPlayAd) << "without a video";
    EXPECT_FALSE(Shown(std::string(winPath) + "/GuideTripleGet"));
    // Three times 100 coins, 1 + 10 diamonds and 1 normal box. The tripled amount is owed at once,
    // though it reaches the wallet only after the count-up.
    EXPECT_EQ(UserData::PendingFightReward, (FightReward{300, 33, 3, 0})) << "owed from the tap";
    run->H().RunFor(1.5);  // 0.8 s into the rise from 10 to 30
    EXPECT_EQ(TextOf(WinPart("GroupLevelReward/TextLevelDiamond")), "X20");
    // 1.5 s have passed since the tap; 32 frames more reach just over two seconds.
    PayAfterTheCountUp(32);
    EXPECT_DOUBLE_EQ(UserData::CurrentCoin, before.Coin + 300);
    EXPECT_DOUBLE_EQ(UserData::CurrentDiamond, before.Diamond + 33);
    EXPECT_EQ(UserData::NormalBoxRemain, before.NormalBoxes + 3);
}

// ---------------------------------------------------------------- game over

TEST_F(FightResultTest, TheFirstLevelRelivesAtOnceAndLaterLevelsForAVideoAsOftenAsThePlayerLikes) {
    Start(1);
    LoseTheCar();
    ASSERT_TRUE(OverPanel().GetGameObject().ActiveSelf());
    EXPECT_TRUE(Shown(OverPart("BtnContinueGuide")));
    EXPECT_FALSE(Shown(OverPart("BtnContinue")));
    EXPECT_TRUE(OverPanel().animation->IsPlaying(GameOverPanel::ScaleInGuideClip));
    run->H().RunFor(0.5);
    run->H().Tap(OverPart("BtnContinueGuide"));
    EXPECT_FALSE(OverPanel().GetGameObject().ActiveSelf());
    EXPECT_EQ(run->Fight().CurrentState, FightState::Fighting);
    EXPECT_FALSE(UserData::IsPlayAd);

    // The old run has to be gone before Start builds the next one.
    run.reset();
    Start(3);
    // Two rounds, since a relive that worked only once would pass the first.
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE("relive " + std::to_string(life + 1));
        run->FingerDown();
        // At most 600 frames of 1/30 s, 20 s in all, twice what the sprint needs. The finger is
        // down so that game time runs at full speed meanwhile.
        for (int i = 0; i < 600 && run->Fight().IsSprint; ++i) {
            run->H().Step(1, 1.0f / 30);  // the relive's sprint (10 s) cannot be hurt
        }
        run->FingerUp();
        // This fight is not quieted, so traffic may have destroyed the car already. Either way the
        // fight is lost by the next check.
        if (run->Car()) {
            LoseTheCar();
        }
        ASSERT_TRUE(OverPanel().GetGameObject().ActiveSelf());
        EXPECT_TRUE(Shown(OverPart("BtnContinue")));
        EXPECT_FALSE(Shown(OverPart("BtnContinueGuide")));
        run->H().RunFor(0.5);
        run->H().Tap(OverPart("BtnContinue"));
        run->H().Step();
        EXPECT_EQ(run->Fight().CurrentState, FightState::Lost) << "not before the video";
        WatchVideo();
        EXPECT_FALSE(OverPanel().GetGameObject().ActiveSelf());
        EXPECT_EQ(run->Fight().CurrentState, FightState::Fighting);
        // Well beyond the 0.1 s loading delay set in Start; without this wait the next round could
        // find no video ready.
        run->H().RunFor(0.4);  // the next video loads
    }
}

TEST_F(FightResultTest, GivingUpCarriesHalfTheTryAndLosesItsLootReportingTheFailedLevelToBothServices) {
    Start(3);
    UserData::FightScore = 500;
    UserData::FightKillEnemyCount = 4;
    // With the road standing still the distance adds nothing, so the scores written below stay as
    // they are.
    BGScroller::Instance->StopMove = true;
    run->FingerDown();
    run->H().Step();
    LoseTheCar();
    // Written after the car is lost, when the panel is already open with older numbers; that is
    // why Init is called again further down.
    GameDataManager::FightScore = 3001;
    GameDataManager::FightKillNumber = 9;
    GameDataManager::FightCoin = 5000;
    GameDataManager::FightDiamond = 4;
    GameDataManager::FightNormalBoxCount = 2;
    GameDataManager::FightGoldBoxCount = 1;
    OverPanel().Init();  // shows the try as it now stands
    EXPECT_EQ(TextOf(OverPart("TextScore")), "3501/" + std::to_string(StaticDatas::PassLevelScore()));
    // The percentage is cut, not rounded. With a pass score of 5000, 3501 points are 70.02, shown
    // as 70%.
    EXPECT_EQ(TextOf(OverPart("GroupProgress/ImgProgress/TextProgress")),
              std::to_string(int(3501.0f / float(StaticDatas::PassLevelScore()) * 100)) + "%");
    EXPECT_EQ(TextOf(OverPart("GroupProgress/TextLevelTag/TextLevel")), "第3关");

    run->H().RunFor(0.5);
    run->H().Tap(OverPart("BtnBack"));
    // A second tap that counted would add another 1500 to the carried score and report the failed
    // level twice.
    OverPanel().OnClickBackToMain();  // a second tap before the board loads
    // Half of 3001 in whole numbers is 1500, added to the 500 already carried. The kills go the
    // same way: half of 9 is 4, on top of 4.
    EXPECT_EQ(UserData::FightScore, 500 + 1500);
    EXPECT_EQ(UserData::FightKillEnemyCount, 4 + 4);
    EXPECT_EQ(tw::Settings::GetInt(Texts::PPKey_FightScore), 2000) << "kept at once";
    // A lost fight may be running slowed down, and the board must not inherit that time scale.
    EXPECT_FLOAT_EQ(tw::Time::TimeScale(), 1.0f);
    const auto& analytics = *run->Analytics();
    ASSERT_EQ(analytics.Of("A", "levelFail").size(), 1u);
    EXPECT_EQ(analytics.Of("A", "levelFail")[0].Name, "3");
    const auto missionsFailed = analytics.Of("B", "missionFailed");
    ASSERT_EQ(missionsFailed.size(), 1u);
    EXPECT_EQ(missionsFailed[0].Name, "3");
    const auto& failed = missionsFailed[0].Parameters;
    ASSERT_TRUE(failed && failed->Find("cause"));
    EXPECT_EQ(*failed->Find("cause"), "cancel");

    run->H().Step(3);
    ASSERT_TRUE(BackOnTheBoard());
    EXPECT_EQ(UserData::CurrentFightLevel, 3);
    EXPECT_DOUBLE_EQ(UserData::CurrentCoin, before.Coin);
    EXPECT_DOUBLE_EQ(UserData::CurrentDiamond, before.Diamond);
    // The try's 2 normal boxes and 1 gold one are neither counted nor left for the board to drop.
    EXPECT_EQ(UserData::NormalBoxRemain + UserData::GoldenBoxRemain, 0);
}

// ---------------------------------------------------------------- boxes on the board

int BoxesOnBoard(board_test::MainRun* /*unused*/, int level) {
    int boxes = 0;
    // Needs the board to be up, since the places are reached through its manager.
    for (ParkingPlace* place : UIManager::Instance->ParkingManager->Places()) {
        Plane* piece = place->PlaneInstance;
        // An empty place has no piece. An opened piece of the same level is not counted either,
        // only one still in its box.
        boxes += piece && piece->IsBoxing && piece->Info.Level == level ? 1 : 0;
    }
    return boxes;
}

// The level inside a normal box follows from the player's highest unlocked plane. A gold box holds
// one UFOGoldenBoxUpLevel higher, which is how the tests tell the two apart on the board.
int BaseBoxLevel() {
    return StaticDatas::PlaneStaticDataDicByLevel.at(UserData::UnlockedPlaneLevel).AUTOSpawnLevel;
}

TEST_F(FightResultTest, TheBoxesOfTheFightDropOnTheBoardAfterTheReturnGoldFirst) {
    Start(4);
    Win({0, 0, 2, 1});
    run->H().RunFor(5.1);
    run->H().Tap(WinPart("BtnGet"));
    run->H().Step(2);
    ASSERT_TRUE(BackOnTheBoard());
    // Two frames brought the board back; four more are enough for all three boxes to drop, which
    // the zero count at the end confirms.
    run->H().Step(4);
    EXPECT_EQ(BoxesOnBoard(nullptr, BaseBoxLevel() + StaticDatas::UFOGoldenBoxUpLevel), 1);
    EXPECT_EQ(BoxesOnBoard(nullptr, BaseBoxLevel()), 2);
    EXPECT_EQ(UserData::NormalBoxRemain + UserData::GoldenBoxRemain, 0);
}

// ---------------------------------------------------------------- killed after the tap

enum class KillAfter { Nothing, Get, FreeTriple };  // the first win's triple is free

// One row is one moment of being killed: what was tapped, and how many frames the game still
// lived.
struct KillCase {
    const char* Name;
    KillAfter Tap;
    int FramesAfterTap;
};

// Not built on FightResultTest: that one starts straight in a fight, while this test has to go in
// from the board and launch the game twice on one folder.
class FightPaymentKillTest : public testing::TestWithParam<KillCase> {};

// The fight is entered from the board and won; the player takes the result (or nothing:
// the game is closed on the panel), and the game is killed (no save of its own) that many
// frames later, between the payment and the board, or while the board drops the boxes.
// The next launch finds the result paid once and every box either counted or on the board.
TEST_P(FightPaymentKillTest, ARelaunchFindsTheResultPaidOnceAndEveryBoxCountedOrOnTheBoard) {
    const KillCase& c = GetParam();
    const Loot loot{4000, 5, 2, 1};
    // Only the first level's win triples without a video, so this choice also sets the fight level
    // below.
    const bool triple = c.Tap == KillAfter::FreeTriple;
    const int times = triple ? 3 : 1;
    player_test::TempFolder folder;
    Wallet start;
    {
        board_test::RunOptions options;
        options.Prepare = [triple] {
            board_test::SetBoard({});
            UserData::CurrentFightLevel = triple ? 1 : 4;
            UserData::UnlockedPlaneLevel = 5;
        };
        board_test::MainRun run(folder.Path(), options);
        start = Wallet::Now();
        run.H().Tap("Canvas/MainPanel/BtnFight");
        run.H().Step(2);
        ASSERT_NE(FightController::Instance, nullptr);
        FightController& fight = *FightController::Instance;
        GameDataManager::FightCoin = loot.Coin;
        GameDataManager::FightDiamond = loot.Diamond;
        GameDataManager::FightNormalBoxCount = loot.NormalBoxes;
        GameDataManager::FightGoldBoxCount = loot.GoldBoxes;
        fight.StartSequence(fight.DoWin(0));
        // Coarser frames of 1/20 s get past the get button's arrival at 5.0 s with less stepping.
        run.H().RunFor(5.1, 1.0f / 20);
        if (c.Tap == KillAfter::FreeTriple) {
            // On the first win the pointer's relay covers the button, so the tap goes to the
            // screen position. The plain get button below is tapped by its path.
            run.H().TapScreen(run.H().ScreenCenterOf(WinPart("BtnTripleGet")));
        } else if (c.Tap == KillAfter::Get) {
            run.H().Tap(WinPart("BtnGet"));
        }
        run.H().Step(c.FramesAfterTap);
    }  // killed
    // The same folder but default options: the test sets up no board or level this time, so the
    // second launch works from what the first one left there.
    board_test::MainRun again(folder.Path());
    again.H().Step(6);  // anything still owed is paid and the counted boxes drop
    // For the free triple that is 4000 x 3 = 12000 coins and (5 + 10) x 3 = 45 diamonds. With
    // nothing tapped the plain result still has to arrive, 4000 and 15.
    EXPECT_DOUBLE_EQ(UserData::CurrentCoin, start.Coin + loot.Coin * times);
    EXPECT_DOUBLE_EQ(UserData::CurrentDiamond, start.Diamond + (loot.Diamond + StaticDatas::LevelDiamond) * times);
    const int base = BaseBoxLevel();
    // Only the sum is fixed. A tripled win owes 6 normal boxes, and how many of them are still
    // counted or already lie on the board depends on the frame of the kill.
    EXPECT_EQ(UserData::NormalBoxRemain + BoxesOnBoard(nullptr, base), loot.NormalBoxes * times);
    EXPECT_EQ(UserData::GoldenBoxRemain + BoxesOnBoard(nullptr, base + StaticDatas::UFOGoldenBoxUpLevel),
              loot.GoldBoxes * times);
    EXPECT_TRUE(UserData::PendingFightReward.IsEmpty());
}

// The frame counts lie closest together where things change: right after the plain get, which pays
// at once and then loads the board, and around frame 120, where the triple pays. The earlier
// triple rows cover a game killed while the reward is only owed.
std::vector<KillCase> KillCases() {
    std::vector<KillCase> cases;
    for (int frames : {0, 1, 2, 3, 4, 6}) {
        cases.push_back({"Get", KillAfter::Get, frames});
    }
    // The triple pays two seconds (120 frames) after the tap.
    for (int frames : {1, 60, 119, 120, 121, 122, 123, 125}) {
        cases.push_back({"FreeTriple", KillAfter::FreeTriple, frames});
    }
    cases.push_back({"Nothing", KillAfter::Nothing, 0});  // closed on the panel: the plain result
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Kill, FightPaymentKillTest, testing::ValuesIn(KillCases()),
                         [](const testing::TestParamInfo<KillCase>& param) {
                             // The frame count is part of the name because several rows share the
                             // same first part, and test names within a suite must be unique; the
                             // first row becomes GetAfter0.
                             return std::string(param.param.Name) + "After" + std::to_string(param.param.FramesAfterTap);
                         });

}  // namespace
