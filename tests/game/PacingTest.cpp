// The pacing of the shipped data over six hours of play: a steady player without videos
// (tools/pacing/PacingBot.h) reaches car level 5 within 5 minutes, level 10 within the
// hour and level 15 within six, and never waits more than 10 minutes of earning for a
// purchase, both as it comes and spending its diamonds on upgrades. Quarter-second
// frames keep each run quick (about 16 s under the sanitizers);
// tools/pacing/pacing_run.cpp runs other lengths and frame sizes.

#include <gtest/gtest.h>

#include <iostream>

#include "BoardTestSupport.h"
#include "tools/pacing/PacingBot.h"

namespace {

// Plain, and spending its diamonds (quest rewards) on the upgrade steps and boosts.
class PacingTest : public testing::TestWithParam<bool> {};

TEST_P(PacingTest, SixHoursOfASteadyPlayerWithoutVideos) {
    player_test::TempFolder folder;
    board_test::MainRun run(folder.Path());
    run.Board().SeedRandom(1);
    pacing::Options options;
    options.SpendDiamonds = GetParam();
    pacing::Bot bot(run.H(), 0.25f, options);
    bot.PlayFor(6 * 3600);
    const pacing::Report& report = bot.Result();
    std::cout << report.Describe();
    ASSERT_TRUE(report.ReachedAt(5).has_value());
    EXPECT_LE(*report.ReachedAt(5), 5 * 60);
    ASSERT_TRUE(report.ReachedAt(10).has_value());
    EXPECT_LE(*report.ReachedAt(10), 60 * 60);
    ASSERT_TRUE(report.ReachedAt(15).has_value());
    EXPECT_LE(*report.ReachedAt(15), 6 * 60 * 60);
    EXPECT_LE(report.LongestWait, 10 * 60);
    if (GetParam()) {
        EXPECT_GE(report.UpgradesBought, 1);  // the first bar counter step costs nothing
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, PacingTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& spend) {
                             return spend.param ? "WithUpgrades" : "Plain";
                         });

}  // namespace
