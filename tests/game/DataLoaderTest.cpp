// The static data loader: the lookup maps it builds, the messages it stops with, and the
// checks of the shipped documents.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "game/data/DataChecks.h"
#include "game/data/DataDocuments.h"
#include "game/data/DataSource.h"
#include "game/data/StaticDatas.h"
#include "game/data/WheelSetup.h"
#include "game/player/GameDataManager.h"

using namespace game;

namespace {

const std::filesystem::path testData = TIDEWELL_TEST_DATA_DIR;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Documents by name; those not given come from the small valid set under tests/data.
// A name mapped to std::nullopt is missing.
class FixtureSource {
public:
    FixtureSource& With(std::string_view name, std::optional<std::string> text) {
        overrides_[std::string(name)] = std::move(text);
        return *this;
    }
    FixtureSource& WithFile(std::string_view name, const std::string& file) {
        return With(name, ReadFile(testData / "broken" / file));
    }
    void Install() {
        GameHelper::SetDataTextSource(
            [overrides = overrides_](std::string_view name) -> std::optional<std::string> {
                if (const auto it = overrides.find(std::string(name)); it != overrides.end()) {
                    return it->second;
                }
                return FolderTextSource(testData / "small")(name);
            });
    }

private:
    std::map<std::string, std::optional<std::string>> overrides_;
};

class DataLoaderTest : public testing::Test {
protected:
    void TearDown() override {
        StaticDatas::ResetProcessState();
        GameDataManager::ResetProcessState();
    }
};

std::string LoadError() {
    try {
        GameDataManager::LoadStaticDatas();
    } catch (const DataLoadError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST_F(DataLoaderTest, CoinBuyableLevelsTakeTheHighestCarPerUnlockedLevel) {
    // Levels 1, 2 and 4 are coin-buyable from level 3, level 3 from level 5.
    FixtureSource()
        .With(DataDocuments::CarData, R"([
            {"Id": "A", "Level": 1, "CanBoughtByCoinLevel": 3},
            {"Id": "B", "Level": 2, "CanBoughtByCoinLevel": 3},
            {"Id": "C", "Level": 3, "CanBoughtByCoinLevel": 5},
            {"Id": "D", "Level": 4, "CanBoughtByCoinLevel": 3}])")
        .Install();
    GameDataManager::LoadCarStaticDatas();
    const OrderedMap<int, int> expected = {{1, 1}, {2, 1}, {3, 4}, {4, 1}, {5, 3}};
    EXPECT_EQ(StaticDatas::CarCanBoughtLevelDic, expected);
}

TEST_F(DataLoaderTest, TheLastRecordWithAKeyWins) {
    FixtureSource()
        .With(DataDocuments::CarData, R"([
            {"Id": "Car_A", "Level": 1, "DefaultPrice": 10},
            {"Id": "Car_B", "Level": 1, "DefaultPrice": 20},
            {"Id": "Car_A", "Level": 2, "DefaultPrice": 30}])")
        .With(DataDocuments::VIPData, R"([{"Level": 1, "Diamond": 5}, {"Level": 1, "Diamond": 9}])")
        .Install();
    GameDataManager::LoadCarStaticDatas();
    GameDataManager::LoadVIPDatas();

    EXPECT_EQ(StaticDatas::PlaneStaticDatas.size(), 3u);  // the list keeps every record
    EXPECT_EQ(StaticDatas::PlaneStaticDataDicByLevel.size(), 2u);
    EXPECT_EQ(StaticDatas::PlaneStaticDataDicByLevel.at(1).Id, "Car_B");
    EXPECT_EQ(StaticDatas::PlaneStaticDataDic.at("Car_A").DefaultPrice, 30);
    EXPECT_EQ(StaticDatas::VIPLevelDataDic.at(1).Diamond, 9);
}

TEST_F(DataLoaderTest, UpgradeShopStepsOfAnotherTypeAreInNeitherShop) {
    FixtureSource()
        .With(DataDocuments::ShopOthersData, R"([
            {"Id": "BarCounter_01", "Level": 1, "Number": 0.05, "Type": 0},
            {"Id": "Odd_01", "Level": 1, "Number": 0.5, "Type": 2},
            {"Id": "Discount_01", "Level": 1, "Number": 0.02, "Type": 1}])")
        .Install();
    GameDataManager::LoadShopOthersDatas();
    EXPECT_EQ(StaticDatas::ShopOthersStaticDatas.size(), 3u);
    ASSERT_EQ(GameDataManager::BarCounterStaticDataDicByLevel.size(), 1u);
    ASSERT_EQ(GameDataManager::DiscountStaticDataDicByLevel.size(), 1u);
    EXPECT_EQ(GameDataManager::BarCounterStaticDataDicByLevel.at(1).Id, "BarCounter_01");
    EXPECT_EQ(GameDataManager::DiscountStaticDataDicByLevel.at(1).Id, "Discount_01");
}

TEST_F(DataLoaderTest, EnemiesByTypeKeepDocumentOrder) {
    FixtureSource()
        .With(DataDocuments::EnemyData, R"([
            {"Id": "N1", "Type": 0}, {"Id": "M1", "Type": 4}, {"Id": "N2", "Type": 0},
            {"Id": "M2", "Type": 4}, {"Id": "N3", "Type": 0}])")
        .Install();
    GameDataManager::LoadEnemyStaticDatas();
    const auto ids = [](EnemyType type) {
        std::vector<std::string> found;
        for (const EnemyStaticData& enemy : StaticDatas::EnemyStaticDataDicByType.at(type)) {
            found.push_back(enemy.Id);
        }
        return found;
    };
    EXPECT_EQ(ids(EnemyType::NormalCar), (std::vector<std::string>{"N1", "N2", "N3"}));
    EXPECT_EQ(ids(EnemyType::GuidedMissile), (std::vector<std::string>{"M1", "M2"}));
    EXPECT_FALSE(StaticDatas::EnemyStaticDataDicByType.Contains(EnemyType::BossCar));
}

TEST_F(DataLoaderTest, DroneLevelInfoByPosition) {
    FixtureSource()
        .With(DataDocuments::DroneLevelData,
              R"({"Drone_01": [{"Level": 0, "Attack": 1}, {"Level": 1, "Attack": 2}]})")
        .Install();
    GameDataManager::LoadDroneLevelDatas();
    ASSERT_NE(StaticDatas::GetDroneLevelInfo("Drone_01", 1), nullptr);
    EXPECT_EQ(StaticDatas::GetDroneLevelInfo("Drone_01", 1)->Attack, 2);
    EXPECT_EQ(StaticDatas::GetDroneLevelInfo("Drone_02", 0), nullptr);  // no list
    EXPECT_EQ(StaticDatas::GetDroneLevelInfo("Drone_01", 2), nullptr);  // the list's length
    EXPECT_EQ(StaticDatas::GetDroneLevelInfo("Drone_01", -1), nullptr);
}

TEST_F(DataLoaderTest, MapDocumentsKeepTheirKeysAndOrder) {
    FixtureSource()
        .With(
            DataDocuments::AssignEnemySpawnData,
            R"({"7": [{"Time": 2, "EnemyId": "E"}], "1": [{"Time": 1}, {"Time": 3, "TriggerEvent": "Go"}]})")
        .Install();
    GameDataManager::LoadLevelAssignEnemySpawnDatasDic();
    const auto& scripts = StaticDatas::LevelAssignEnemySpawnDatasDic;
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_EQ(scripts.begin()->first, 7);
    EXPECT_EQ(scripts.at(1)[1].TriggerEvent, "Go");
    EXPECT_EQ(scripts.at(1)[1].Time, 3.0f);
}

TEST_F(DataLoaderTest, TheSmallFixtureLoadsCleanly) {
    FixtureSource().Install();
    EXPECT_EQ(LoadError(), "");
    EXPECT_EQ(StaticDatas::PlaneStaticDataDicByLevel.size(), 3u);
    EXPECT_EQ(StaticDatas::EnemyStaticDataDicByType.at(EnemyType::NormalCar).size(), 4u);
}

// Each broken document stops the load with one line naming document, record and member.
TEST_F(DataLoaderTest, ProblemsStopTheLoadWithOneClearLine) {
    struct Case {
        const char* what;
        std::string_view document;
        std::optional<std::string> text;
        std::string expected;
    };
    const Case cases[] = {
        {"missing", DataDocuments::DroneData, std::nullopt, "Datas/DroneData: the document is missing"},
        {"not JSON", DataDocuments::CarData, ReadFile(testData / "broken" / "CarData-not-json.json"),
         "Datas/CarData: not valid JSON: parse error at line 4, column 2"},
        {"wrong type", DataDocuments::CarData, ReadFile(testData / "broken" / "CarData-wrong-type.json"),
         "Datas/CarData, record 1 (id \"Car_02\"), member \"DefaultPrice\": expected a number, found the "
         "string "
         "\"1950\""},
        {"broken reference", DataDocuments::EnemyData,
         ReadFile(testData / "broken" / "EnemyData-unknown-weapon.json"),
         "Datas/EnemyData, record 6 (id \"Enemy07\"), member \"WeaponIds[0]\": \"EnemyWeapon99\" is not a "
         "weapon of "
         "Datas/EnemyWeaponData"},
        {"not a list", DataDocuments::VIPData, R"({"Level": 1})",
         "Datas/VIPData: expected a JSON array of records, found an object"},
        {"nested member", DataDocuments::CarResourceData,
         R"([{"Id": "car_01", "SprintEffectsOffsetY": [1, "x"]}])",
         "Datas/CarResourceData, record 0 (id \"car_01\"), member \"SprintEffectsOffsetY[1]\": expected a "
         "number"},
        {"misspelt member", DataDocuments::ParkingPlaceData, R"([{"Id": 0, "Prise": 0}])",
         "Datas/ParkingPlaceData, record 0 (id \"0\"), member \"Prise\": unknown member"},
        {"map entry", DataDocuments::DroneLevelData, R"({"Drone_01": [{"Level": 0}, {"Level": 1.5}]})",
         "Datas/DroneLevelData, entry \"Drone_01\", record 1, member \"Level\": expected an integer, found "
         "the "
         "number 1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureSource().With(c.document, c.text).Install();
        const std::string message = LoadError();
        EXPECT_EQ(message.rfind(c.expected, 0), 0u) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
        StaticDatas::ResetProcessState();
    }
}

TEST_F(DataLoaderTest, TheCheckReportsEveryProblemOfEveryDocument) {
    FixtureSource()
        .WithFile(DataDocuments::CarData, "CarData-wrong-type.json")
        .WithFile(DataDocuments::EnemyData, "EnemyData-unknown-weapon.json")
        .With(DataDocuments::GuideData,
              R"([{"Id": 1, "PreId": 9, "TriggerEvent": [1], "CompleteEvent": [40]}])")
        .Install();
    const DataCheckReport report = CheckAllData();
    std::vector<std::string> lines;
    for (const DataProblem& problem : report.Problems) {
        lines.push_back(problem.ToString());
    }
    ASSERT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("member \"DefaultPrice\""), std::string::npos);
    EXPECT_NE(lines[1].find("member \"WeaponIds[0]\""), std::string::npos);
    EXPECT_NE(lines[2].find("member \"PreId\": no step has id 9"), std::string::npos);
    EXPECT_NE(lines[3].find("member \"CompleteEvent[0]\": 40 is not a GuideEvent"), std::string::npos);
}

TEST_F(DataLoaderTest, CrossChecksCatchWhatTheGameRelyOn) {
    struct Case {
        const char* what;
        std::string_view document;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"place ids are positions", DataDocuments::ParkingPlaceData,
         R"([{"Id": 0}, {"Id": 2}, {"Id": 2, "IsVIPExclusive": true}])",
         "record 1 (id \"2\"), member \"Id\": places are looked up by position"},
        {"car levels without gaps", DataDocuments::CarData,
         R"([{"Id": "A", "Level": 1, "UnlockLevel": 1, "CanBoughtByCoinLevel": 1, "AUTOSpawnLevel": 1, "DefaultPrice": 1,
              "OneRoundDuration": 3, "FireRate": 1, "ResourcesId": "car_01"},
             {"Id": "B", "Level": 3, "UnlockLevel": 1, "CanBoughtByCoinLevel": 1, "AUTOSpawnLevel": 1, "DefaultPrice": 1,
              "OneRoundDuration": 3, "FireRate": 1, "ResourcesId": "car_01"}])",
         "level 2 is missing"},
        {"odd normal cars", DataDocuments::EnemyData, R"([{"Id": "Enemy04", "Type": 0}])",
         "NormalCar records come in pairs"},
        {"drone without levels", DataDocuments::DroneLevelData,
         R"({"Drone_02": [{"Level": 0, "FireRate": 1}]})", "member \"Id\": the drone has no level list"},
        {"empty level list", DataDocuments::DroneLevelData, R"({"Drone_01": []})", "the level list is empty"},
        {"VIP levels from 1", DataDocuments::VIPData, R"([{"Level": 2, "VideoCost": 3, "VacancyId": 2}])",
         "must be level 1"},
        {"VIP place", DataDocuments::VIPData, R"([{"Level": 1, "VideoCost": 3, "VacancyId": 1}])",
         "place 1 is not a VIP-exclusive place"},
        {"script order", DataDocuments::AssignEnemySpawnData,
         R"({"1": [{"Time": 2, "EnemyId": "Enemy01"}, {"Time": 1, "EnemyId": "Enemy01"}]})",
         "ascending time"},
        {"script enemy", DataDocuments::AssignEnemySpawnData, R"({"1": [{"Time": 2, "EnemyId": "Enemy99"}]})",
         "\"Enemy99\" is not an enemy"},
        {"tutorial overlay", DataDocuments::GuideData,
         R"([{"Id": 1, "TriggerEvent": [1], "CompleteEvent": [2], "GuidePrefabPath": "UIAssets/GuidePrefabs/Nope"}])",
         "member \"GuidePrefabPath\": no tutorial overlay is called \"UIAssets/GuidePrefabs/Nope\""},
        {"tutorial step at once", DataDocuments::GuideData,
         R"([{"Id": 1, "TriggerEvent": [0], "CompleteEvent": [2]}])",
         "member \"TriggerEvent\": a step that starts at once"},
        {"wheel slices", DataDocuments::FortuneWheelSetup,
         R"({"rewarItem": [], "speed": 1, "spinDurationMin": 4, "spinDurationMax": 7,
             "animationCurve": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]})",
         "at least 8 slices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureSource().With(c.document, c.text).Install();
        const DataCheckReport report = CheckAllData();
        ASSERT_FALSE(report.Ok());
        std::string all;
        for (const DataProblem& problem : report.Problems) {
            all += problem.ToString() + "\n";
        }
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;
        StaticDatas::ResetProcessState();
    }
}

TEST_F(DataLoaderTest, TheShippedDataPassesEveryCheck) {
    GameHelper::SetDataTextSource(FolderTextSource(TIDEWELL_DEFAULT_ASSETS_DIR));
    const DataCheckReport report = CheckAllData();
    for (const DataProblem& problem : report.Problems) {
        ADD_FAILURE() << problem.ToString();
    }
    EXPECT_EQ(report.DocumentCount, 13u);
    EXPECT_EQ(LoadError(), "");
    EXPECT_NO_THROW(LoadSpinWheelSetup());

    // What the rest of the game takes for granted about the shipped content.
    EXPECT_EQ(StaticDatas::ParkingPlaceStaticDatas.size(), 12u);
    EXPECT_EQ(StaticDatas::PlaneStaticDataDicByLevel.size(), 40u);
    EXPECT_TRUE(StaticDatas::ParkingPlaceStaticDatas[10].IsVIPExclusive);
    EXPECT_TRUE(StaticDatas::ParkingPlaceStaticDatas[11].IsVIPExclusive);
    EXPECT_EQ(StaticDatas::VIPLevelDataDic.at(StaticDatas::VIPOldToNewLevel).VideoCost,
              StaticDatas::VIPVideoCost);
    EXPECT_EQ(StaticDatas::DroneStaticDatas.size(), 8u);
    for (int level = 2; level <= 40; ++level) {
        const PlaneStaticData& car = StaticDatas::PlaneStaticDataDicByLevel.at(level);
        const PlaneStaticData& below = StaticDatas::PlaneStaticDataDicByLevel.at(level - 1);
        EXPECT_LT(car.DefaultPrice, 2 * below.DefaultPrice) << car.Id;  // buying beats merging
        EXPECT_GT(StaticDatas::CarCanBoughtLevelDic.at(level), 0);
    }
    EXPECT_EQ(GameDataManager::BarCounterStaticDataDicByLevel.at(1).Id, "BarCounter_01");
}

TEST_F(DataLoaderTest, ReadingAgainReplacesTheTables) {
    FixtureSource().Install();
    GameDataManager::LoadStaticDatas();
    GameDataManager::LoadStaticDatas();
    EXPECT_EQ(StaticDatas::PlaneStaticDatas.size(), 3u);
    EXPECT_EQ(StaticDatas::EnemyStaticDataDicByType.at(EnemyType::NormalCar).size(), 4u);
}
