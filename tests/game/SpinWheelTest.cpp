// The lucky wheel with the shipped setup (8 slices, 4 to 6 seconds, one turn a second):
// a uniform draw, the stop under the pointer for every slice, a spin as the player
// makes it, and a prize paid once even when the game closes mid-turn.

#include <array>
#include <cmath>

#include "MetaSceneSupport.h"
#include "game/board/UIManager.h"
#include "game/data/WheelSetup.h"
#include "game/meta/MessageBoxPanel.h"
#include "game/meta/SpinWheel.h"
#include "game/player/GameDataManager.h"

using namespace game;

namespace {

// fmod keeps the sign of its first argument, so an angle of -405 leaves -45, and adding 360 gives
// 315. Angles a whole number of turns apart thus compare as equal.
float Mod360(float angle) {
    const float m = std::fmod(angle, 360.0f);
    return m < 0 ? m + 360.0f : m;
}

class SpinWheelTest : public meta_test::MetaSceneTest {
protected:
    // Returns a reference, so it can only use EXPECT here: the bare return inside an ASSERT does
    // not compile in a function with a result.
    SpinWheel& Open() {
        run->H().Tap("Canvas/MainPanel/Features/BtnSpinWheel");
        SpinWheel& wheel = *run->Controller().SpinWheelPanel;
        EXPECT_TRUE(wheel.IsShown());
        EXPECT_TRUE(wheel.Ready());
        run->H().RunFor(0.3);
        return wheel;
    }
    MessageBoxPanel& Message() { return *run->Controller().MessageBoxPanel; }
    // Counts the places whose car is still boxed. A golden box that drops on the board leaves
    // GoldenBoxRemain, so the prize check adds both numbers.
    int CarsInBoxes() {
        int boxed = 0;
        for (ParkingPlace* place : run->Board().Places()) {
            boxed += place->PlaneInstance && place->PlaneInstance->IsBoxing ? 1 : 0;
        }
        return boxed;
    }
};

TEST_F(SpinWheelTest, TheDrawIsUniformOverSlicesAndWholeSecondsBelowTheMaximum) {
    Start();
    const SpinWheelSetup setup = LoadSpinWheelSetup();
    // The fixed seed repeats the same generator sequence on each run, so the tolerances below do
    // not fail by chance now and then.
    std::mt19937 random(20261224);
    constexpr int draws = 80000;
    std::array<int, 8> slices{};
    std::array<int, 8> seconds{};
    for (int i = 0; i < draws; ++i) {
        const SpinWheel::Draw draw = SpinWheel::DrawOutcome(setup, random);
        // The checked at() throws on an outcome outside 0 to 7 instead of counting past the array.
        ++slices.at(std::size_t(draw.reward));
        ++seconds.at(std::size_t(draw.seconds));
    }
    // 10000 expected per slice, one standard deviation about 94: 5 % is over five.
    for (int count : slices) {
        EXPECT_NEAR(count, draws / 8, draws / 8 * 0.05);
    }
    // The neighbours of the valid range are checked for exactly zero, since the 5 % tolerance
    // below would let a few stray draws pass.
    EXPECT_EQ(seconds[3] + seconds[7], 0) << "4, 5 or 6 seconds, never the maximum 7";
    for (int s = 4; s <= 6; ++s) {
        // About 26667 expected for each duration with a standard deviation near 133, so 5 % is
        // about ten deviations.
        EXPECT_NEAR(seconds.at(std::size_t(s)), draws / 3, draws / 3 * 0.05);
    }
}

TEST_F(SpinWheelTest, EverySliceStopsUnderThePointerWhateverTheStartingAngle) {
    Start();
    SpinWheel& wheel = Open();
    EXPECT_EQ(wheel.AnglePerItem(), 45);
    for (int slice = 0; slice < 8; ++slice) {
        SCOPED_TRACE(slice);
        // The outcome is given, not drawn: one second, then the slice. The same wheel serves all
        // rounds, so slice 3 is entered after the stop at 90 degrees.
        wheel.StartSpin({1, slice});
        EXPECT_TRUE(wheel.Spinning());
        EXPECT_FALSE(wheel.BtnBack->ActiveSelf()) << "no closing mid-turn";
        run->H().RunFor(1.1);
        EXPECT_FALSE(wheel.Spinning());
        EXPECT_NEAR(Mod360(wheel.Angle()), float(slice * 45), 1e-3);
        // The slice itself sits at the top: its place on the wheel plus the wheel's turn.
        EXPECT_NEAR(Mod360(wheel.chunkSlices[std::size_t(slice)].root->LocalRotationZ() + wheel.Angle()), 0, 1e-3);
        ASSERT_TRUE(Message().IsShown());
        run->H().RunFor(2.5);
        EXPECT_TRUE(wheel.chunkSlices[std::size_t(slice)].spRend->ActiveSelf()) << "the blink ends lit";
        Tap(Message(), "Window/BtnOk");
        // Time for the payment to finish. The prize must no longer be owed before the next round
        // starts its own.
        run->H().RunFor(1.6);
        EXPECT_TRUE(UserData::PendingRewards.empty());
    }
}

TEST_F(SpinWheelTest, AVideoSpinsTheWheelAndTheMessagePaysThePrize) {
    Start([] { UserData::CurrentDiamond = 0; });
    SpinWheel& wheel = Open();
    Tap(wheel, "Window/BtnSpin");
    EXPECT_FALSE(wheel.Spinning()) << "not before the video";
    WatchVideo();
    ASSERT_TRUE(wheel.Spinning());
    // The draw is random here, so the prize is looked up from the wheel's own choice, and the
    // switch below checks whichever kind came up.
    const int slice = wheel.SelectedReward();
    const RewardItem item = LoadSpinWheelSetup().rewarItem.at(std::size_t(slice));
    wheel.OnClickStartSpin();  // ignored while the wheel turns
    // Longer than the longest turn of 6 seconds.
    run->H().RunFor(7);
    EXPECT_FALSE(wheel.Spinning());
    ASSERT_TRUE(Message().IsShown());
    // rfind from position 0 can only match at the very start, so this is a prefix test and further
    // text may follow the description.
    EXPECT_EQ(Message().TextRewardDesc->Content.rfind(item.messageDesc, 0), 0u);

    const double coins = UserData::CurrentCoin;
    const int boxes = UserData::GoldenBoxRemain;
    const double rate = UserData::GetTotalEarningPerSec();
    Tap(Message(), "Window/BtnOk");
    run->H().RunFor(1.6);
    switch (item.rewardType) {
        case RewardType::Diamond:
            EXPECT_EQ(UserData::CurrentDiamond, item.rewardQuantity);
            break;
        case RewardType::Coin:
            // At least, not exactly: the cars go on earning while the message pays.
            EXPECT_GE(UserData::CurrentCoin, coins + rate * item.rewardQuantity);
            break;
        case RewardType::GoldenBox:
            EXPECT_GT(UserData::GoldenBoxRemain + CarsInBoxes(), boxes);
            break;
        case RewardType::CoinRatio:
            EXPECT_TRUE(GameDataManager::IsUFOEarningUp);
            break;
        case RewardType::SpeedUp:
            EXPECT_TRUE(UserData::IsSpeedUp());
            break;
    }
    EXPECT_TRUE(UserData::PendingRewards.empty());
    wheel.OnClickGetReward();  // nothing is owed any more
    EXPECT_TRUE(wheel.BtnBack->ActiveSelf());
}

TEST_F(SpinWheelTest, APrizeWhoseGameClosedMidTurnIsPaidOnceAtTheNextStart) {
    Start([] { UserData::CurrentDiamond = 0; });
    SpinWheel& wheel = Open();
    // Four seconds long, so the game ends with about three still to turn.
    wheel.StartSpin({4, 1});  // slice 1: 10 diamonds
    run->H().RunFor(1);
    run.reset();  // killed mid-turn
    {
        // The inner block ends this game before the third one opens the same folder.
        board_test::MainRun again(folder.Path());
        again.H().RunFor(2);
        EXPECT_EQ(UserData::CurrentDiamond, 10);
    }
    board_test::MainRun third(folder.Path());
    third.H().RunFor(2);
    // A prize still owed after the second start would be paid again and give 20.
    EXPECT_EQ(UserData::CurrentDiamond, 10);
}

}  // namespace
