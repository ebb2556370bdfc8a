/*
 * Checks that C++ values survive a trip through the settings store as JSON text, and that text
 * which does not fit the requested type is reported instead of half read. Records are described to
 * the JSON layer by a macro, then written with Set and read with Get, whose result carries a
 * value, a status and an error text. Tests about persistence close the store and open it again on
 * the same folder; the others use a store in memory. Refused writes must leave the earlier text as
 * it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/storage/JsonSettings.h"
#include "tests/engine/SettingsTestSupport.h"

using settings_test::TempFolder;
using tw::SettingsStore;
using tw::SettingStatus;

namespace records {

// The defaulted comparison lets the first test compare whole records after loading.
struct PlaceInfo {
    int Id = 0;
    bool Owned = false;
    int PlaneLevel = 0;
    bool operator==(const PlaceInfo&) const = default;
};
// The names given here become the JSON member names, in this order, as the stored text in the
// first test shows. Renaming or reordering them changes the text of saves.
TW_JSON_RECORD(PlaceInfo, Id, Owned, PlaneLevel)

struct Tuning {
    std::string Name;
    float Speed = 0;
};
TW_JSON_RECORD(Tuning, Name, Speed)

}  // namespace records

namespace {

using Places = nlohmann::ordered_map<int, records::PlaceInfo>;

TEST(SettingsJson, AnOrderedMapKeepsItsInsertionOrderThroughSaveAndLoad) {
    TempFolder folder;
    Places places;
    // Inserted as 10, 2, 0. A map sorted by number would give 0, 2, 10 and one sorted by text 0,
    // 10, 2, so either would be noticed.
    places[10] = {10, true, 1};
    places[2] = {2, false, 0};
    places[0] = {0, true, 3};
    {
        // The inner scope closes this store, so the checks below read from the database and not
        // from memory.
        SettingsStore store(folder.Path());
        ASSERT_TRUE(tw::JsonSettings::Set(store, "PPKey_ParkingPlaceInfoDic", places));
        ASSERT_TRUE(tw::JsonSettings::Set(store, "PPKey_OwnedDroneId", std::vector<std::string>{"Drone_01"}));
    }
    SettingsStore store(folder.Path());
    // Compares the raw text, which pins the save format itself: integer keys become quoted member
    // names and no spaces are written.
    EXPECT_EQ(store.GetString("PPKey_ParkingPlaceInfoDic"),
              R"({"10":{"Id":10,"Owned":true,"PlaneLevel":1},"2":{"Id":2,"Owned":false,"PlaneLevel":0},)"
              R"("0":{"Id":0,"Owned":true,"PlaneLevel":3}})");
    EXPECT_EQ(store.GetString("PPKey_OwnedDroneId"), R"(["Drone_01"])");

    const tw::SettingRead<Places> loaded = tw::JsonSettings::Get<Places>(store, "PPKey_ParkingPlaceInfoDic");
    ASSERT_TRUE(loaded) << loaded.Error();
    std::vector<int> order;
    for (const auto& [id, place] : *loaded) {
        order.push_back(id);
        EXPECT_EQ(place, places.at(id));
    }
    EXPECT_EQ(order, (std::vector<int>{10, 2, 0}));
    EXPECT_EQ(tw::JsonSettings::Get<std::vector<std::string>>(store, "PPKey_OwnedDroneId").ValueOr({}),
              std::vector<std::string>{"Drone_01"});
}

struct UnfitCase {
    const char* name;
    const char* storedText;  // null: the key holds an int
    SettingStatus status;
    const char* errorPart;
};

// GoogleTest finds this overload by the argument's type and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const UnfitCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsJsonUnfitTest : public ::testing::TestWithParam<UnfitCase> {};

TEST_P(SettingsJsonUnfitTest, IsReportedWithTheKeyAndTheReason) {
    auto store = SettingsStore::InMemory();
    const UnfitCase& c = GetParam();
    if (c.storedText) {
        ASSERT_TRUE(store->SetString("PPKey_ParkingPlaceInfoDic", c.storedText));
    } else {
        // An int under the key fails before any JSON is parsed, which is why that case expects
        // WrongType and the others Unreadable.
        ASSERT_TRUE(store->SetInt("PPKey_ParkingPlaceInfoDic", 3));
    }
    const tw::SettingRead<Places> read = tw::JsonSettings::Get<Places>(*store, "PPKey_ParkingPlaceInfoDic");
    EXPECT_FALSE(read);
    EXPECT_EQ(read.Status(), c.status);
    // The error must name the key as well as the cause, since a save holds many keys.
    EXPECT_NE(read.Error().find("'PPKey_ParkingPlaceInfoDic'"), std::string::npos) << read.Error();
    EXPECT_NE(read.Error().find(c.errorPart), std::string::npos) << read.Error();
}

// Each text breaks one rule only, so the expected message can come from that rule alone.
// 4294967297 is 2 to the power 32 plus 1: cut down to 32 bits it would pass as level 1, so the
// range has to be checked before the conversion.
INSTANTIATE_TEST_SUITE_P(
    SettingsJson, SettingsJsonUnfitTest,
    ::testing::Values(UnfitCase{"NotJson", R"({"0":{"Id":0,)", SettingStatus::Unreadable, "parse error"},
                      UnfitCase{"WrongMemberType", R"({"0":{"Id":"zero","Owned":true,"PlaneLevel":1}})",
                                SettingStatus::Unreadable, "expected an integer, found string"},
                      // No cast: a float beyond an int has no defined conversion.
                      UnfitCase{"FloatForAnInt", R"({"0":{"Id":0,"Owned":true,"PlaneLevel":1e28}})",
                                SettingStatus::Unreadable, "expected an integer, found number 1e+28"},
                      UnfitCase{"IntegerBeyondAnInt",
                                R"({"0":{"Id":0,"Owned":true,"PlaneLevel":4294967297}})",
                                SettingStatus::Unreadable, "the integer 4294967297 is out of range"},
                      UnfitCase{"MissingMember", R"({"0":{"Id":0,"PlaneLevel":1}})",
                                SettingStatus::Unreadable, "'Owned' not found"},
                      UnfitCase{"NotAnIntegerKey", R"({"x":{"Id":0,"Owned":true,"PlaneLevel":1}})",
                                SettingStatus::Unreadable, "'x' is not an integer key"},
                      UnfitCase{"ArrayForAMap", R"([1,2])", SettingStatus::Unreadable, "type must be object"},
                      UnfitCase{"AnIntSetting", nullptr, SettingStatus::WrongType, "stored as int"}),
    [](const auto& test) { return std::string(test.param.name); });

// A missing key is the normal state of a new save. The result is false as for a failure, and
// IsMissing with an empty error tells the two apart.
TEST(SettingsJson, AnAbsentKeyIsNoValueWithoutAnError) {
    auto store = SettingsStore::InMemory();
    const tw::SettingRead<Places> read = tw::JsonSettings::Get<Places>(*store, "PPKey_LevelMergeTimes");
    EXPECT_FALSE(read);
    EXPECT_TRUE(read.IsMissing());
    EXPECT_TRUE(read.Error().empty());
}

TEST(SettingsJson, AValueWithoutJsonTextIsRefusedAndTheOldOneKept) {
    auto store = SettingsStore::InMemory();
    ASSERT_TRUE(tw::JsonSettings::Set(*store, "tuning", records::Tuning{"car", 1.5f}));
    const std::string old = store->GetString("tuning");

    // JSON has no spelling for NaN or infinity. The JSON library would write null, which could not
    // be read back as a number, so the value is refused before anything is stored.
    EXPECT_FALSE(tw::JsonSettings::Set(*store, "tuning", records::Tuning{"car", std::nanf("")}));
    EXPECT_FALSE(tw::JsonSettings::Set(*store, "tuning",
                                       records::Tuning{"car", std::numeric_limits<float>::infinity()}));
    // The bytes FF and FE never occur in UTF-8, and JSON text has to be UTF-8.
    EXPECT_FALSE(tw::JsonSettings::Set(*store, "tuning", records::Tuning{"\xff\xfe", 1.0f}));  // not UTF-8
    EXPECT_EQ(store->GetString("tuning"), old);

    std::string error;
    // ToText gives the reason that Set only signals with false; the place in the value is written
    // as a JSON pointer.
    EXPECT_FALSE(tw::JsonSettings::ToText(records::Tuning{"car", std::nanf("")}, &error));
    EXPECT_EQ(error, "the number at /Speed is not finite");
}

TEST(SettingsJson, TheFacadeStoresInTheOpenSettings) {
    TempFolder folder;
    tw::Settings::Open(folder.Path());
    ASSERT_TRUE(tw::JsonSettings::Set("PPKey_DroneLevelDic", std::map<std::string, int>{{"Drone_01", 2}}));
    // Closing and opening again forces the value through the database, so the read cannot be
    // served from the first store's memory.
    tw::Settings::Close();
    tw::Settings::Open(folder.Path());
    const auto levels = tw::JsonSettings::Get<std::map<std::string, int>>("PPKey_DroneLevelDic");
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->at("Drone_01"), 2);
}

}  // namespace
