// The stored player state: the first-run defaults, what a launch fills in for new and
// old saves, the stored forms and their order through a save and a load, the atomic
// save, and what happens to values that cannot be read.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "PlayerTestSupport.h"
#include "engine/core/WallClock.h"
#include "engine/storage/JsonSettings.h"
#include "engine/storage/Settings.h"
#include "game/data/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/GameDataManager.h"
#include "game/player/OrderedMapJson.h"
#include "game/player/UserData.h"

using namespace game;
using player_test::Launch;
using player_test::LaunchOptions;
using tw::DateTime;
using tw::Settings;

namespace {

// Noon leaves room on both sides: a later launch can fall on the same day, and one just after
// midnight is on the next day though only twelve hours have passed.
const DateTime launchDay = DateTime::FromCivil(2026, 6, 1, 12, 0, 0);

// Leaves out the boot scene, so that the tests themselves decide when GameDataManager::InitDatas
// runs and can write to the settings before it.
LaunchOptions At(DateTime time) {
    LaunchOptions options;
    options.Time = time;
    options.BootScene = false;
    return options;
}

// Launches made one after another in a test share the folder, so each one reads what the earlier
// ones stored. UserData is static and InitDatas refills it; tests that launch again therefore end
// the earlier launch first by closing its block.
class UserDataTest : public testing::Test {
protected:
    // A launch without the launcher: the static data and the player state, loaded.
    std::unique_ptr<Launch> LoadAt(DateTime time = launchDay) {
        // The launch has to exist before InitDatas, which reads the player state from the settings
        // opened on this folder.
        auto launch = std::make_unique<Launch>(folder.Path(), At(time));
        GameDataManager::InitDatas();
        return launch;
    }
    // A launch that writes raw stored values first, as an older or damaged save would hold.
    template <class Write>
    std::unique_ptr<Launch> LoadWith(Write write, DateTime time = launchDay) {
        auto launch = std::make_unique<Launch>(folder.Path(), At(time));
        // Runs between opening the settings and loading them. Written any later, the values would
        // miss the load; what earlier launches stored stays in place unless the callback removes
        // it.
        write();
        GameDataManager::InitDatas();
        return launch;
    }

    // A fixture member outlives the launches, which are locals of the test bodies, so the folder
    // is still there when they shut down.
    player_test::TempFolder folder;
};

// Gives the ids in the map's own order rather than sorted, so comparing the result checks the
// order of the places as well as which ones exist.
std::vector<int> Keys(const OrderedMap<int, ParkingPlaceInfo>& places) {
    std::vector<int> keys;
    for (const auto& [id, place] : places) {
        keys.push_back(id);
    }
    return keys;
}

TEST_F(UserDataTest, FreshInstallStartsWithTheNewPlayerDefaults) {
    auto launch = LoadAt(launchDay);

    EXPECT_TRUE(UserData::IsNewUser);
    EXPECT_EQ(UserData::RegisterTime, launchDay);
    // Date() drops the time of day and one day is taken off: the launch at noon on 1 June gives 31
    // May at midnight, while RegisterTime keeps the noon.
    EXPECT_EQ(UserData::LastLoginDate, launchDay.Date().AddDays(-1));
    EXPECT_EQ(UserData::CurrentCoin, 11000);
    EXPECT_EQ(UserData::CurrentDiamond, 0);
    EXPECT_EQ(UserData::UnlockedPlaneLevel, 1);
    EXPECT_EQ(UserData::ShowingCarLevel, 1);
    EXPECT_EQ(UserData::CurrentFightLevel, 1);
    EXPECT_EQ(UserData::CurrentInfinityTicket, 3);
    EXPECT_TRUE(UserData::MusicOn);
    EXPECT_TRUE(UserData::SoundOn);
    EXPECT_TRUE(UserData::OpenSmartBuyCar);
    EXPECT_FALSE(UserData::IsCommentShown);
    EXPECT_FLOAT_EQ(UserData::PlayerCtrlDragSpeed, 1.7f);
    EXPECT_EQ(UserData::LastBuyCarLevel, 1);
    EXPECT_EQ(UserData::LastOnlineDay, DateTime::MinValue());
    EXPECT_EQ(UserData::LastRecoverInfinityTicketDate, launchDay.Date());
    // The loaded time is taken from the clock, so it is compared with a small tolerance and not as
    // an exact double.
    EXPECT_NEAR(UserData::OfflineTime, MathUtils::GetCurrentTimeSecond(), 0.001);
    EXPECT_EQ(UserData::VIPLevel, 0);
    EXPECT_FALSE(UserData::IsSpeedUp());

    EXPECT_EQ(UserData::OwnedDroneIdList, std::vector<std::string>{"Drone_01"});
    EXPECT_EQ(UserData::CurrentDroneId, "Drone_01");
    EXPECT_EQ(UserData::GetDroneLevel("Drone_01"), 0);
    EXPECT_EQ(UserData::ShownNewDroneIds, std::vector<std::string>{"Drone_01"});

    // Place 0 holds a level-1 car; free places are owned, the one for sale is not, nor
    // the VIP place, which waits for its VIP level.
    ASSERT_EQ(Keys(UserData::ParkingPlaceInfoDic), (std::vector<int>{0, 1, 2}));
    // The fields are Id, Owned and PlaneLevel, so this reads as place 0, owned, with a level-1
    // car; a PlaneLevel of 0 means an empty place.
    EXPECT_EQ(UserData::ParkingPlaceInfoDic.at(0), (ParkingPlaceInfo{0, true, 1}));
    EXPECT_EQ(UserData::ParkingPlaceInfoDic.at(1), (ParkingPlaceInfo{1, false, 0}));
    EXPECT_EQ(UserData::ParkingPlaceInfoDic.at(2), (ParkingPlaceInfo{2, false, 0}));
    // Every car in the table has an entry from the start, with both purchase counts at 0, so a
    // price can be worked out before the first purchase.
    ASSERT_EQ(UserData::PlaneInfoDic.size(), StaticDatas::PlaneStaticDatas.size());
    EXPECT_EQ(UserData::PlaneInfoDic.at("Car_01"), (PlaneInfo{"Car_01", 0, 0}));

    ASSERT_EQ(UserData::GuideInfoDic.size(), 1u);
    EXPECT_EQ(UserData::GuideInfoDic.at(1).GuideState, GuideState::Active);
    // The step's static data is kept inside the saved entry, so it is compared with the table and
    // not just looked up by id.
    EXPECT_EQ(UserData::GuideInfoDic.at(1).StaticData, StaticDatas::GuideStaticDatas[0]);
    EXPECT_TRUE(UserData::LevelMergeTimes.empty());
    // The last step of loading starts the quests.
    EXPECT_EQ(UserData::QuestsDynamicInfoDic.size(), StaticDatas::QuestsStaticDatas.size());
}

TEST_F(UserDataTest, NewUserFlagHoldsOnTheRegistrationDayOnly) {
    {
        // Every launch sits in its own block, so it has closed the save before the next one opens
        // it.
        auto first = LoadAt(launchDay);
        EXPECT_TRUE(UserData::IsNewUser);
        ASSERT_TRUE(UserData::SaveUsreData());
    }
    {
        auto laterThatDay = LoadAt(DateTime::FromCivil(2026, 6, 1, 23, 59, 0));
        EXPECT_TRUE(UserData::IsNewUser);
        // The second launch must read the stored registration time and not set it to its own
        // 23:59.
        EXPECT_EQ(UserData::RegisterTime, launchDay);
        ASSERT_TRUE(UserData::SaveUsreData());
    }
    {
        // Only twelve hours and one second after registration, but on the next calendar day: the
        // flag follows the date, not a span of 24 hours.
        auto nextDay = LoadAt(DateTime::FromCivil(2026, 6, 2, 0, 0, 1));
        EXPECT_FALSE(UserData::IsNewUser);
        ASSERT_TRUE(UserData::SaveUsreData());
    }
    // Loads a save in which the flag is already false, to show that a later launch does not raise
    // it again.
    auto weekLater = LoadAt(DateTime::FromCivil(2026, 6, 8, 9, 0, 0));
    EXPECT_FALSE(UserData::IsNewUser);
}

TEST_F(UserDataTest, OldSavesWithoutAStoredVIPLevelConvertTheirVideoCount) {
    struct Case {
        int videos;
        std::optional<int> storedLevel;
        int expected;
    };
    // The step lies at 15 videos: 14 give level 0, while 15 and 20 give level 4. In the last case
    // the stored level 1 wins over 20 videos, so the conversion does not run on top of a stored
    // level.
    for (const Case& c : {Case{20, std::nullopt, 4}, Case{15, std::nullopt, 4}, Case{14, std::nullopt, 0},
                          Case{0, std::nullopt, 0}, Case{20, 1, 1}}) {
        SCOPED_TRACE(c.videos);
        auto launch = LoadWith([&] {
            // The cases share one folder. A VIP level left from another case would count as stored
            // and keep the conversion from running.
            Settings::DeleteAll();
            Settings::SetInt(Texts::PPKey_VIPVideoSeenCount, c.videos);
            // The key is left out entirely when the case has no level; storing 0 would be a stored
            // level and not an old save.
            if (c.storedLevel) {
                Settings::SetInt(Texts::PPKey_VIPLevel, *c.storedLevel);
            }
        });
        EXPECT_EQ(UserData::VIPLevel, c.expected);
    }
}

TEST_F(UserDataTest, PlacesMissingFromASaveAreAddedAfterTheStoredOnes) {
    // A save from before place 0 existed: place 0 arrives with a level-1 car, at the end.
    {
        auto launch = LoadWith([] {
            Settings::SetString(
                Texts::PPKey_ParkingPlaceInfoDic,
                R"({"2":{"Id":2,"Owned":true,"PlaneLevel":3},"1":{"Id":1,"Owned":true,"PlaneLevel":0}})");
        });
        // The stored order 2, 1 is kept and the missing place 0 goes to the end, so an old board
        // is not rearranged by the load.
        ASSERT_EQ(Keys(UserData::ParkingPlaceInfoDic), (std::vector<int>{2, 1, 0}));
        EXPECT_EQ(UserData::ParkingPlaceInfoDic.at(0), (ParkingPlaceInfo{0, true, 1}));
        EXPECT_EQ(UserData::ParkingPlaceInfoDic.at(1), (ParkingPlaceInfo{1, true, 0}));  // bought earlier
        EXPECT_EQ(UserData::ParkingPlaceInfoDic.at(2), (ParkingPlaceInfo{2, true, 3}));
    }
    // An existing place 0 keeps its car (or its emptiness).
    auto launch = LoadWith([] {
        Settings::SetString(Texts::PPKey_ParkingPlaceInfoDic,
                            R"({"0":{"Id":0,"Owned":true,"PlaneLevel":0}})");
    });
    // What counts is whether the entry exists, not whether it holds a car: a stored but empty
    // place 0 does not get the level-1 car a second time.
    EXPECT_EQ(UserData::ParkingPlaceInfoDic.at(0), (ParkingPlaceInfo{0, true, 0}));
}

// Stored tutorial steps: 1 finished, 2 on screen when the game stopped (after 1), 3
// waiting to finish (after 2), 4 after a step the map lacks, 5 without a predecessor.
void StoreTutorial(int fightLevel) {
    OrderedMap<int, GuideInfo> guides;
    // Stores the state together with the whole step, as a real save does. A preId of 0 stands for
    // a step without a predecessor.
    const auto add = [&](int id, int preId, GuideState state) {
        GuideStaticData step;
        step.Id = id;
        step.PreId = preId;
        step.TriggerEvent = {GuideEvent::GameInit};
        guides.InsertOrAssign(id, GuideInfo{id, state, step});
    };
    add(1, 0, GuideState::Finished);
    add(2, 1, GuideState::Guiding);
    add(3, 2, GuideState::WaitFinished);
    add(4, 99, GuideState::Active);
    add(5, 0, GuideState::Deactive);
    // Writes through the open settings, so a launch must exist already. The ASSERT is possible
    // because the function returns void.
    ASSERT_TRUE(tw::JsonSettings::Set(Texts::PPKey_GuideInfoDic, guides));
    // The fight level decides what the load does with these steps: 1 rebuilds them from the static
    // data, 2 keeps them and works out their states again.
    Settings::SetInt(Texts::PPKey_CurrentFightLevel, fightLevel);
}

TEST_F(UserDataTest, TutorialIsRebuiltWhileTheFirstFightLevelIsUnwon) {
    // The save holds five steps, while a fresh install has one, so the size check alone tells
    // which set survived. Step 1 was stored as finished and must be active again.
    auto launch = LoadWith([] { StoreTutorial(1); });
    // The stored steps are gone; the steps of the static data start over.
    ASSERT_EQ(UserData::GuideInfoDic.size(), StaticDatas::GuideStaticDatas.size());
    EXPECT_EQ(UserData::GuideInfoDic.at(1).GuideState, GuideState::Active);
    EXPECT_EQ(UserData::GuideInfoDic.at(1).StaticData, StaticDatas::GuideStaticDatas[0]);
}

TEST_F(UserDataTest, TutorialStepsAreReArmedOnceTheFirstFightIsWon) {
    auto launch = LoadWith([] { StoreTutorial(2); });
    const auto state = [](int id) { return UserData::GuideInfoDic.at(id).GuideState; };
    ASSERT_EQ(UserData::GuideInfoDic.size(), 5u);
    // Only a finished step keeps its state; the others are worked out from their predecessors.
    // Step 2 follows the finished 1 and becomes active, and step 3 follows 2, which is not
    // finished, so it waits. Step 4 loses its stored Active and step 5 its stored Deactive, so the
    // old states do not matter.
    EXPECT_EQ(state(1), GuideState::Finished);
    EXPECT_EQ(state(2), GuideState::Active);    // offered again
    EXPECT_EQ(state(3), GuideState::Deactive);  // waits for step 2 again
    EXPECT_EQ(state(4), GuideState::Deactive);  // its predecessor is unknown
    EXPECT_EQ(state(5), GuideState::Active);
}

TEST_F(UserDataTest, EveryPropertySurvivesASaveAndALoadInItsStoredForm) {
    const DateTime registered = DateTime::FromCivil(2026, 5, 20, 8, 30, 15);
    {
        auto first = LoadAt();
        // The values differ from the first-run defaults, for example fight level 9 against 1 and 1
        // ticket against 3, so a key that is not saved or not loaded shows up as its default.
        UserData::RegisterTime = registered;
        UserData::CurrentCoin = 1.5e20;
        UserData::CurrentDiamond = 1234.5;
        UserData::UnlockedPlaneLevel = 3;
        UserData::ShowingCarLevel = 2;
        UserData::UnlockedBarCounterLevel = 1;
        // Step 1 is as far as this table goes: a stored 2 is out of range and would fall back to
        // 0, with a backup, at the second launch.
        UserData::UnlockedDiscountLevel = 1;
        UserData::CurrentFightLevel = 9;
        // Needs thirteen digits to come back unchanged. A form rounded to fewer digits, or a
        // float, would move the end of the speed-up.
        UserData::SpeedUpTime = 63'900'000'123.25;
        // 33 videos are past the 15 at which an old save is converted, so level 1 coming back also
        // shows that the stored level is used and not worked out again.
        UserData::VIPVideoSeenCount = 33;
        UserData::VIPLevel = 1;
        UserData::MusicOn = false;
        UserData::SoundOn = false;
        UserData::DiamondShopVideoSeenCount = 7;
        UserData::CycleRewardVideoSeenCount = 11;
        UserData::LastOnlineDay = DateTime::FromCivil(2026, 5, 31);
        UserData::CurrentDroneId = "Drone_03";
        UserData::GoldenBoxRemain = 2;
        UserData::NormalBoxRemain = 5;
        UserData::CurrentInfinityTicket = 1;
        UserData::FightKillEnemyCount = 14;
        UserData::FightScore = 2500;
        UserData::LastRecoverInfinityTicketDate = DateTime::FromCivil(2026, 5, 30);
        // 2.25 and 812.5 are exact in binary, so the load below can compare these floats with
        // EXPECT_EQ.
        UserData::PlayerCtrlDragSpeed = 2.25f;
        UserData::InfinityMatchBestDistance = 812.5f;
        UserData::LastBuyCarLevel = 2;
        UserData::OpenSmartBuyCar = false;
        UserData::IsCommentShown = true;
        UserData::CommentShowTimes = 2;
        // The keys are deliberately out of order, here 3, 1, 2, and so are the drones and places
        // below. A map that sorts its keys at any point would be noticed.
        UserData::LevelMergeTimes = {{3, 1}, {1, 5}, {2, 2}};
        UserData::OwnedDroneIdList = {"Drone_01", "Drone_03"};
        UserData::DroneLevelDic = {{"Drone_03", 0}, {"Drone_01", 1}};
        UserData::ShownNewDroneIds = {"Drone_01", "Drone_03"};
        UserData::ParkingPlaceInfoDic = {{2, {2, true, 3}}, {0, {0, true, 1}}, {1, {1, true, 0}}};
        // The purchase counts go up through the game's own calls, each by one and each on a
        // different car, so a mix-up of the coin and the diamond count would show after the load.
        UserData::AddPlaneIndex("Car_02");
        UserData::AddPlaneIndexDiamond("Car_03");
        QuestsStaticData quest;
        quest.Id = 7;
        quest.Desc = "合成{0}次";
        quest.CompleteType = CompleteType::MergeTimes;
        quest.CompleteCount = 30;
        // A quest under way, 12 of 30, whose text holds both non-ASCII characters and a
        // placeholder; both must pass through the JSON unchanged.
        UserData::QuestsDynamicInfoDic = {{7, {7, QuestsState::Doing, 12, quest}}};
        UserData::LastLoginDate = launchDay.Date();
        ASSERT_TRUE(UserData::SaveUsreData());

        // The forms as stored.
        EXPECT_EQ(Settings::GetString(Texts::PPKey_CurrentCoin), "1.5E+20");
        EXPECT_EQ(Settings::GetString(Texts::PPKey_CurrentDiamond), "1234.5");
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(Settings::GetInt(Texts::PPKey_MusicOn, -1), 0);
        // The date is stored as text in a fixed form with seven digits of fraction, even when the
        // fraction is zero.
        EXPECT_EQ(Settings::GetString(Texts::PPKey_RegisterTime), "2026-05-20T08:30:15.0000000");
        // JSON object keys are strings, so the integer ids become quoted text, and they stay in
        // the map's order 2, 0, 1.
        EXPECT_EQ(Settings::GetString(Texts::PPKey_ParkingPlaceInfoDic),
                  R"({"2":{"Id":2,"Owned":true,"PlaneLevel":3},"0":{"Id":0,"Owned":true,"PlaneLevel":1},)"
                  R"("1":{"Id":1,"Owned":true,"PlaneLevel":0}})");
        EXPECT_EQ(Settings::GetString(Texts::PPKey_LevelMergeTimes), R"({"3":1,"1":5,"2":2})");
        EXPECT_EQ(Settings::GetString(Texts::PPKey_OwnedDroneId), R"(["Drone_01","Drone_03"])");
    }
    auto second = LoadAt();
    EXPECT_TRUE(folder.FilesStartingWith("settings.db.backup-").empty());  // every value in range
    EXPECT_EQ(UserData::RegisterTime, registered);
    EXPECT_EQ(UserData::CurrentCoin, 1.5e20);
    EXPECT_EQ(UserData::CurrentDiamond, 1234.5);
    EXPECT_EQ(UserData::UnlockedPlaneLevel, 3);
    EXPECT_EQ(UserData::ShowingCarLevel, 2);
    EXPECT_EQ(UserData::UnlockedBarCounterLevel, 1);
    EXPECT_EQ(UserData::UnlockedDiscountLevel, 1);
    EXPECT_EQ(UserData::CurrentFightLevel, 9);
    EXPECT_EQ(UserData::SpeedUpTime, 63'900'000'123.25);
    EXPECT_EQ(UserData::VIPVideoSeenCount, 33);
    EXPECT_EQ(UserData::VIPLevel, 1);
    EXPECT_FALSE(UserData::MusicOn);
    EXPECT_FALSE(UserData::SoundOn);
    EXPECT_EQ(UserData::DiamondShopVideoSeenCount, 7);
    EXPECT_EQ(UserData::CycleRewardVideoSeenCount, 11);
    EXPECT_EQ(UserData::LastOnlineDay, DateTime::FromCivil(2026, 5, 31));
    EXPECT_EQ(UserData::CurrentDroneId, "Drone_03");
    EXPECT_EQ(UserData::GoldenBoxRemain, 2);
    EXPECT_EQ(UserData::NormalBoxRemain, 5);
    EXPECT_EQ(UserData::CurrentInfinityTicket, 1);
    EXPECT_EQ(UserData::FightKillEnemyCount, 14);
    EXPECT_EQ(UserData::FightScore, 2500);
    EXPECT_EQ(UserData::LastRecoverInfinityTicketDate, DateTime::FromCivil(2026, 5, 30));
    EXPECT_EQ(UserData::PlayerCtrlDragSpeed, 2.25f);
    EXPECT_EQ(UserData::InfinityMatchBestDistance, 812.5f);
    EXPECT_EQ(UserData::LastBuyCarLevel, 2);
    EXPECT_FALSE(UserData::OpenSmartBuyCar);
    EXPECT_TRUE(UserData::IsCommentShown);
    EXPECT_EQ(UserData::CommentShowTimes, 2);
    EXPECT_EQ(UserData::LastLoginDate, launchDay.Date());
    EXPECT_EQ(UserData::OwnedDroneIdList, (std::vector<std::string>{"Drone_01", "Drone_03"}));
    EXPECT_EQ(UserData::ShownNewDroneIds, (std::vector<std::string>{"Drone_01", "Drone_03"}));
    EXPECT_EQ(UserData::QuestsDynamicInfoDic.at(7).StaticData.Desc, "合成{0}次");
    EXPECT_EQ(UserData::QuestsDynamicInfoDic.at(7).Progress, 12);
    EXPECT_EQ(UserData::PlaneInfoDic.at("Car_02").CreateIndex, 1);
    EXPECT_EQ(UserData::PlaneInfoDic.at("Car_03").CreateIndexDiamond, 1);
    // Maps enumerate in the order they were built in.
    EXPECT_EQ(Keys(UserData::ParkingPlaceInfoDic), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(UserData::LevelMergeTimes, (OrderedMap<int, int>{{3, 1}, {1, 5}, {2, 2}}));
    EXPECT_EQ(UserData::DroneLevelDic, (OrderedMap<std::string, int>{{"Drone_03", 0}, {"Drone_01", 1}}));
}

TEST_F(UserDataTest, AFailedSaveLeavesThePreviousSaveWhole) {
    {
        auto first = LoadAt();
        // The state the player must get back: this save succeeds, and the next one fails on the
        // way.
        UserData::CurrentCoin = 500;
        UserData::CurrentFightLevel = 3;
        ASSERT_TRUE(UserData::SaveUsreData());

        // Three values under different keys change, so a save that was written in part would show
        // as a mix of old and new.
        UserData::CurrentCoin = 900;
        UserData::CurrentFightLevel = 4;
        UserData::ParkingPlaceInfoDic.at(1).PlaneLevel = 2;
        // The disk refuses a write half way through the save.
        Settings::Store().FailNthWriteForTesting(20);
        // Relies on a save making at least twenty writes; with fewer, the failure would never come
        // and the save would succeed.
        EXPECT_FALSE(UserData::SaveUsreData());
        EXPECT_EQ(UserData::CurrentCoin, 900);  // memory keeps the newer state
        // The old value is back in the settings at once, in the same run, and not only after the
        // next launch.
        EXPECT_EQ(Settings::GetString(Texts::PPKey_CurrentCoin), "500");
    }
    auto second = LoadAt();
    EXPECT_EQ(UserData::CurrentCoin, 500);
    EXPECT_EQ(UserData::CurrentFightLevel, 3);
    // Place 1 was empty in the first save, so the level 2 from the failed one must not appear.
    EXPECT_EQ(UserData::ParkingPlaceInfoDic.at(1).PlaneLevel, 0);
}

TEST_F(UserDataTest, AnUnreadableValueFallsBackForThatKeyAloneAfterOneBackup) {
    auto launch = LoadWith([] {
        // Two readable values stand beside the bad ones, to show that the fallback works key by
        // key.
        Settings::SetString(Texts::PPKey_CurrentDiamond, "42");
        Settings::SetInt(Texts::PPKey_CurrentFightLevel, 6);
        Settings::SetString(Texts::PPKey_CurrentCoin, "12k");                          // not a number
        // An int under a key that is read as text: here the stored type is wrong, not just the
        // content.
        Settings::SetInt(Texts::PPKey_RegisterTime, 5);                                // not a date text
        Settings::SetString(Texts::PPKey_LastLoginDate, "yesterday");                  // not a date
        Settings::SetString(Texts::PPKey_ParkingPlaceInfoDic, R"({"0":{"Id":"x"}})");  // does not fit
        Settings::SetString(Texts::PPKey_OwnedDroneId, "[\"Drone_01\",");              // not JSON
        // Many parsers accept this as a double. A speed-up end of NaN would compare as false with
        // any clock time, so it has to be refused like other unreadable text.
        Settings::SetString(Texts::PPKey_SpeedUpTimeRemain, "NaN");
    });
    // The fallbacks are the same values a fresh install at this launch time would get.
    EXPECT_EQ(UserData::CurrentCoin, 11000);
    EXPECT_EQ(UserData::RegisterTime, launchDay);
    EXPECT_EQ(UserData::LastLoginDate, launchDay.Date().AddDays(-1));
    EXPECT_EQ(UserData::ParkingPlaceInfoDic.at(0), (ParkingPlaceInfo{0, true, 1}));
    EXPECT_EQ(UserData::OwnedDroneIdList, std::vector<std::string>{"Drone_01"});
    EXPECT_EQ(UserData::SpeedUpTime, 0);
    // The readable rest of the save is kept.
    EXPECT_EQ(UserData::CurrentDiamond, 42);
    EXPECT_EQ(UserData::CurrentFightLevel, 6);
    // One copy of the save as it was, whatever the number of bad keys.
    const auto backups = folder.FilesStartingWith("settings.db.backup-");
    // Six keys are bad but only one copy is made. The ASSERT guards backups[0] below.
    ASSERT_EQ(backups.size(), 1u);
    // ... and it holds the unreadable values, for whoever looks into it.
    const std::filesystem::path copyFolder = folder.Path() / "copy";
    std::filesystem::create_directories(copyFolder);
    // A settings store opens a folder and expects its own file name in it, so the backup is copied
    // under that name; this also keeps the backup itself untouched.
    std::filesystem::copy_file(backups[0], copyFolder / tw::SettingsStore::FileName);
    tw::SettingsStore copy(copyFolder);
    // The copy still has the text that the load replaced, which shows it was made before the
    // fallbacks could reach the file.
    EXPECT_EQ(copy.GetString(Texts::PPKey_CurrentCoin), "12k");
}

// Each case stores one value outside its valid range on top of a save that is fine
// otherwise; the value falls back exactly like an unreadable one.
TEST_F(UserDataTest, AStoredValueOutsideItsRangeFallsBackLikeAnUnreadableOne) {
    // The largest int: adding even 1 to it would overflow, so it must be caught before any formula
    // uses it.
    constexpr int huge = std::numeric_limits<int>::max();
    // store runs after the valid base values are written and before the load, and may overwrite
    // one of them; expect runs after the load. The text in what also decides which of the common
    // checks at the end of the loop apply.
    struct Case {
        const char* what;
        std::function<void()> store;
        std::function<void()> expect;
    };
    const std::vector<Case> cases = {
        {"fight level beyond any formula", [] { Settings::SetInt(Texts::PPKey_CurrentFightLevel, huge); },
         [] { EXPECT_EQ(UserData::CurrentFightLevel, 1); }},
        {"negative car level", [] { Settings::SetInt(Texts::PPKey_UnlockedPlaneLevel, -5); },
         [] { EXPECT_EQ(UserData::UnlockedPlaneLevel, 1); }},
        {"car level beyond the table", [] { Settings::SetInt(Texts::PPKey_UnlockedPlaneLevel, huge); },
         [] { EXPECT_EQ(UserData::UnlockedPlaneLevel, 1); }},
        {"shown car beyond the table", [] { Settings::SetInt(Texts::PPKey_ShowingCarLevel, 999); },
         [] { EXPECT_EQ(UserData::ShowingCarLevel, 2); }},  // the unlocked level, its default
        {"negative VIP level", [] { Settings::SetInt(Texts::PPKey_VIPLevel, -1); },
         [] { EXPECT_EQ(UserData::VIPLevel, 0); }},
        {"VIP level beyond the table", [] { Settings::SetInt(Texts::PPKey_VIPLevel, 7); },
         [] { EXPECT_EQ(UserData::VIPLevel, 0); }},
        {"shop step beyond the table", [] { Settings::SetInt(Texts::PPKey_UnlockedDiscountLevel, 2); },
         [] { EXPECT_EQ(UserData::UnlockedDiscountLevel, 0); }},
        {"negative coins", [] { Settings::SetString(Texts::PPKey_CurrentCoin, "-5000"); },
         [] { EXPECT_EQ(UserData::CurrentCoin, 11000); }},
        {"negative diamonds", [] { Settings::SetString(Texts::PPKey_CurrentDiamond, "-1E+09"); },
         [] { EXPECT_EQ(UserData::CurrentDiamond, 0); }},
        {"infinite drag speed",
         [] { Settings::SetFloat(Texts::PPKey_PlayerCtrlDragSpeed, std::numeric_limits<float>::infinity()); },
         [] { EXPECT_FLOAT_EQ(UserData::PlayerCtrlDragSpeed, 1.7f); }},
        {"negative box count", [] { Settings::SetInt(Texts::PPKey_GoldenBoxRemain, -3); },
         [] { EXPECT_EQ(UserData::GoldenBoxRemain, 0); }},
        {"board car beyond the table",
         [] {
             // The JSON itself is readable and only one field in it is out of range, so the repair
             // has to reach that field without dropping the whole map.
             Settings::SetString(
                 Texts::PPKey_ParkingPlaceInfoDic,
                 R"({"0":{"Id":0,"Owned":true,"PlaneLevel":99},"1":{"Id":1,"Owned":true,"PlaneLevel":2}})");
         },
         [] {
             // The place stays, bought and in its order; only the impossible car is gone.
             ASSERT_EQ(Keys(UserData::ParkingPlaceInfoDic), (std::vector<int>{0, 1, 2}));
             // Owned and empty. If the whole map had fallen back, place 0 would hold the level-1
             // car of a new player and place 1 would not be owned.
             EXPECT_EQ(UserData::ParkingPlaceInfoDic.at(0), (ParkingPlaceInfo{0, true, 0}));
             EXPECT_EQ(UserData::ParkingPlaceInfoDic.at(1), (ParkingPlaceInfo{1, true, 2}));
         }},
        {"negative purchase count",
         [] {
             // Coin prices grow as a power of this count, so a negative one would make the car
             // cheaper than it is for a new player.
             Settings::SetString(Texts::PPKey_PlaneInfoDic,
                                 R"({"Car_02":{"Id":"Car_02","CreateIndex":-4,"CreateIndexDiamond":3}})");
         },
         [] {
             // Only the negative count goes to 0; the 3 beside it in the same entry is kept.
             EXPECT_EQ(UserData::PlaneInfoDic.at("Car_02"), (PlaneInfo{"Car_02", 0, 3}));
         }},
        {"drone level beyond its table",
         [] { Settings::SetString(Texts::PPKey_DroneLevelDic, R"({"Drone_01":9})"); },
         [] { EXPECT_EQ(UserData::GetDroneLevel("Drone_01"), 0); }},
        {"unknown tutorial state",
         [] {
             // Also sets the fight level to 2, which the last line of this callback puts back to 6
             // for the common check in the loop.
             StoreTutorial(2);
             auto guides = *tw::JsonSettings::Get<OrderedMap<int, GuideInfo>>(Texts::PPKey_GuideInfoDic);
             // A cast can carry a number that matches no enumerator, just as a damaged save can.
             // Step 1 has no predecessor, so once its state is lost it becomes active.
             guides.at(1).GuideState = GuideState(42);
             ASSERT_TRUE(tw::JsonSettings::Set(Texts::PPKey_GuideInfoDic, guides));
             Settings::SetInt(Texts::PPKey_CurrentFightLevel, 6);
         },
         [] { EXPECT_EQ(UserData::GuideInfoDic.at(1).GuideState, GuideState::Active); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, because exactly one backup is expected and those of earlier
        // cases would add up. It is declared before the launch and so is destroyed after it.
        player_test::TempFolder caseFolder;
        auto launch = std::make_unique<Launch>(caseFolder.Path(), At(launchDay));
        // The rest of the save, in range.
        Settings::SetInt(Texts::PPKey_UnlockedPlaneLevel, 2);
        // Level 6 is past the first fight, so the tutorial case keeps its stored steps instead of
        // having them rebuilt.
        Settings::SetInt(Texts::PPKey_CurrentFightLevel, 6);
        Settings::SetString(Texts::PPKey_CurrentCoin, "777");
        Settings::SetString(Texts::PPKey_CurrentDiamond, "42");
        // Has to come after the base values, which would otherwise overwrite the bad one, and
        // before InitDatas, which reads it.
        c.store();
        GameDataManager::InitDatas();

        c.expect();
        // An out-of-range value leads to one copy of the save, just like an unreadable one.
        EXPECT_EQ(caseFolder.FilesStartingWith("settings.db.backup-").size(), 1u);
        // The case names choose the checks: only names containing "car level" skip this one.
        // "shown car beyond the table" does not contain it, so there the unlocked level must still
        // be 2. Renaming a case can therefore change what it checks.
        if (std::string_view(c.what).find("car level") == std::string_view::npos) {
            EXPECT_EQ(UserData::UnlockedPlaneLevel, 2);
        }
        if (std::string_view(c.what).find("fight level") == std::string_view::npos) {
            EXPECT_EQ(UserData::CurrentFightLevel, 6);
        }
        if (std::string_view(c.what).find("coins") == std::string_view::npos) {
            EXPECT_EQ(UserData::CurrentCoin, 777);
        }
        // Only the case of the negative diamonds skips this; in all others the 42 must survive the
        // neighbouring bad value.
        if (std::string_view(c.what).find("diamonds") == std::string_view::npos) {
            EXPECT_EQ(UserData::CurrentDiamond, 42);
        }
    }
}

TEST_F(UserDataTest, AReadableSaveMakesNoBackup) {
    {
        auto first = LoadAt();
        ASSERT_TRUE(UserData::SaveUsreData());
    }
    // Loads what a fresh install saved, so the defaults themselves must be readable and within
    // their ranges, or each new player would get a backup.
    auto second = LoadAt();
    EXPECT_TRUE(folder.FilesStartingWith("settings.db.backup-").empty());
}

TEST_F(UserDataTest, AStateThatWasNeverLoadedIsNeverSaved) {
    // Opens the settings but leaves out InitDatas, so UserData does not hold the state of this
    // folder.
    Launch launch(folder.Path(), At(launchDay));
    Settings::SetString(Texts::PPKey_CurrentCoin, "777");
    // Saving now would overwrite a real save with whatever the static members happen to hold, so
    // the call must refuse and return false.
    EXPECT_FALSE(UserData::SaveUsreData());
    EXPECT_EQ(Settings::GetString(Texts::PPKey_CurrentCoin), "777");
    // The coin check covers one key; this one shows that the refused save did not add a new key
    // either.
    EXPECT_FALSE(Settings::HasKey(Texts::PPKey_IsNewUser));
}

TEST_F(UserDataTest, SpeedUpEndsByItselfWhenTheClockPassesItsEnd) {
    auto launch = LoadAt();
    // The end is stored as a point in time and not as a remaining duration, so nothing has to
    // count it down.
    UserData::SpeedUpTime = MathUtils::GetCurrentTimeSecond() + 10;
    EXPECT_TRUE(UserData::IsSpeedUp());
    launch->Harness().AdvanceClock(9.5);
    EXPECT_TRUE(UserData::IsSpeedUp());
    // 9.5 and 0.5 add up to exactly 10, which puts the clock on the end itself: that moment
    // already counts as over.
    launch->Harness().AdvanceClock(0.5);
    EXPECT_FALSE(UserData::IsSpeedUp());
}

}  // namespace
