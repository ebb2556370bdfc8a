// Quests: the records a fresh or older save gets, progress reports of the four kinds,
// the daily reset, claims with their reward and message, chains that open their next
// quest with the progress made so far, and the claim mark.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "PlayerTestSupport.h"
#include "engine/core/WallClock.h"
#include "engine/resources/Resources.h"
#include "game/data/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/data/MessageBoxParameter.h"
#include "game/meta/QuestsManager.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"

using namespace game;
using player_test::Launch;
using player_test::LaunchOptions;

namespace {

const tw::DateTime launchDay = tw::DateTime::FromCivil(2026, 6, 1, 12, 0, 0);

class QuestsTest : public testing::Test {
protected:
    void SetUp() override {
        LaunchOptions options;
        options.Time = launchDay;
        options.BootScene = false;
        launch = std::make_unique<Launch>(folder.Path(), options);
        GameDataManager::InitDatas();  // the player state, whose last step starts the quests
        mark.reset();
        shown.clear();
        marks = Events::Listen(Texts::EventUpdateQuestsHasFinished, [this](const bool& any) { mark = any; });
        messages = Events::Listen(Texts::EventShowMessageBoxPanel,
                                  [this](const MessageBoxParameter& message) { shown.push_back(message); });
    }

    static QuestsDynamicInfo& Quest(int id) { return UserData::QuestsDynamicInfoDic.at(id); }
    static QuestsManager& Quests() { return QuestsManager::Instance(); }
    // Cars of `level` created on the board, as the main scene counts them.
    static void CreateCars(int level, int count) {
        for (int i = 0; i < count; ++i) {
            UserData::OnCreateNewSushi(level);
        }
    }

    player_test::TempFolder folder;
    std::unique_ptr<Launch> launch;
    std::optional<bool> mark;
    std::vector<MessageBoxParameter> shown;
    tw::Subscription marks;
    tw::Subscription messages;
};

TEST_F(QuestsTest, AFreshPlayerHasTheDailyQuestsAndTheFirstOfEveryChainOpen) {
    const std::vector<int> open = {1001, 1002, 2011, 2021, 2031, 2041, 2051, 2061, 2071, 2081, 2091, 3000};
    ASSERT_EQ(UserData::QuestsDynamicInfoDic.size(), StaticDatas::QuestsStaticDatas.size());
    std::size_t index = 0;
    for (const auto& [id, info] : UserData::QuestsDynamicInfoDic) {
        EXPECT_EQ(id, StaticDatas::QuestsStaticDatas[index++].Id) << "records follow the table order";
        const bool isOpen = std::find(open.begin(), open.end(), id) != open.end();
        EXPECT_EQ(info.QuestsState, isOpen ? QuestsState::Doing : QuestsState::Unaccept) << id;
        EXPECT_EQ(info.Progress, 0) << id;
    }
    EXPECT_EQ(Quest(2094).StaticData.Desc, "获得50个28级车");
}

TEST_F(QuestsTest, TheSixthMergeOfTheDayKeepsCountingOnAFinishedQuest) {
    for (int merge = 1; merge <= 6; ++merge) {
        Quests().Check(CompleteType::MergeTimes, 0, 0);
        EXPECT_EQ(Quest(1001).QuestsState, merge < 5 ? QuestsState::Doing : QuestsState::Finished) << merge;
    }
    EXPECT_EQ(Quest(1001).Progress, 6);
    EXPECT_EQ(mark, true);
    EXPECT_EQ(Quest(1002).Progress, 0);  // videos are counted apart
}

TEST_F(QuestsTest, AClaimPaysShowsTheRewardAndOpensTheNextQuestWithTheCarsMadeSoFar) {
    struct Case {
        int levelFourCars;
        QuestsState nextState;
        bool markStaysOn;
    };
    for (const Case& c : {Case{7, QuestsState::Doing, false}, Case{12, QuestsState::Finished, true}}) {
        launch.reset();
        SetUp();  // a fresh player for each case (nothing was saved)
        CreateCars(4, c.levelFourCars);
        ASSERT_EQ(Quest(2011).QuestsState, QuestsState::Finished);
        ASSERT_EQ(Quest(2012).QuestsState, QuestsState::Unaccept);
        const double diamonds = UserData::CurrentDiamond;

        Quests().Reward(2011);
        EXPECT_EQ(Quest(2011).QuestsState, QuestsState::Rewarded);
        EXPECT_EQ(UserData::CurrentDiamond, diamonds + 2);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Desc, "X2");
        EXPECT_EQ(shown[0].Title, "获得奖励");
        EXPECT_EQ(shown[0].Sprite, tw::Resources::LoadSprite(Texts::Diamond4Path));
        EXPECT_EQ(Quest(2012).Progress, c.levelFourCars);
        EXPECT_EQ(Quest(2012).QuestsState, c.nextState);
        EXPECT_EQ(mark, c.markStaysOn);
        EXPECT_EQ(Quest(2021).QuestsState, QuestsState::Doing);  // other chains are untouched
    }
}

TEST_F(QuestsTest, AClaimThatIsNotDuePaysNothing) {
    Quests().Reward(1002);  // still counting
    CreateCars(4, 5);
    Quests().Reward(2011);
    Quests().Reward(2011);  // a second tap before the list is rebuilt
    Quests().Reward(4242);  // no such quest
    EXPECT_EQ(UserData::CurrentDiamond, 2);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(Quest(1002).QuestsState, QuestsState::Doing);
}

TEST_F(QuestsTest, TheBestDistanceCountsInWholeMetresDownTheDistanceChain) {
    UserData::InfinityMatchBestDistance = 250.9f;
    // What the main scene reports at its start.
    Quests().Check(CompleteType::InfinityMatchDistance, 0, int(UserData::InfinityMatchBestDistance));
    EXPECT_EQ(Quest(3000).Progress, 250);
    for (int id : {3000, 3001, 3002}) {
        ASSERT_EQ(Quest(id).QuestsState, QuestsState::Finished) << id;
        Quests().Reward(id);
    }
    EXPECT_EQ(Quest(3003).QuestsState, QuestsState::Doing);
    EXPECT_EQ(Quest(3003).Progress, 250);
    EXPECT_EQ(mark, false);
    EXPECT_EQ(UserData::CurrentDiamond, 1 + 2 + 3);
}

TEST_F(QuestsTest, AChainOpenedWithoutAnyCarOfItsLevelStartsAtNothing) {
    // An older save: the opener was claimed, yet no car of the level was counted.
    Quest(2011).QuestsState = QuestsState::Finished;
    UserData::LevelMergeTimes = {};
    Quests().Reward(2011);
    EXPECT_EQ(Quest(2012).QuestsState, QuestsState::Doing);
    EXPECT_EQ(Quest(2012).Progress, 0);
}

TEST_F(QuestsTest, TheClaimMarkGoesOutWithTheLastFinishedQuest) {
    for (int i = 0; i < 5; ++i) {
        Quests().Check(CompleteType::MergeTimes, 0, 0);
    }
    CreateCars(4, 5);
    ASSERT_EQ(mark, true);
    Quests().Reward(1001);
    EXPECT_EQ(mark, true);  // 2011 still waits
    EXPECT_EQ(UserData::CurrentCoin, 11000 + 20000);
    EXPECT_EQ(shown.back().Desc, "X20000");  // plain digits in the message
    EXPECT_EQ(shown.back().Sprite, tw::Resources::LoadSprite(Texts::CoinMorePath));
    Quests().Reward(2011);
    EXPECT_EQ(mark, false);
    mark.reset();
    Quests().UpdateHasFinished();  // what the main panel asks at its start
    EXPECT_EQ(mark, false);
}

TEST_F(QuestsTest, TheRowShowsTheRewardInTheBigNumberFormat) {
    EXPECT_EQ(QuestRewardCountText(Quest(1001)), "X" + MathUtils::GetSpecialUnitNumber(20000));
    EXPECT_NE(QuestRewardCountText(Quest(1001)), "X20000");
    EXPECT_EQ(QuestRewardCountText(Quest(1002)), "X5");
}

TEST_F(QuestsTest, ANewDayReopensEveryDailyQuestWhateverItsState) {
    for (int i = 0; i < 5; ++i) {
        Quests().Check(CompleteType::MergeTimes, 0, 0);
    }
    Quests().Reward(1001);
    Quests().Check(CompleteType::WatchVideoTimes, 0, 0);
    // The main scene records the day it runs on; a day-change check on that day changes nothing.
    UserData::LastOnlineDay = tw::Clock::Today();
    Events::Send(Texts::EventNewDayCome);
    EXPECT_EQ(Quest(1001).QuestsState, QuestsState::Rewarded);

    launch->Harness().AdvanceClock(24 * 3600);
    Events::Send(Texts::EventNewDayCome);
    EXPECT_EQ(Quest(1001).QuestsState, QuestsState::Doing);
    EXPECT_EQ(Quest(1001).Progress, 0);
    EXPECT_EQ(Quest(1002).Progress, 0);
    EXPECT_EQ(Quest(2011).QuestsState, QuestsState::Doing);  // achievements keep their state
}

TEST_F(QuestsTest, ASavedQuestKeepsItsStateAndItsSavedCopyAcrossLaunches) {
    for (int i = 0; i < 5; ++i) {
        Quests().Check(CompleteType::MergeTimes, 0, 0);
    }
    CreateCars(4, 5);
    Quests().Reward(2011);
    UserData::LastOnlineDay = tw::Clock::Today();
    ASSERT_TRUE(GameDataManager::SaveUserDatas());
    launch.reset();

    LaunchOptions sameDay;
    sameDay.Time = launchDay.AddSeconds(2 * 3600);
    sameDay.BootScene = false;
    launch = std::make_unique<Launch>(folder.Path(), sameDay);
    GameDataManager::InitDatas();
    EXPECT_EQ(Quest(1001).QuestsState, QuestsState::Finished);  // same day: no reset
    EXPECT_EQ(Quest(1001).Progress, 5);
    EXPECT_EQ(Quest(2011).QuestsState, QuestsState::Rewarded);
    EXPECT_EQ(Quest(2012).QuestsState, QuestsState::Doing);
    EXPECT_EQ(Quest(2012).Progress, 5);
}

}  // namespace
