// The vocabulary, the constants and built-in tables, the pass goals and the build settings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "game/data/BuildSettings.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"

using namespace game;

// The expected strings are written out literally, so changing a constant's value to match its
// identifier fails here. A PPKey_ value is the name a setting is stored under, and a changed one
// would leave values saved under the old key unread.
TEST(Texts, ValuesThatDifferFromTheirNames) {
    EXPECT_EQ(std::string_view(Texts::EventUpdateEarningSpeed), "EventUpdateStartGoal");
    EXPECT_EQ(std::string_view(Texts::EventOnDroneUnlock), "EventOnWeaponUnlock");
    EXPECT_EQ(Texts::PPKey_UnlockedBarCounterLevel, "PPKey_UnlockedAirlineLevel");
    EXPECT_EQ(Texts::StatisticsEventQuitGameNewUer, "QuitGameNewUser");
    EXPECT_EQ(Texts::StatisticsEventShowCommentPanel, "EventShowCommentPanel");
    EXPECT_EQ(Texts::FightPreloadPaths.back(), "FightAssets/EnemyPrefab/Enemy04");
    EXPECT_EQ(Texts::SoundPath_FightBGM[2], "FightAssets/Audio/BGM/Lets Rock (First Version)");
}

// Both listeners capture local variables by reference, which is why they live in an inner block
// that ends while tip and drops still exist.
TEST(Texts, TypedEventsReachListenersUnderTheirValue) {
    std::string tip;
    int drops = 0;
    {
        tw::Subscription tipListener =
            Events::Listen(Texts::EventShowTipMessage, [&](const std::string& text) { tip = text; });
        // Listening by the literal string shows that the bus matches on the value: sending
        // EventUpdateEarningSpeed goes out as EventUpdateStartGoal and raises drops to 1.
        tw::Subscription raw = tw::EventBus::AddListener("EventUpdateStartGoal", [&] { ++drops; });
        Events::Send(Texts::EventShowTipMessage,
                     Texts::String_NoMoreVacancy);  // a string_view goes out as string
        Events::Send(Texts::EventUpdateEarningSpeed);
    }
    EXPECT_EQ(tip, "车位已满");
    EXPECT_EQ(drops, 1);
    tw::EventBus::Reset();
}

TEST(StaticDatas, PassGoalsByFightLevel) {
    struct Case {
        int level, kills, score;
    };
    // The samples cover the guided first fight, the growth and the ceiling. From level 23 to 25
    // the kills still rise from 140 to 150 while the score stays at 15000, and level 100 asks for
    // no more than level 25.
    for (const Case c : {Case{1, 20, 3000}, Case{2, 35, 4500}, Case{23, 140, 15000}, Case{25, 150, 15000},
                         Case{100, 150, 15000}}) {
        UserData::CurrentFightLevel = c.level;
        EXPECT_EQ(GameDataManager::IsFirstFightGuiding(), c.level == 1);
        EXPECT_EQ(StaticDatas::PassLevelKillEnemyNumber(), c.kills) << c.level;
        EXPECT_EQ(StaticDatas::PassLevelScore(), c.score) << c.level;
    }
    // CurrentFightLevel is static and would otherwise stay at 100 for the tests that run after
    // this one in the same process.
    UserData::ResetProcessState();
}

TEST(StaticDatas, BuiltInTables) {
    const auto& fan = StaticDatas::AttackUpBullet;
    // The size is asserted first because the lines below index up to 14. The sampled offsets fit x
    // = 0.3 * (i - 7) and y = -0.1 * |i - 7|: entry 1 gives -1.8 and -0.6, and entry 7 is the tip
    // at the origin.
    ASSERT_EQ(fan.size(), 15u);
    EXPECT_EQ(fan[0].Offset, (Vector3{-2.1f, -0.7f, 0}));
    EXPECT_EQ(fan[1].Offset, (Vector3{-1.8f, -0.6f, 0}));
    EXPECT_EQ(fan[7].Offset, (Vector3{0, 0, 0}));
    EXPECT_EQ(fan[14].Offset, (Vector3{2.1f, -0.7f, 0}));

    // The keys are gathered in iteration order and compared as a sequence, so moving an entry in
    // the table fails even when its weight is unchanged.
    std::vector<EnemyType> order;
    for (const auto& [type, weight] : StaticDatas::DefaultEnemyProb) {
        order.push_back(type);
    }
    EXPECT_EQ(order, (std::vector<EnemyType>{EnemyType::NormalCar, EnemyType::OffensiveCar,
                                             EnemyType::ExplodeCar, EnemyType::GuidedMissile,
                                             EnemyType::Roadblock, EnemyType::CoinCar, EnemyType::DiamondCar,
                                             EnemyType::NormalBoxCar, EnemyType::GoldBoxCar}));
    EXPECT_EQ(StaticDatas::DefaultEnemyProb.at(EnemyType::NormalCar), 0.8f);
    // The two tables do not share their keys: BossCar has hit points but no default weight, while
    // GuidedMissile has a weight but no hit points. Code that goes from one table to the other has
    // to allow for a missing entry.
    EXPECT_EQ(StaticDatas::EnemyDefaultHpByType.at(EnemyType::BossCar), 400);
    EXPECT_FALSE(StaticDatas::EnemyDefaultHpByType.Contains(EnemyType::GuidedMissile));
    // 86400 seconds are one full day.
    EXPECT_EQ(StaticDatas::BoostShopStaticDatas[1].Seconds, 86400);
    EXPECT_EQ(StaticDatas::DiamondShopStaticDatas[3].IconPath,
              "UIAssets/Sprites/DiamondShopPanel/jewel_icon10");
    // This is 1.07f written out in full. A factor held as the double 1.07 would not compare equal,
    // and the coin prices depend on the single-precision value.
    EXPECT_EQ(StaticDatas::PlanePriceIndexGrow, 1.0700000524520874f);
}

TEST(StaticDatas, TheQuestTable) {
    const auto& quests = StaticDatas::QuestsStaticDatas;
    ASSERT_EQ(quests.size(), 42u);
    EXPECT_EQ(quests[0].Id, 1001);
    EXPECT_EQ(quests[0].RewardCount, 20000);
    EXPECT_EQ(quests[1].RewardType, RewardType::Diamond);
    // A car chain starts here: 2011 is accepted by Default, and the quest after it names 2011 as
    // the one it follows.
    EXPECT_EQ(quests[2].Id, 2011);
    EXPECT_EQ(quests[2].Desc, "获得5个4级车");
    EXPECT_EQ(quests[2].AcceptType, AcceptType::Default);
    EXPECT_FALSE(quests[2].IsOverQuests);
    EXPECT_EQ(quests[3].AccpetQuestsId, 2011);
    EXPECT_TRUE(quests[3].IsOverQuests);
    EXPECT_EQ(quests[34].Id, 2094);
    EXPECT_EQ(quests[34].Desc, "获得50个28级车");
    EXPECT_EQ(quests[34].RewardCount, 7);
    EXPECT_EQ(quests[35].Id, 3000);
    EXPECT_EQ(quests[35].Desc, "距离赛达到50米");
    EXPECT_EQ(quests[41].Id, 3006);
    EXPECT_EQ(quests[41].RewardCount, 50);
    EXPECT_TRUE(quests[41].IsOverQuests);
    // The set drops repeated ids, so a size equal to the number of rows proves that each id is
    // unique.
    std::set<int> ids;
    int defaults = 0;
    for (const QuestsStaticData& quest : quests) {
        ids.insert(quest.Id);
        defaults += quest.AcceptType == AcceptType::Default;
        // A quest that waits for another one must carry the id directly after it, for example 2012
        // after 2011. A quest put into the middle of a chain therefore means renumbering the ones
        // behind it.
        if (quest.AcceptType == AcceptType::OtherComplete) {
            EXPECT_EQ(quest.AccpetQuestsId, quest.Id - 1);
        }
    }
    EXPECT_EQ(ids.size(), 42u);
    EXPECT_EQ(defaults, 10);  // the first of each car chain and 3000
}

TEST(StaticDatas, ResetRestoresTheRemoteSettings) {
    StaticDatas::DifficultyLevel = 5;
    StaticDatas::CommentLevels = {};
    // Assigning a single entry replaces the whole table, so the 8 entries expected after the reset
    // show that it was rebuilt and not merely patched.
    StaticDatas::EnemyDefaultHpByType = {{EnemyType::BossCar, 1}};
    StaticDatas::ScaleType = Camera2DScalerType::FixHeight;
    // Unlike the settings above, the car list has no built-in rows to return to: a reset leaves it
    // empty until data is loaded again.
    StaticDatas::PlaneStaticDatas.push_back({});
    StaticDatas::ResetProcessState();
    EXPECT_EQ(StaticDatas::DifficultyLevel, 20);
    EXPECT_EQ(StaticDatas::CommentLevels, (std::vector<int>{4, 7}));
    EXPECT_EQ(StaticDatas::EnemyDefaultHpByType.size(), 8u);
    EXPECT_EQ(StaticDatas::ScaleType, Camera2DScalerType::FixWidth);
    EXPECT_TRUE(StaticDatas::PlaneStaticDatas.empty());
}

TEST(BuildSettings, ReadsTheFileAndLetsTheEnvironmentOverride) {
    const auto file = std::filesystem::temp_directory_path() / "tidewell-build-settings-test.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load opens the file.
    std::ofstream(file) << R"({"AppStoreId": "1234567890", "AppStoreHost": "store.example.com",
        "AnalyticsKeyA": "0123456789abcdef01234567",
        "AnalyticsKeyB": "0123456789abcdef0123456789abcdef", "AdPlacementId": "p", "AdUserId": "u",
        "ConfigServerAddress": ""})";
    std::vector<std::string> problems;
    BuildSettings settings = BuildSettings::Load(file, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(settings.AppStoreId, "1234567890");
    EXPECT_TRUE(settings.FormatProblems().empty());

    // The variable name is TIDEWELL_ followed by the setting's name in capitals. It is removed
    // right after the load so that the next one sees the file alone.
    setenv("TIDEWELL_ADPLACEMENTID", "override", 1);
    settings = BuildSettings::Load(file, problems);
    unsetenv("TIDEWELL_ADPLACEMENTID");
    EXPECT_EQ(settings.AdPlacementId, "override");

    // Opening the stream truncates the file, so the other settings are gone too, and the one left
    // has a number where a string is expected. Load still returns an object, whose FormatProblems
    // then lists four entries.
    std::ofstream(file) << R"({"AppStoreId": 12})";
    settings = BuildSettings::Load(file, problems);
    EXPECT_FALSE(problems.empty());
    EXPECT_EQ(settings.FormatProblems().size(), 4u);
    for (const std::string& problem : problems) {
        EXPECT_EQ(problem.find("12"), std::string::npos) << "values never reach messages: " << problem;
    }
    std::filesystem::remove(file);
}

// This loads the default file instead of a temporary one, so a malformed edit to the shipped
// settings fails here. The app id is checked for its length of ten only and may change otherwise.
TEST(BuildSettings, TheShippedSettingsAreWellFormed) {
    std::vector<std::string> problems;
    const BuildSettings settings = BuildSettings::Load(BuildSettings::DefaultFile(), problems);
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
    EXPECT_TRUE(settings.FormatProblems().empty());
    EXPECT_EQ(StaticDatas::APP_ID().size(), 10u);
    EXPECT_EQ(settings.AppStoreHost, "itunes.apple.com");
}
