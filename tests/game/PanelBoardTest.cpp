// The board's panels driven as a player drives them, through their built layouts:
// the offline earnings offer, the speed-up shop, the free-up offer, the new-unlock
// celebration and the earnings bonus glow.

#include "PanelTestSupport.h"
#include "engine/tween/Tweens.h"
#include "game/board/EarningUpEffectPanel.h"
#include "game/board/FreeUpPanel.h"
#include "game/board/NewUnlockPanel.h"
#include "game/board/OfflineEarningPanel.h"
#include "game/board/SpeedUpPanel.h"
#include "game/data/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/scenes/MainScenePanels.h"

using namespace game;
using panel_test::Click;
using panel_test::CountOf;

namespace {

// Only these cars on the board, no boost of any kind.
void BoardWith(std::initializer_list<int> levels) {
    // Every place is emptied first, so cars from the starting data cannot add to the earnings. The
    // new cars then go in by the dictionary's order, and places past the end of the list stay
    // empty but keep their Owned flag.
    for (auto& [id, place] : UserData::ParkingPlaceInfoDic) {
        place.PlaneLevel = 0;
    }
    auto level = levels.begin();
    for (auto& [id, place] : UserData::ParkingPlaceInfoDic) {
        if (level == levels.end()) {
            break;
        }
        place.Owned = true;
        place.PlaneLevel = *level++;
    }
    // The tests work out earnings by hand, such as 5 + 5 for two level-1 cars, so boosts left over
    // from the starting data are cleared too.
    UserData::SpeedUpTime = 0;
    UserData::VIPLevel = 0;
    UserData::UnlockedBarCounterLevel = 0;
}

class PanelBoardTest : public panel_test::PanelTest {
protected:
    // Call this before the purchase, since speed-ups sent earlier are not recorded. Each event
    // adds its seconds to SpeedUps, so the list shows both how many were bought and how long each
    // one is.
    void Watch() {
        speedUps =
            Events::Listen(Texts::EventOnSpeedUpEnter, [this](const float& s) { SpeedUps.push_back(s); });
    }

    // The order matters: verify earns the reward and close ends the video. A close alone is the
    // early exit, which pays nothing. The frame after them runs before the caller looks at the
    // results.
    void RewardVideo() {
        run.AdNetwork().ReportRewardVerify();
        run.AdNetwork().ReportRewardClose();
        run.Harness().Step();
    }

    std::vector<float> SpeedUps;
    // Declared after SpeedUps so that it is destroyed first, because its handler writes into that
    // list.
    tw::Subscription speedUps;
};

// --- offline earnings ---

TEST_F(PanelBoardTest, TwoHoursAwayAtTenCoinsASecondOfferSevenThousandTwoHundred) {
    BoardWith({1, 1});  // 5 + 5 coins a second
    // The rate is pinned down first, so a wrong offer below cannot come from a wrong board.
    ASSERT_DOUBLE_EQ(UserData::GetTotalEarningPerSec(), 10);
    auto& panel = Open(BuildOfflineEarningPanel);
    panel.ShowEarning(2 * 3600);

    // Two hours at 10 coins a second would be 72000, so the offer of 7200 is a tenth of the full
    // earnings.
    EXPECT_NEAR(panel.Earning(), 7200, 1e-3);
    EXPECT_EQ(panel.TextEarning->Content, "7.2K");
    const double coins = UserData::CurrentCoin;
    run.Harness().Tap(PathOf(panel, "BtnGet"));

    EXPECT_NEAR(UserData::CurrentCoin - coins, 7200, 1e-3);
    EXPECT_EQ(stage.Closed, std::vector<std::string>{"OfflineEarningPanel"});
    EXPECT_EQ(CountOf(run.Sounds(), Click), 1);
}

TEST_F(PanelBoardTest, TheVideoTriplesTheOfferAndAVideoClosedEarlyLeavesItOpen) {
    BoardWith({1, 1});
    run.LoadVideo();
    auto& panel = Open(BuildOfflineEarningPanel);
    panel.ShowEarning(2 * 3600);
    const double coins = UserData::CurrentCoin;

    // First try: the video is closed without verify. The coins must be exactly unchanged and the
    // panel still open, so that the offer can be taken again.
    run.Harness().Tap(PathOf(panel, "BtnVideoGet"));
    run.AdNetwork().ReportRewardClose();  // closed before the reward
    run.Harness().Step();
    EXPECT_TRUE(panel.IsShown());
    EXPECT_TRUE(stage.Closed.empty());
    EXPECT_EQ(UserData::CurrentCoin, coins);

    run.LoadVideo();
    run.Harness().Tap(PathOf(panel, "BtnVideoGet"));
    RewardVideo();
    // Three times the plain offer: 3 x 7200 = 21600. The balance was noted before the first try,
    // so this also shows that the early close paid nothing.
    EXPECT_NEAR(UserData::CurrentCoin - coins, 21600, 1e-3);
    EXPECT_EQ(stage.Closed, std::vector<std::string>{"OfflineEarningPanel"});
}

TEST_F(PanelBoardTest, ClosingTheOfferForfeitsIt) {
    BoardWith({3});
    auto& panel = Open(BuildOfflineEarningPanel);
    panel.ShowEarning(600);
    const double coins = UserData::CurrentCoin;
    run.Harness().Tap(PathOf(panel, "BtnClose"));
    EXPECT_EQ(UserData::CurrentCoin, coins);
    EXPECT_EQ(stage.Closed, std::vector<std::string>{"OfflineEarningPanel"});
    EXPECT_EQ(CountOf(run.Sounds(), Click), 1);
}

// --- speed-up ---

TEST_F(PanelBoardTest, TheSpeedUpShopShowsItsOfferTheTimeLeftAndTheBar) {
    auto& panel = Open(BuildSpeedUpPanel);
    EXPECT_EQ(panel.TextPrice->Content, "10");
    EXPECT_EQ(panel.TextDesc->Content, "250 秒超强加速时间");

    struct Case {
        double Left;
        const char* Timer;
        float Fill;
    };
    // The bar is full at 2000 seconds, so 400 fills a fifth, and longer times stay at 1. Time
    // already run out reads as zero. 90061 seconds is one day, 1 hour, 1 minute and 1 second, and
    // the timer leaves out the whole day.
    for (const Case c : {Case{0, "00:00:00", 0}, Case{-30, "00:00:00", 0}, Case{400, "00:06:40", 0.2f},
                         Case{2000, "00:33:20", 1}, Case{90061, "01:01:01", 1}}) {
        SCOPED_TRACE(c.Timer);
        // The extra half second keeps the passing frame from taking the timer down to the second
        // before: a little under 400.5 still reads 00:06:40. On the bar it is only 0.5 / 2000 =
        // 0.00025, well inside the tolerance.
        UserData::SpeedUpTime = MathUtils::GetCurrentTimeSecond() + c.Left + 0.5;
        run.Harness().Step();
        EXPECT_EQ(panel.TextTimer->Content, c.Timer);
        EXPECT_NEAR(panel.ImgProgress->FillAmount, c.Fill, 0.001f);
    }
}

TEST_F(PanelBoardTest, DiamondsBuyTheSpeedUpWhileTheyLastAndEveryPressClicks) {
    Watch();
    // At 10 diamonds each, 25 pay for two: 25, 15, 5. The third press finds too few and leaves the
    // 5 alone, yet it still clicks.
    UserData::CurrentDiamond = 25;
    auto& panel = Open(BuildSpeedUpPanel);
    for (int press = 0; press < 3; ++press) {
        run.Harness().Tap(PathOf(panel, "BtnDiamondBuySpeedUp"));
    }
    EXPECT_EQ(SpeedUps, (std::vector<float>{250, 250}));
    EXPECT_EQ(UserData::CurrentDiamond, 5);
    EXPECT_TRUE(run.Messages.empty()) << "too few diamonds: nothing happens, no message";
    EXPECT_EQ(CountOf(run.Sounds(), Click), 3);
}

TEST_F(PanelBoardTest, TheVideoBuysTheSpeedUpAndClicksOnlyWithTheReward) {
    Watch();
    run.LoadVideo();
    auto& panel = Open(BuildSpeedUpPanel);
    run.Harness().Tap(PathOf(panel, "BtnVideoBuySpeedUp"));
    // The press on the video button is silent, unlike the diamond button. The single click comes
    // once the reward is in.
    EXPECT_EQ(CountOf(run.Sounds(), Click), 0);
    RewardVideo();
    EXPECT_EQ(SpeedUps, std::vector<float>{250});
    EXPECT_EQ(CountOf(run.Sounds(), Click), 1);

    run.Harness().Tap(PathOf(panel, "BtnClose"));
    EXPECT_EQ(stage.Closed, std::vector<std::string>{"SpeedUpPanel"});
}

// --- free-up ---

TEST_F(PanelBoardTest, TheFreeUpOfferShowsTheChosenCarAndTheOneTwoLevelsUp) {
    auto& panel = Open(BuildFreeUpPanel);
    panel.Init("Car_03", 3);
    EXPECT_EQ(panel.TextCurrentLevel->Content, "LV.3");
    EXPECT_EQ(panel.TextTargetLevel->Content, "LV.5");
    EXPECT_EQ(panel.ImgCurrentIcon->Sprite->Path, "UIAssets/Sprites/Cars/car_03");
    EXPECT_EQ(panel.ImgTargetIcon->Sprite->Path, "UIAssets/Sprites/Cars/car_05");
    EXPECT_TRUE(panel.GroupBottom->ActiveSelf());
    // The target car starts at TargetP1, with the bottom group still showing.
    EXPECT_NEAR(panel.GroupTarget->Position().x, panel.TargetP1->Position().x, 1e-4);
    EXPECT_NEAR(panel.GroupTarget->Position().y, panel.TargetP1->Position().y, 1e-4);
}

// --- new unlock ---

TEST_F(PanelBoardTest, LevelFiveIsRevealedFromTwoLevelFourCarsAndItsBarsFill) {
    auto& panel = Open(BuildNewUnlockPanel);
    panel.Play(5);

    EXPECT_EQ(panel.Left->Sprite->Path, "UIAssets/Sprites/Cars/car_04");
    EXPECT_EQ(panel.Right->Sprite->Path, "UIAssets/Sprites/Cars/car_04");
    EXPECT_EQ(panel.Hidden->Sprite->Path, "UIAssets/Sprites/Cars/car_05");
    EXPECT_EQ(panel.TextLevel->Content, "LV.5");
    EXPECT_TRUE(panel.animation->IsPlaying());
    // One frame into the reveal, the new car is still at scale 0 and the coin bar is practically
    // empty, so nothing is given away early.
    run.Harness().Step();
    EXPECT_EQ(panel.Hidden->GetTransform().LocalScale().x, 0) << "the new car waits for the merge";
    EXPECT_LT(panel.ImgCoins->FillAmount, 0.01f);

    // Two seconds outlast the animation, so the checks below see its final state: the new car at
    // full size, the left old one shrunk to nothing and the bars filled.
    run.Harness().RunFor(2.0);
    const PlaneStaticData& car = *StaticDatas::PlaneStaticDataDicByLevel.Find(5);
    // The table's first and last cars are the two ends of the scale for each bar, which relies on
    // the table running from the weakest to the best.
    const PlaneStaticData& best = StaticDatas::PlaneStaticDatas.back();
    EXPECT_FALSE(panel.animation->IsPlaying());
    EXPECT_FLOAT_EQ(panel.Hidden->GetTransform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(panel.Left->GetTransform().LocalScale().x, 0);
    const PlaneStaticData& first = StaticDatas::PlaneStaticDatas.front();
    EXPECT_NEAR(panel.ImgAttack->FillAmount,
                NewUnlockPanel::StatShare(car.DefaultAttack, first.DefaultAttack, best.DefaultAttack), 1e-5);
    EXPECT_NEAR(panel.ImgHP->FillAmount,
                NewUnlockPanel::StatShare(car.DefaultHp, first.DefaultHp, best.DefaultHp), 1e-5);
    // The coin bar is measured by the car's level, not by a coin figure: level 5 on a scale from 1
    // to the best level.
    EXPECT_NEAR(panel.ImgCoins->FillAmount, NewUnlockPanel::StatShare(5, 1, best.Level), 1e-5);

    run.Harness().Tap(PathOf(panel, "BtnOk"));
    EXPECT_FALSE(panel.IsShown());
    EXPECT_TRUE(stage.Closed.empty()) << "it hides itself, off the stack";
    EXPECT_EQ(CountOf(run.Sounds(), Click), 1);
}

TEST_F(PanelBoardTest, ANewUnlockDuringTheRevealStartsItOver) {
    auto& panel = Open(BuildNewUnlockPanel);
    panel.Play(5);
    run.Harness().RunFor(0.5);
    panel.Play(6);
    // One frame after the second Play, the new car must be back at scale 0 with the level-6
    // picture. Whatever the first reveal had already scaled up has to be undone.
    run.Harness().Step();
    EXPECT_EQ(panel.Hidden->Sprite->Path, "UIAssets/Sprites/Cars/car_06");
    EXPECT_EQ(panel.Hidden->GetTransform().LocalScale().x, 0);
    run.Harness().RunFor(2.0);
    EXPECT_NEAR(panel.ImgCoins->FillAmount,
                NewUnlockPanel::StatShare(6, 1, StaticDatas::PlaneStaticDatas.back().Level), 1e-5);
}

TEST_F(PanelBoardTest, TheEarlyCarsBarsAreVisibleAndGrowLevelByLevelUpToFullAtTheTop) {
    auto& panel = Open(BuildNewUnlockPanel);
    // The number of cars is used as the top level, which holds as long as levels count up from 1
    // without gaps.
    const int top = int(StaticDatas::PlaneStaticDatas.size());
    // Starting from zero makes the first comparison, at level 2, ask just for a bar that is not
    // empty. Later ones ask for strict growth, so the table must hold more than seven cars.
    float previous[3] = {0, 0, 0};
    for (const int level : {2, 3, 4, 5, 6, 7, top}) {
        SCOPED_TRACE(level);
        panel.Play(level);
        run.Harness().RunFor(2.0);
        const float fills[3] = {panel.ImgAttack->FillAmount, panel.ImgHP->FillAmount,
                                panel.ImgCoins->FillAmount};
        for (int bar = 0; bar < 3; ++bar) {
            EXPECT_GE(fills[bar], 0.1f) << "bar " << bar << " reads as a bar, not as empty";
            EXPECT_GT(fills[bar], previous[bar]) << "bar " << bar << " grows with the level";
            previous[bar] = fills[bar];
        }
    }
    // After the loop, previous holds the fills of the top car, whose three bars must all be full.
    for (const float full : previous) {
        EXPECT_FLOAT_EQ(full, 1.0f);
    }
    // One scale for every stat: a stat worth twice the first car's fills the same share.
    EXPECT_FLOAT_EQ(NewUnlockPanel::StatShare(2, 1, 40), NewUnlockPanel::StatShare(200, 100, 4000));
    // The share stays between 0 and 1: a stat below the first car's gives an empty bar, and 80
    // against a best of 40 gives a full one, not two.
    EXPECT_EQ(NewUnlockPanel::StatShare(0, 1, 40), 0.0f);
    EXPECT_EQ(NewUnlockPanel::StatShare(80, 1, 40), 1.0f);
}

// --- earning-up glow ---

TEST_F(PanelBoardTest, TheBonusGlowStartsAndStopsWithTheBonus) {
    EarningUpEffectPanel* panel = stage.Assemble(BuildEarningUpEffectPanel);
    run.Harness().Step();
    ASSERT_TRUE(panel->EffectParticle());
    EXPECT_FALSE(panel->Effect->ActiveSelf());

    Events::Send(Texts::EventShowEarningUpEffect, true);
    EXPECT_TRUE(panel->Effect->ActiveSelf());
    EXPECT_TRUE(panel->EffectParticle()->IsEmitting());
    run.Harness().RunFor(1.0);
    EXPECT_GT(panel->EffectParticle()->ParticleCount(), 0);

    Events::Send(Texts::EventShowEarningUpEffect, false);
    // Stopping ends the emission at once, but particles already out live on, so the count is
    // checked only after three more seconds.
    EXPECT_FALSE(panel->EffectParticle()->IsEmitting());
    run.Harness().RunFor(3.0);
    EXPECT_EQ(panel->EffectParticle()->ParticleCount(), 0) << "the glow dies away";

    Events::Send(Texts::EventShowEarningUpEffect, true);  // the next bonus
    EXPECT_TRUE(panel->EffectParticle()->IsEmitting());
}

TEST_F(PanelBoardTest, TheBonusGlowKeepsOutOfAWindowOpenOverTheBoard) {
    // Both are built on the same stage, and the window stays unshown until the glow is running.
    EarningUpEffectPanel* glow = stage.Assemble(BuildEarningUpEffectPanel);
    OfflineEarningPanel* window = stage.Assemble(BuildOfflineEarningPanel);
    Events::Send(Texts::EventShowEarningUpEffect, true);
    run.Harness().RunFor(0.5);
    tw::ParticleEffect& particle = *glow->EffectParticle();
    EXPECT_TRUE(particle.Enabled());

    window->Show();
    run.Harness().Step();
    // While the window is open the particles are switched off, but the bonus is not ended. That is
    // why no second event is needed after Hide to see the glow emitting again.
    EXPECT_FALSE(particle.Enabled()) << "not drawn over the window";
    run.Harness().RunFor(0.5);
    window->Hide();
    run.Harness().Step();
    EXPECT_TRUE(particle.Enabled());
    EXPECT_TRUE(particle.IsEmitting()) << "the bonus still runs";
}

}  // namespace
