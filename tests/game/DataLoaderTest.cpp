// The static data loader: the lookup maps it builds, the messages it stops with, and the
// checks of the shipped documents.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/data/DataChecks.h"
#include "game/data/DataDocuments.h"
#include "game/data/DataSource.h"
#include "game/data/StaticDatas.h"
#include "game/data/WheelSetup.h"
#include "game/player/GameDataManager.h"

using namespace game;

namespace {

// This folder holds both fixture sets: `small`, the valid documents that stand in wherever a case
// gives none of its own, and `broken`, the files read through ReadFile.
const std::filesystem::path testData = TIDEWELL_TEST_DATA_DIR;

// Copies the whole stream buffer in one go. A file that cannot be opened gives an empty string and
// no error, so a misspelt fixture name shows up later as an unexpected "not valid JSON" message,
// not here.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

using Json = nlohmann::ordered_json;

// Builds a source for the folder and asks it for one document straight away. The document has to
// exist there, because the returned optional is dereferenced without a test. The ordered JSON type
// keeps object members in file order, so a map document that is parsed, changed and dumped again
// still lists its entries in the same sequence.
Json ReadDocument(const std::filesystem::path& folder, std::string_view name) {
    return Json::parse(*FolderTextSource(folder)(name));
}

// The records of a list document, or of every entry of a map document, each merged over
// the first record of the small set's document: a case writes only the members it is
// about and the record is still complete.
std::string Completed(std::string_view name, std::string_view partial) {
    const Json small = ReadDocument(testData / "small", name);
    // In a list document the first element is the model. In a map document the first front() gives
    // the list of the first entry and the second front() that list's first record. Both need the
    // small set's document to have at least one record.
    const Json& model = small.is_array() ? small.front() : small.front().front();
    Json records = Json::parse(partial);
    const auto complete = [&](Json& list) {
        for (Json& record : list) {
            // Each record starts from its own copy of the model, so nothing written in one record
            // leaks into the next. With merge_patch a written member replaces the model's, an
            // array is replaced whole, and a member set to null is removed. {"Id": "A", "Level":
            // 1} thus keeps the model's DefaultPrice, while {"DefaultPrice": null} would drop it.
            Json full = model;
            full.merge_patch(record);
            record = std::move(full);
        }
    };
    // The shape of the text given by the case decides here, not the shape of the small set's
    // document. An empty list such as {"Drone_01": []} passes through still empty, which the
    // "empty level list" case depends on.
    if (records.is_array()) {
        complete(records);
    } else {
        for (auto& entry : records.items()) {
            complete(entry.value());
        }
    }
    return records.dump();
}

// Documents by name; those not given come from the small valid set under tests/data.
// A name mapped to std::nullopt is missing.
class FixtureSource {
public:
    // A second call for the same name replaces the first. std::nullopt is stored as a value under
    // the name, which differs from having no entry at all: the first makes the document missing,
    // the second falls back to the small set.
    FixtureSource& With(std::string_view name, std::optional<std::string> text) {
        overrides_[std::string(name)] = std::move(text);
        return *this;
    }
    // Records completed from the small set's (see Completed).
    FixtureSource& WithRecords(std::string_view name, std::string_view partial) {
        return With(name, Completed(name, partial));
    }
    FixtureSource& WithFile(std::string_view name, const std::string& file) {
        return With(name, ReadFile(testData / "broken" / file));
    }
    void Install() {
        // The overrides are copied into the callable, since the fixture is usually a temporary
        // that is gone at the end of the statement while the installed source is still to be asked
        // for documents.
        GameHelper::SetDataTextSource(
            [overrides = overrides_](std::string_view name) -> std::optional<std::string> {
                // Finding the name decides, not whether text is behind it. If an empty optional
                // were treated like "not found", the small set would fill the gap and the
                // "missing" case could not be expressed.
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
    // The loaders write into static tables of both classes, for instance the levels in StaticDatas
    // and the two upgrade shops in GameDataManager. Without this reset a test would see what the
    // one before it had loaded. It also runs after a failed ASSERT has ended the test body early.
    void TearDown() override {
        StaticDatas::ResetProcessState();
        GameDataManager::ResetProcessState();
    }
};

// Runs the complete load and turns its outcome into text: "" when it went through, otherwise the
// message of the DataLoadError. On success the tables stay filled, so a test can go on to examine
// them. An exception of another type is not caught and fails the test.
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
        .WithRecords(DataDocuments::CarData, R"([
            {"Id": "A", "Level": 1, "CanBoughtByCoinLevel": 3},
            {"Id": "B", "Level": 2, "CanBoughtByCoinLevel": 3},
            {"Id": "C", "Level": 3, "CanBoughtByCoinLevel": 5},
            {"Id": "D", "Level": 4, "CanBoughtByCoinLevel": 3}])")
        .Install();
    GameDataManager::LoadCarStaticDatas();
    // Key 3 gets car level 4, the highest of 1, 2 and 4, although level 4 is itself above the key.
    // Key 5 gets 3, not 4: the best car of an earlier key is not carried forward. Keys 1, 2 and 4
    // have no car of their own and hold 1.
    const OrderedMap<int, int> expected = {{1, 1}, {2, 1}, {3, 4}, {4, 1}, {5, 3}};
    EXPECT_EQ(StaticDatas::CarCanBoughtLevelDic, expected);
}

// Two kinds of clash are in the car list: records 0 and 2 share the id Car_A, records 0 and 1
// share level 1. The loaders called here accept both and let the later record replace the earlier
// one in each lookup map.
TEST_F(DataLoaderTest, TheLastRecordWithAKeyWins) {
    FixtureSource()
        .WithRecords(DataDocuments::CarData, R"([
            {"Id": "Car_A", "Level": 1, "DefaultPrice": 10},
            {"Id": "Car_B", "Level": 1, "DefaultPrice": 20},
            {"Id": "Car_A", "Level": 2, "DefaultPrice": 30}])")
        .WithRecords(DataDocuments::VIPData, R"([{"Level": 1, "Diamond": 5}, {"Level": 1, "Diamond": 9}])")
        .Install();
    GameDataManager::LoadCarStaticDatas();
    GameDataManager::LoadVIPDatas();

    EXPECT_EQ(StaticDatas::PlaneStaticDatas.size(), 3u);  // the list keeps every record
    EXPECT_EQ(StaticDatas::PlaneStaticDataDicByLevel.size(), 2u);
    // Level 1 is first Car_A at price 10, then Car_B takes the slot. By id, Car_A ends as the
    // third record, price 30. The two maps can therefore hold different records of the same car
    // id.
    EXPECT_EQ(StaticDatas::PlaneStaticDataDicByLevel.at(1).Id, "Car_B");
    EXPECT_EQ(StaticDatas::PlaneStaticDataDic.at("Car_A").DefaultPrice, 30);
    EXPECT_EQ(StaticDatas::VIPLevelDataDic.at(1).Diamond, 9);
}

// The odd record sits between the two real ones and has the same level, 1. It has to stay in the
// full list, yet reach neither of the maps by level.
TEST_F(DataLoaderTest, UpgradeShopStepsOfAnotherTypeAreInNeitherShop) {
    FixtureSource()
        .WithRecords(DataDocuments::ShopOthersData, R"([
            {"Id": "BarCounter_01", "Level": 1, "Number": 0.05, "Type": 0},
            {"Id": "Odd_01", "Level": 1, "Number": 0.5, "Type": 2},
            {"Id": "Discount_01", "Level": 1, "Number": 0.02, "Type": 1}])")
        .Install();
    GameDataManager::LoadShopOthersDatas();
    EXPECT_EQ(StaticDatas::ShopOthersStaticDatas.size(), 3u);
    // The sizes are asserted because the lookups below need an entry for level 1. Size alone would
    // not be enough: all three records share that level, so Odd_01 could replace BarCounter_01 and
    // leave one entry. The ids rule that out.
    ASSERT_EQ(GameDataManager::BarCounterStaticDataDicByLevel.size(), 1u);
    ASSERT_EQ(GameDataManager::DiscountStaticDataDicByLevel.size(), 1u);
    EXPECT_EQ(GameDataManager::BarCounterStaticDataDicByLevel.at(1).Id, "BarCounter_01");
    EXPECT_EQ(GameDataManager::DiscountStaticDataDicByLevel.at(1).Id, "Discount_01");
}

// The types alternate in the document (0, 4, 0, 4, 0), so the groups only come out as expected if
// each record is appended to its type's list as it is read.
TEST_F(DataLoaderTest, EnemiesByTypeKeepDocumentOrder) {
    FixtureSource()
        .WithRecords(DataDocuments::EnemyData, R"([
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
    // A type without records has no key at all, not an empty list. Code that looks up a type has
    // to allow for that.
    EXPECT_FALSE(StaticDatas::EnemyStaticDataDicByType.Contains(EnemyType::BossCar));
}

TEST_F(DataLoaderTest, DroneLevelInfoByPosition) {
    FixtureSource()
        .WithRecords(DataDocuments::DroneLevelData,
                     R"({"Drone_01": [{"Level": 0, "Attack": 1}, {"Level": 1, "Attack": 2}]})")
        .Install();
    GameDataManager::LoadDroneLevelDatas();
    // Asserted first because the next line dereferences the pointer. Position 1 is the second
    // record of the list, the one with Attack 2.
    ASSERT_NE(StaticDatas::GetDroneLevelInfo("Drone_01", 1), nullptr);
    EXPECT_EQ(StaticDatas::GetDroneLevelInfo("Drone_01", 1)->Attack, 2);
    EXPECT_EQ(StaticDatas::GetDroneLevelInfo("Drone_02", 0), nullptr);  // no list
    EXPECT_EQ(StaticDatas::GetDroneLevelInfo("Drone_01", 2), nullptr);  // the list's length
    // A negative position has to be turned away like one past the end, with a null pointer and no
    // access to the list.
    EXPECT_EQ(StaticDatas::GetDroneLevelInfo("Drone_01", -1), nullptr);
}

TEST_F(DataLoaderTest, MapDocumentsKeepTheirKeysAndOrder) {
    // The text is installed as written, without completing the records. This loader takes records
    // that leave members out, such as {"Time": 1} without an EnemyId.
    FixtureSource()
        .With(
            DataDocuments::AssignEnemySpawnData,
            R"({"7": [{"Time": 2, "EnemyId": "E"}], "1": [{"Time": 1}, {"Time": 3, "TriggerEvent": "Go"}]})")
        .Install();
    GameDataManager::LoadLevelAssignEnemySpawnDatasDic();
    const auto& scripts = StaticDatas::LevelAssignEnemySpawnDatasDic;
    ASSERT_EQ(scripts.size(), 2u);
    // The text keys "7" and "1" become integers, and iteration follows the document. A map sorted
    // by key would begin with 1 here.
    EXPECT_EQ(scripts.begin()->first, 7);
    EXPECT_EQ(scripts.at(1)[1].TriggerEvent, "Go");
    EXPECT_EQ(scripts.at(1)[1].Time, 3.0f);
}

TEST_F(DataLoaderTest, TheSmallFixtureLoadsCleanly) {
    FixtureSource().Install();
    // This is the baseline for the other cases: as the small set loads without a message, a
    // problem seen elsewhere comes from the document that case has put in. The counts below belong
    // to the fixture files and also appear in ReadingAgainReplacesTheTables, so a record added to
    // the cars or normal enemies changes both tests.
    EXPECT_EQ(LoadError(), "");
    EXPECT_EQ(StaticDatas::PlaneStaticDataDicByLevel.size(), 3u);
    EXPECT_EQ(StaticDatas::EnemyStaticDataDicByType.at(EnemyType::NormalCar).size(), 4u);
}

// Each broken document stops the load with one line naming document, record and member.
TEST_F(DataLoaderTest, ProblemsStopTheLoadWithOneClearLine) {
    struct Case {
        const char* what;
        std::string_view document;
        // std::nullopt stands for a document that is not there, as in FixtureSource.
        std::optional<std::string> text;
        std::string expected;
    };
    // Where a message has no record number, the text failed before any record was reached: 1e999
    // is valid JSON syntax but overflows a double, so the parser itself refuses it. In the control
    // character case the JSON escape puts a real line break into the id. The message has to show
    // it as a backslash and an n, or it would no longer be one line. Records count from 0, so the
    // 1.5 in the second drone level is reported as record 1.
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
        {"control characters", DataDocuments::CarData, "[{\"Id\": \"Car\\n01\", \"Level\": \"x\"}]",
         "Datas/CarData, record 0 (id \"Car\\n01\"), member \"Level\": expected an integer"},
        {"number beyond a double", DataDocuments::AssignEnemySpawnData, R"({"1": [{"Time": 1e999}]})",
         "Datas/AssignEnemySpawnData: not valid JSON: number overflow parsing '1e999'"},
        {"not a list", DataDocuments::VIPData, R"({"Level": 1})",
         "Datas/VIPData: expected a JSON array of records, found an object"},
        {"nested member", DataDocuments::CarResourceData,
         R"([{"Id": "car_01", "SprintEffectsOffsetY": [1, "x"]}])",
         "Datas/CarResourceData, record 0 (id \"car_01\"), member \"SprintEffectsOffsetY[1]\": expected a "
         "number"},
        {"misspelt member", DataDocuments::ParkingPlaceData, R"([{"Id": 0, "Prise": 0}])",
         "Datas/ParkingPlaceData, record 0 (id \"0\"), member \"Prise\": unknown member"},
        {"map entry", DataDocuments::DroneLevelData,
         Completed(DataDocuments::DroneLevelData, R"({"Drone_01": [{"Level": 0}, {"Level": 1.5}]})"),
         "Datas/DroneLevelData, entry \"Drone_01\", record 1, member \"Level\": expected an integer, found "
         "the "
         "number 1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureSource().With(c.document, c.text).Install();
        const std::string message = LoadError();
        // Searching backwards from position 0 can only match at the very start, so this is a
        // "begins with" test. Whatever follows the expected text is left open. An empty message,
        // meaning that the load went through, fails as well, since no expected text is empty.
        EXPECT_EQ(message.rfind(c.expected, 0), 0u) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
        // TearDown runs once, after the whole loop, so each case has to clear the tables itself
        // before the next document goes in.
        StaticDatas::ResetProcessState();
    }
}

// Where the load stops with a message, the check goes on and collects. Three documents are broken
// at once, the last with two mistakes in a single record, and one run has to return all four
// problems.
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
    // The exact count also guards against follow-up problems: a car or enemy document with a fault
    // must not set off complaints in the documents that refer to it. It is an ASSERT because the
    // lines are indexed next. Their order is cars, enemies, guide, and within the guide record
    // PreId comes before CompleteEvent.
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
        // Looked for anywhere in the joined problems, not at the start, because one change can
        // upset several checks.
        std::string expected;
    };
    // These texts have valid JSON and valid member types; what they break is a relation between
    // records or documents. Ids 0, 2, 2 fail because record 1 should have id 1. Car levels 1 and 3
    // leave out 2. A single NormalCar is half a pair. Script times 2 then 1 run backwards. Only
    // the members a case depends on are written, and Completed supplies the others so that missing
    // members do not blur the result.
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
        // The wheel setup is a single record, written whole here.
        const bool isWheel = c.document == DataDocuments::FortuneWheelSetup;
        // Completed would take the wheel's object for a map of record lists, so that text goes in
        // untouched.
        FixtureSource().With(c.document, isWheel ? c.text : Completed(c.document, c.text)).Install();
        const DataCheckReport report = CheckAllData();
        // A case that goes unnoticed ends the test here, and the cases after it are not run. The
        // trace above names the one at fault.
        ASSERT_FALSE(report.Ok());
        std::string all;
        for (const DataProblem& problem : report.Problems) {
            // The line break between problems keeps a match within one of them: no expected text
            // contains a break, so it cannot be pieced together from two neighbours.
            all += problem.ToString() + "\n";
        }
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;
        StaticDatas::ResetProcessState();
    }
}

// A shipped document with one mistake: `patch` merged over one record ("6": record 6 of a
// list; "1/0": record 0 of entry "1" of a map), or over the whole document when `record`
// is empty (a patch that is no object replaces it).
std::string ShippedWithMistake(std::string_view name, const std::string& record, std::string_view patch) {
    // Works on a freshly parsed copy, so the shipped files are not changed and mistakes do not add
    // up from case to case.
    Json document = ReadDocument(TIDEWELL_DEFAULT_ASSETS_DIR, name);
    const Json change = Json::parse(patch);
    if (record.empty()) {
        // With an object the members are merged in; with anything else merge_patch replaces the
        // target. The patch "[]" therefore turns the whole document into an empty list.
        document.merge_patch(change);
    } else if (const auto slash = record.find('/'); slash != std::string::npos) {
        // "Drone_03/2" splits into the key "Drone_03" and the index 2. The address must name a
        // record that exists: on a JSON value that can be written to, operator[] creates a missing
        // key or pads the list with nulls instead of failing, and the mistake would land in a new
        // record.
        document[record.substr(0, slash)][std::stoul(record.substr(slash + 1))].merge_patch(change);
    } else {
        document[std::stoul(record)].merge_patch(change);
    }
    return document.dump();
}

// Mistakes in the content that read as JSON but would break the game: each is refused at
// launch and by the data check, with the document, record and member named.
TEST_F(DataLoaderTest, DamagingMistakesInTheShippedDataAreNamed) {
    struct Mistake {
        const char* what;
        std::string_view document;
        std::string record;
        std::string patch;
        // Part of one problem line. Some entries begin with the document's name and so also fix
        // which document is blamed; the shorter ones begin at the record.
        std::string expected;
        std::string absent = {};  // must not be reported (a problem put on the wrong document)
    };
    // Record numbers count from 0 while most ids count from 1, so record 4 of the cars is Car_05.
    // A patch of null removes the member, which is how the "member is missing" cases arise; a 0 or
    // a negative number keeps it and tests the range. In the tutorial case step 1 is made to wait
    // for step 5, which already waits for 1 by way of 4, 3 and 2, and that closes the circle. VIP
    // record 7 is level 8, and place 10 already belongs to level 5.
    const Mistake mistakes[] = {
        {"place owned out of turn", DataDocuments::ParkingPlaceData, "6", R"({"Price": 0})",
         "Datas/ParkingPlaceData, record 6 (id \"6\"), member \"Price\": a price of 0 makes the place owned "
         "from the first start, but place 4 before it is for sale"},
        {"place without price", DataDocuments::ParkingPlaceData, "5", R"({"Price": null})",
         "Datas/ParkingPlaceData, record 5 (id \"5\"), member \"Price\": the member is missing"},
        {"free VIP place", DataDocuments::ParkingPlaceData, "10", R"({"Price": 0})",
         "record 10 (id \"10\"), member \"Price\": a VIP-exclusive place with a price of 0 is owned"},
        {"negative place price", DataDocuments::ParkingPlaceData, "7", R"({"Price": -5})",
         "record 7 (id \"7\"), member \"Price\": a price cannot be negative"},
        {"car without earnings", DataDocuments::CarData, "4", R"({"DefaultEarnings": null})",
         "Datas/CarData, record 4 (id \"Car_05\"), member \"DefaultEarnings\": the member is missing"},
        {"car without hit points", DataDocuments::CarData, "5", R"({"DefaultHp": null})",
         "record 5 (id \"Car_06\"), member \"DefaultHp\": the member is missing"},
        {"car without attack", DataDocuments::CarData, "6", R"({"DefaultAttack": null})",
         "record 6 (id \"Car_07\"), member \"DefaultAttack\": the member is missing"},
        {"car without shots", DataDocuments::CarData, "7", R"({"BulletSpawnInfos": []})",
         "record 7 (id \"Car_08\"), member \"BulletSpawnInfos\": the weapon has no shot pattern"},
        {"empty shot pattern", DataDocuments::CarData, "7", R"({"BulletSpawnInfos": [[]]})",
         "member \"BulletSpawnInfos[0]\": the shot pattern has no bullet"},
        {"negative earnings", DataDocuments::CarData, "8", R"({"DefaultEarnings": -849})",
         "record 8 (id \"Car_09\"), member \"DefaultEarnings\": the coins earned per lap must be above 0, "
         "found -849"},
        {"negative car price", DataDocuments::CarData, "9", R"({"DefaultPrice": -1})",
         "record 9 (id \"Car_10\"), member \"DefaultPrice\": the coin price must be above 0"},
        {"coins before the level", DataDocuments::CarData, "9", R"({"CanBoughtByCoinLevel": 4})",
         "record 9 (id \"Car_10\"), member \"CanBoughtByCoinLevel\": 4 is below the car's own level"},
        {"bar counter +500 %", DataDocuments::ShopOthersData, "3", R"({"Number": 5})",
         "Datas/ShopOthersData, record 3 (id \"BarCounter_04\"), member \"Number\": a bonus is a fraction "
         "from 0 to 1 (+100 %), found 5"},
        {"negative upgrade price", DataDocuments::ShopOthersData, "12", R"({"Price": -40})",
         "record 12 (id \"Discount_03\"), member \"Price\": a price cannot be negative, found -40"},
        {"enemy without looks", DataDocuments::EnemyData, "0", R"({"ResourceIds": []})",
         "Datas/EnemyData, record 0 (id \"Enemy01\"), member \"ResourceIds\": an enemy car (NormalCar) is "
         "drawn with one of its looks; it has none"},
        {"attacker without weapon", DataDocuments::EnemyData, "6", R"({"WeaponIds": []})",
         "record 6 (id \"Enemy07\"), member \"WeaponIds\": this kind (OffensiveCar) shoots "
         "with one of its weapons; it has none"},
        {"boss without weapon", DataDocuments::EnemyData, "9", R"({"WeaponIds": []})",
         "record 9 (id \"Enemy10\"), member \"WeaponIds\": this kind (BossCar) shoots"},
        {"two looks with one id", DataDocuments::EnemyResourceData, "1", R"({"Id": "enemy_01"})",
         "Datas/EnemyResourceData, record 1 (id \"enemy_01\"), member \"Id\": a record with this id comes "
         "earlier"},
        {"two weapons with one id", DataDocuments::EnemyWeaponData, "1", R"({"Id": "EnemyWeapon01"})",
         "Datas/EnemyWeaponData, record 1 (id \"EnemyWeapon01\"), member \"Id\": a record with this id "
         "comes earlier"},
        {"rocket that cannot home", DataDocuments::DroneLevelData, "Drone_03/2", R"({"TrackRadius": null})",
         "Datas/DroneLevelData, entry \"Drone_03\", record 2, member \"TrackRadius\": a rocket's homing "
         "radius must be above 0"},
        {"spawn point 999", DataDocuments::AssignEnemySpawnData, "1/0", R"({"SpawnPointIndex": 999})",
         "Datas/AssignEnemySpawnData, entry \"1\", record 0, member \"SpawnPointIndex\": 999 is not a spawn "
         "point (0 to 4)"},
        {"tutorial waiting for a later step", DataDocuments::GuideData, "0", R"({"PreId": 5})",
         "Datas/GuideData, record 0 (id \"1\"), member \"PreId\": the steps wait for each other in a circle "
         "(1 -> 5 -> 4 -> 3 -> 2 -> 1"},
        {"one place granted twice", DataDocuments::VIPData, "7", R"({"VacancyId": 10})",
         "Datas/VIPData, record 7 (id \"8\"), member \"VacancyId\": VIP level 5 already grants place 10"},
        {"VIP bonus beyond doubling", DataDocuments::VIPData, "9", R"({"OfflineEarning": 1.5})",
         "record 9 (id \"10\"), member \"OfflineEarning\": a bonus is a fraction from 0 to 1"},
        {"no VIP levels", DataDocuments::VIPData, "", "[]",
         "Datas/VIPData: the VIP panel needs at least one VIP level", "Datas/ParkingPlaceData"},
    };
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.what);
        // Every other document is the shipped one.
        const DataTextSource fixture = [&](std::string_view name) -> std::optional<std::string> {
            if (name == mistake.document) {
                return ShippedWithMistake(mistake.document, mistake.record, mistake.patch);
            }
            return FolderTextSource(TIDEWELL_DEFAULT_ASSETS_DIR)(name);
        };
        GameHelper::SetDataTextSource(fixture);
        std::string all;
        // The report is a temporary, but binding its Problems member in the range-for keeps the
        // whole report alive until the loop ends.
        for (const DataProblem& problem : CheckAllData().Problems) {
            all += problem.ToString() + "\n";
        }
        EXPECT_NE(all.find(mistake.expected), std::string::npos) << all;
        // An empty text is found in every string, at position 0, so without this test each mistake
        // that sets no `absent` would fail.
        if (!mistake.absent.empty()) {
            EXPECT_EQ(all.find(mistake.absent), std::string::npos) << all;
        }
        // The same source is now read by the real load. Only its refusal is asserted, not the
        // wording, since the full line was compared above.
        EXPECT_NE(LoadError(), "");
        StaticDatas::ResetProcessState();
    }
}

// A drone level without damage fires with the drone's own; only when neither has one is
// it refused.
TEST_F(DataLoaderTest, ADroneLevelMayLeaveItsDamageToTheDrone) {
    // Installs the shipped data with the first level of Drone_02 set to no damage, plus the given
    // patch on record 1 of the drones, and returns every problem as text. Only the drone's side
    // differs between the two calls.
    auto problems = [](std::string dronePatch) {
        // The patch is captured by value because the source is handed over to be called later, and
        // the parameter ends with this lambda.
        GameHelper::SetDataTextSource([dronePatch](std::string_view name) -> std::optional<std::string> {
            if (name == DataDocuments::DroneLevelData) {
                return ShippedWithMistake(name, "Drone_02/0", R"({"Attack": 0})");
            }
            if (name == DataDocuments::DroneData) {
                return ShippedWithMistake(name, "1", dronePatch);
            }
            return FolderTextSource(TIDEWELL_DEFAULT_ASSETS_DIR)(name);
        });
        std::string all;
        for (const DataProblem& problem : CheckAllData().Problems) {
            all += problem.ToString() + "\n";
        }
        StaticDatas::ResetProcessState();
        return all;
    };
    // An empty patch leaves the drone as shipped, so its own damage covers the level's 0 and no
    // problem of any kind may remain. With both at 0 the problem is reported at the level, not at
    // the drone.
    EXPECT_EQ(problems("{}"), "");
    EXPECT_NE(problems(R"({"Attack": 0})").find("Datas/DroneLevelData, entry \"Drone_02\", record 0, member "
                                                 "\"Attack\": the damage of a shot must be above 0"),
              std::string::npos);
}

TEST_F(DataLoaderTest, TheShippedDataPassesEveryCheck) {
    GameHelper::SetDataTextSource(FolderTextSource(TIDEWELL_DEFAULT_ASSETS_DIR));
    const DataCheckReport report = CheckAllData();
    for (const DataProblem& problem : report.Problems) {
        // One failure for each problem, so a mistake in the shipped data is shown with its
        // document, record and member and not merely as a count.
        ADD_FAILURE() << problem.ToString();
    }
    EXPECT_EQ(report.DocumentCount, 13u);
    EXPECT_EQ(LoadError(), "");
    EXPECT_NO_THROW(LoadSpinWheelSetup());

    // What the rest of the game takes for granted about the shipped content.
    EXPECT_EQ(StaticDatas::ParkingPlaceStaticDatas.size(), 12u);
    EXPECT_EQ(StaticDatas::PlaneStaticDataDicByLevel.size(), 40u);
    // Positions 10 and 11 are the last two of the twelve places.
    EXPECT_TRUE(StaticDatas::ParkingPlaceStaticDatas[10].IsVIPExclusive);
    EXPECT_TRUE(StaticDatas::ParkingPlaceStaticDatas[11].IsVIPExclusive);
    // The cost is held twice, as a constant in the code and in the VIP document. Changing one
    // without the other fails here.
    EXPECT_EQ(StaticDatas::VIPLevelDataDic.at(StaticDatas::VIPOldToNewLevel).VideoCost,
              StaticDatas::VIPVideoCost);
    EXPECT_EQ(StaticDatas::DroneStaticDatas.size(), 8u);
    // Starts at 2 because each car is compared with the one a level below. The comparison is
    // strict: if the lower car costs 100, this one has to cost less than 200.
    for (int level = 2; level <= 40; ++level) {
        const PlaneStaticData& car = StaticDatas::PlaneStaticDataDicByLevel.at(level);
        const PlaneStaticData& below = StaticDatas::PlaneStaticDataDicByLevel.at(level - 1);
        EXPECT_LT(car.DefaultPrice, 2 * below.DefaultPrice) << car.Id;  // buying beats merging
        EXPECT_GT(StaticDatas::CarCanBoughtLevelDic.at(level), 0);
    }
    // The buy button sells for coins three levels behind the best one, to the very top:
    // the last cars are never sold for coins (their coin level lies past level 40).
    for (int level = 5; level <= 40; ++level) {
        // With level 5 as the best car the button offers level 2, and at level 40 it offers level
        // 37, so cars 38 to 40 are the ones never sold for coins.
        EXPECT_EQ(StaticDatas::CarCanBoughtLevelDic.at(level), level - 3) << "highest level " << level;
    }
    EXPECT_EQ(GameDataManager::BarCounterStaticDataDicByLevel.at(1).Id, "BarCounter_01");
}

TEST_F(DataLoaderTest, ReadingAgainReplacesTheTables) {
    FixtureSource().Install();
    GameDataManager::LoadStaticDatas();
    // There is no reset between the two loads on purpose: the second has to replace the rows
    // itself. If it appended them, the counts would be 6 and 8 instead of 3 and 4.
    GameDataManager::LoadStaticDatas();
    EXPECT_EQ(StaticDatas::PlaneStaticDatas.size(), 3u);
    EXPECT_EQ(StaticDatas::EnemyStaticDataDicByType.at(EnemyType::NormalCar).size(), 4u);
}
