// When the player state is stored, and that what is stored is always a state the player
// had: the generation marks of every save, a merge killed at any frame of its clip and
// restarted on the same data folder, the autosave of a player who only watches.

#include <gtest/gtest.h>

#include <map>

#include "BoardTestSupport.h"
#include "PlayerTestSupport.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "game/data/NumberText.h"
#include "game/data/Texts.h"

using namespace game;
using board_test::MainRun;
using board_test::RunOptions;
using board_test::SetBoard;

namespace {

// ---------------------------------------------------------------- generation

UserData::StoredGenerationMarks Marks(int generation) {
    return {generation, generation, generation};
}

bool operator==(const UserData::StoredGenerationMarks& a, const UserData::StoredGenerationMarks& b) {
    return a.First == b.First && a.Middle == b.Middle && a.Last == b.Last;
}

TEST(SaveGenerationTest, EachSaveWritesItsGenerationFirstInTheMiddleAndLastAndAFailedOneKeepsTheOld) {
    player_test::TempFolder folder;
    {
        player_test::Launch launch(folder.Path());
        EXPECT_EQ(UserData::SaveGeneration, 0);  // a new player's state was never saved
        EXPECT_FALSE(UserData::ReadStoredGenerationMarks().Agree());
        ASSERT_TRUE(UserData::SaveUsreData());
        ASSERT_TRUE(UserData::SaveUsreData());
        EXPECT_TRUE(UserData::ReadStoredGenerationMarks() == Marks(2));

        // The disk refuses a write in the middle of the save: nothing of it is stored.
        tw::Settings::Store().FailNthWriteForTesting(20);
        EXPECT_FALSE(UserData::SaveUsreData());
        EXPECT_EQ(UserData::SaveGeneration, 2);
        EXPECT_TRUE(UserData::ReadStoredGenerationMarks() == Marks(2));
        ASSERT_TRUE(UserData::SaveUsreData());
        EXPECT_TRUE(UserData::ReadStoredGenerationMarks() == Marks(3));
    }
    {
        player_test::Launch launch(folder.Path());
        EXPECT_EQ(UserData::SaveGeneration, 3);  // counts on where the save left off
        ASSERT_TRUE(UserData::SaveUsreData());
        EXPECT_TRUE(UserData::ReadStoredGenerationMarks() == Marks(4));
        // Marks that disagree were not written by one save; the count goes on from the
        // highest, so a later save is never mistaken for an older one.
        tw::Settings::SetInt(Texts::PPKey_SaveGenerationMiddle, 9);
    }
    player_test::Launch launch(folder.Path());
    EXPECT_EQ(UserData::SaveGeneration, 9);
    ASSERT_TRUE(UserData::SaveUsreData());
    EXPECT_TRUE(UserData::ReadStoredGenerationMarks() == Marks(10));
}

// ---------------------------------------------------------------- autosave

struct IdleCase {
    const char* Name;
    float TimeScale;     // a fight runs slow while no finger touches
    double DropAt = -1;  // seconds into the idle stretch when a car is moved (saved), or none
};

class AutosaveTest : public testing::TestWithParam<IdleCase> {};

// A player who only watches the board: nothing of the Parts' save moments happens, yet
// the state is stored every 30 s of play, counted from the last save of any kind, and a
// kill costs at most the income since then.
TEST_P(AutosaveTest, APlayerWhoOnlyWatchesIsSavedEvery30SecondsOfPlay) {
    const IdleCase& c = GetParam();
    player_test::TempFolder folder;
    double coinsAtLastSave = 0;
    {
        RunOptions options;
        options.Prepare = [] { SetBoard({{0, 6}, {1, 6}, {2, 5}}); };
        MainRun run(folder.Path(), options);
        tw::Time::SetTimeScale(c.TimeScale);
        std::vector<double> savedAt;
        const int before = UserData::SaveGeneration;
        int generation = before;
        double lastDropAt = 0;
        const double start = tw::Time::UnscaledTime();
        bool dropped = false;
        while (tw::Time::UnscaledTime() - start < 85) {
            const double now = tw::Time::UnscaledTime() - start;
            if (!dropped && c.DropAt >= 0 && now >= c.DropAt) {
                dropped = true;
                run.H().Drag(MainRun::PiecePath(2), MainRun::PlacePath(3));  // a move: saved at once
                lastDropAt = tw::Time::UnscaledTime() - start;
                ASSERT_EQ(UserData::SaveGeneration, ++generation);
                continue;
            }
            run.H().Step();
            if (UserData::SaveGeneration != generation) {
                generation = UserData::SaveGeneration;
                savedAt.push_back(tw::Time::UnscaledTime() - start);
                coinsAtLastSave = UserData::CurrentCoin;
            }
        }
        // The first autosave comes 30 s after the start's save, or after the drop's.
        const double first = c.DropAt >= 0 ? lastDropAt + 30 : 30;
        ASSERT_GE(savedAt.size(), 2u);
        EXPECT_NEAR(savedAt[0], first, 0.05);
        EXPECT_NEAR(savedAt[1], first + 30, 0.05);
        EXPECT_GT(UserData::CurrentCoin, coinsAtLastSave) << "the board earned after the last save";
    }  // killed
    MainRun again(folder.Path());
    EXPECT_EQ(NumberText::General(UserData::CurrentCoin), NumberText::General(coinsAtLastSave));
}

INSTANTIATE_TEST_SUITE_P(Idle, AutosaveTest,
                         testing::Values(IdleCase{"OnTheBoard", 1.0f}, IdleCase{"InSlowTime", 0.1f},
                                         IdleCase{"AfterAMove", 1.0f, 20}),
                         [](const testing::TestParamInfo<IdleCase>& param) { return param.param.Name; });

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
