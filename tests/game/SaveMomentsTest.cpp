// When the player state is stored, and that what is stored is always a state the player
// had: a merge killed at any frame of its clip, restarted on the same data folder.

#include <gtest/gtest.h>

#include <map>

#include "BoardTestSupport.h"
#include "engine/storage/Settings.h"
#include "game/data/Texts.h"

using namespace game;
using board_test::MainRun;
using board_test::RunOptions;
using board_test::SetBoard;

namespace {

// ---------------------------------------------------------------- merges

struct MergeCase {
    const char* Name;
    int UnlockedBefore;  // 3: the merge of two level-3 cars reaches a new level
};

class MergeKillTest : public testing::TestWithParam<MergeCase> {};

// Two level-3 cars merge (place 0 dragged onto place 1); at each frame of the clip a
// save is taken (as focus loss would) and the game is killed: no quit, no later save.
// The next launch must find the board after the merge, never both cars nor neither.
TEST_P(MergeKillTest, AKillAtAnyFrameOfTheMergeClipRestartsWithTheMergedBoard) {
    const MergeCase& c = GetParam();
    const int clipFrames = int(Plane::MergeDuration * 60) + 2;  // and a frame past its end
    for (int frame = 0; frame <= clipFrames; ++frame) {
        SCOPED_TRACE("killed " + std::to_string(frame) + " frames after the drop");
        player_test::TempFolder folder;
        {
            RunOptions options;
            options.Prepare = [&c] {
                SetBoard({{0, 3}, {1, 3}, {2, 1}});
                UserData::UnlockedPlaneLevel = c.UnlockedBefore;
            };
            MainRun run(folder.Path(), options);
            run.H().PressAndHoldScreen(run.H().ScreenCenterOf(MainRun::PiecePath(0)));
            run.H().MovePointer(run.H().ScreenCenterOf(MainRun::PiecePath(1)));
            run.H().Release();  // the drop, and one frame
            ASSERT_TRUE(run.Controller().IsMerging);
            run.H().Step(frame);
            run.H().App().SendFocus(false);
        }  // killed
        MainRun again(folder.Path());
        const std::map<int, int> board = board_test::BoardInMemory();
        EXPECT_EQ(board.at(0), 0);
        EXPECT_EQ(board.at(1), 4);
        EXPECT_EQ(board.at(2), 1);
        ASSERT_NE(again.Piece(1), nullptr);
        EXPECT_EQ(again.Piece(1)->Info.Level, 4);
        EXPECT_EQ(again.Piece(0), nullptr);
        EXPECT_EQ(UserData::UnlockedPlaneLevel, std::max(c.UnlockedBefore, 4));
        EXPECT_EQ(UserData::LevelMergeTimes.Find(4) ? *UserData::LevelMergeTimes.Find(4) : 0, 1)
            << "the merged car is counted once";
    }
}

INSTANTIATE_TEST_SUITE_P(Merges, MergeKillTest,
                         testing::Values(MergeCase{"Plain", 5}, MergeCase{"Unlocking", 3}),
                         [](const testing::TestParamInfo<MergeCase>& param) { return param.param.Name; });

}  // namespace
