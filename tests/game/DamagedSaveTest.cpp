// Damaged saves, each started through the real scenes: a database file that cannot be
// read at all (truncated, zeroed, random bytes, another program's database, a newer
// game's schema), a write-ahead log that is not one, and every stored key in turn
// holding garbage or a value outside its range. The game always starts; what is damaged
// is kept aside byte for byte; and whatever else the save holds comes back intact.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "PlayerTestSupport.h"
#include "engine/storage/Settings.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "tests/engine/SettingsTestSupport.h"

using namespace game;
using board_test::MainRun;
using board_test::RunOptions;
using settings_test::ReadBytes;
using settings_test::WriteBytes;

namespace {

namespace fs = std::filesystem;

// Fixed days keep both runs repeatable. The save is written on the first and the damaged folder is
// opened on the second, so the second start is a player coming back a day later.
const tw::DateTime saveDay = tw::DateTime::FromCivil(2026, 6, 1, 9, 0, 0);
const tw::DateTime nextDay = tw::DateTime::FromCivil(2026, 6, 2, 9, 0, 0);

RunOptions At(tw::DateTime time) {
    RunOptions options;
    options.Time = time;
    return options;
}

// A player some way into the game, saved and closed cleanly.
void WriteMidGameSave(const fs::path& folder) {
    // UserData is process-wide state, so the run must exist before the values are set. When the
    // function returns, the run is destroyed and that state reset, so a later run can get these
    // values only from the folder.
    MainRun run(folder, At(saveDay));
    // Must differ from the 1 of a fresh start, which is how the file test tells a lost save from
    // one that came back.
    UserData::CurrentFightLevel = 4;
    UserData::CurrentDiamond = 321;
    UserData::VIPVideoSeenCount = 6;
    UserData::CommentShowTimes = 2;
    UserData::ParkingPlaceInfoDic.at(0).PlaneLevel = 3;
    UserData::OwnedDroneIdList = {"Drone_01", "Drone_02"};
    ASSERT_TRUE(UserData::SaveUsreData());
}

// The values of the mid-game save, each under the key it is stored in; a check skips
// the key that was damaged.
void ExpectMidGameSaveExcept(std::string_view damagedKey) {
    // Keys are compared by content. An empty damagedKey, as the file test passes for a sound save,
    // skips nothing, and a key outside these six leaves all the checks running.
    const auto unless = [&](std::string_view key, const std::function<void()>& check) {
        if (key != damagedKey) {
            SCOPED_TRACE(std::string(key));
            check();
        }
    };
    unless(Texts::PPKey_CurrentFightLevel, [] { EXPECT_EQ(UserData::CurrentFightLevel, 4); });
    unless(Texts::PPKey_CurrentDiamond, [] { EXPECT_EQ(UserData::CurrentDiamond, 321); });
    unless(Texts::PPKey_VIPVideoSeenCount, [] { EXPECT_EQ(UserData::VIPVideoSeenCount, 6); });
    unless(Texts::PPKey_CommentShowTimes, [] { EXPECT_EQ(UserData::CommentShowTimes, 2); });
    unless(Texts::PPKey_ParkingPlaceInfoDic,
           [] { EXPECT_EQ(UserData::ParkingPlaceInfoDic.at(0).PlaneLevel, 3); });
    unless(Texts::PPKey_OwnedDroneId, [] {
        EXPECT_EQ(UserData::OwnedDroneIdList, (std::vector<std::string>{"Drone_01", "Drone_02"}));
    });
    // Stands outside the skipping, so it has to hold whichever key was damaged: losing one value
    // must not turn the player into a new one.
    EXPECT_FALSE(UserData::IsNewUser);
}

// Changes a file behind the back of the game's own store. sqlite3_open creates a file that does
// not exist, which the foreign database case needs.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The text belongs to SQLite, so it is copied before it is freed. The result is asserted only
    // after the close, because a failed ASSERT returns at once and would leave the database open.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// A given seed yields the same bytes on every run, since the standard fixes the sequence of
// mt19937, so a failing case can be repeated.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = char(random() & 0xff);
    }
    return bytes;
}

// ------------------------------------------------------------------ the whole file

struct FileDamage {
    const char* name;
    // Runs between the two starts, while no run has the database open.
    std::function<void(const fs::path& database)> make;
    // "settings.db.damaged-" also begins "settings.db.damaged-log-", so a whole-file case that
    // expects exactly one copy would count a log set aside beside it too.
    const char* keptAs;  // the prefix of the copy's name
    bool saveSurvives;   // the save itself is sound (only its log is damaged)
};

// Googletest finds this by the argument's namespace and shows the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const FileDamage& damage, std::ostream* out) {
    *out << damage.name;
}

// Each case gets its own fixture and so its own folder. The runs are locals of the test body and
// end before the folder does.
class DamagedSaveFileTest : public testing::TestWithParam<FileDamage> {
protected:
    player_test::TempFolder folder;
};

INSTANTIATE_TEST_SUITE_P(
    Save, DamagedSaveFileTest,
    testing::Values(FileDamage{"Truncated",
                               [](const fs::path& database) {
                                   // The start of the file, with SQLite's header, survives; the
                                   // pages of the second half are gone.
                                   const std::string bytes = ReadBytes(database);
                                   WriteBytes(database, bytes.substr(0, bytes.size() / 2));
                               },
                               "settings.db.damaged-", false},
                    FileDamage{"Zeroed",
                               [](const fs::path& database) {
                                   // The length is kept on purpose: SQLite takes a file of zero
                                   // length for a new, empty database, which would be no damage at
                                   // all.
                                   WriteBytes(database, std::string(ReadBytes(database).size(), '\0'));
                               },
                               "settings.db.damaged-", false},
                    FileDamage{"RandomBytes",
                               [](const fs::path& database) {
                                   WriteBytes(database, RandomBytes(ReadBytes(database).size(), 7));
                               },
                               "settings.db.damaged-", false},
                    FileDamage{"ForeignDatabase",
                               [](const fs::path& database) {
                                   // Without the removal the table would be added to the game's
                                   // own database, and the save would still be there.
                                   fs::remove(database);
                                   RunSql(
                                       database,
                                       "CREATE TABLE players (name TEXT); INSERT INTO players VALUES ('x');");
                               },
                               "settings.db.damaged-", false},
                    FileDamage{"NewerSchema",
                               [](const fs::path& database) {
                                   // The file stays a sound SQLite database with its rows in
                                   // place; the version number alone has to turn it down.
                                   RunSql(database, "UPDATE schema_version SET version = 99");
                               },
                               "settings.db.damaged-", false},
                    FileDamage{"GarbageLog",
                               [](const fs::path& database) {
                                   // SQLite looks for its write-ahead log under the database's
                                   // name with "-wal" added. The database itself is not touched,
                                   // so the whole save must come back.
                                   WriteBytes(database.string() + "-wal", RandomBytes(4096 + 24, 11));
                               },
                               "settings.db.damaged-log-", true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_P(DamagedSaveFileTest, TheGameStartsAndTheDamagedFileIsKept) {
    WriteMidGameSave(folder.Path());
    GetParam().make(folder.Database());
    const fs::path damagedFile =
        GetParam().saveSurvives ? fs::path(folder.Database().string() + "-wal") : folder.Database();
    // Read before the second start, which moves the damaged file aside.
    const std::string damagedBytes = ReadBytes(damagedFile);

    // The constructor throws when the main scene does not start, so getting past this line is
    // itself the check that the game starts.
    MainRun run(folder.Path(), At(nextDay));
    const std::vector<fs::path> kept = folder.FilesStartingWith(GetParam().keptAs);
    ASSERT_EQ(kept.size(), 1u);
    // Compared inside EXPECT_TRUE, so a mismatch does not print the binary contents of both files.
    EXPECT_TRUE(ReadBytes(kept[0]) == damagedBytes);
    if (GetParam().saveSurvives) {
        ExpectMidGameSaveExcept({});
    } else {
        EXPECT_EQ(UserData::CurrentFightLevel, 1);  // a fresh start on a fresh file
    }
    // The game saves again on the new file, and that save reads back.
    ASSERT_TRUE(UserData::SaveUsreData());
    EXPECT_TRUE(tw::Settings::Store().IsWritable());
}

// ------------------------------------------------------------------ one key at a time

// The stored row of `key` as SQLite holds it ("kind|quoted value"), read from the file.
std::string RawRow(const fs::path& database, std::string_view key) {
    // quote() writes the value as an SQL literal, so the type shows as well: the integer 7 ends in
    // |7, the text in |'seven', the garbage bytes in |X'00FF7F80'. An empty result means that the
    // file did not open or has no such row. Opening read-only never creates a missing file.
    sqlite3* db = nullptr;
    std::string row;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT kind || '|' || quote(value) FROM settings WHERE key = ?1", -1, &select,
                           nullptr);
        sqlite3_bind_text(select, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(select) == SQLITE_ROW) {
            // The text belongs to the statement and is gone once it is finalized, so it is copied
            // here.
            row = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return row;
}

using KeyWrite = std::function<void(const fs::path& folder, std::string_view key)>;

// The key is handed to write again when the test runs, so one function such as WrongKind serves
// every key.
struct KeyDamage {
    std::string key;
    std::string how;
    KeyWrite write;
};

void PrintTo(const KeyDamage& damage, std::ostream* out) {
    *out << damage.key << " " << damage.how;
}

// A value of the other kind: text where a number is stored, a number where text is.
void WrongKind(const fs::path& folder, std::string_view key) {
    // Goes through the game's own store, so the row is well formed and only its type is
    // unexpected. Coins and dates are stored as text too, so they receive the number 7. The store
    // is closed on return, before the game opens the folder.
    tw::SettingsStore store(folder);
    if (store.TypeOf(key) == tw::SettingType::String) {
        store.SetInt(key, 7);
    } else {
        store.SetString(key, "seven");
    }
}

// Bytes in the row that fit no kind, as a damaged or edited file holds them.
void GarbageRow(const fs::path& folder, std::string_view key) {
    // Plain SQL changes the value and leaves the kind column alone, so the row still claims its
    // old kind while holding a four-byte blob.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / tw::SettingsStore::FileName).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE settings SET value = x'00ff7f80' WHERE key = ?1", -1, &update, nullptr);
    sqlite3_bind_text(update, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
    sqlite3_finalize(update);
    // An UPDATE that matches no row also ends in SQLITE_DONE; only the count of changes shows that
    // the key was really stored.
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_close(db);
}

// The value is captured by copy, because the returned function runs long after this call. The
// temporary store lives for one statement, so nothing holds the database open when the game
// starts.
KeyWrite Text(std::string value) {
    return [value](const fs::path& folder, std::string_view key) {
        tw::SettingsStore(folder).SetString(key, value);
    };
}
// An out-of-range case must use the kind its key is stored in; with another kind it would only
// repeat the WrongKind case.
KeyWrite Integer(int value) {
    return [value](const fs::path& folder, std::string_view key) {
        tw::SettingsStore(folder).SetInt(key, value);
    };
}
KeyWrite Real(float value) {
    return [value](const fs::path& folder, std::string_view key) {
        tw::SettingsStore(folder).SetFloat(key, value);
    };
}

// The keys stored as text that must parse: numbers, dates and JSON.
const std::vector<std::string_view> ParsedTextKeys = {
    Texts::PPKey_RegisterTime,        Texts::PPKey_LastLoginDate,
    Texts::PPKey_CurrentCoin,         Texts::PPKey_CurrentDiamond,
    Texts::PPKey_SpeedUpTimeRemain,   Texts::PPKey_OfflineTime,
    Texts::PPKey_LastOnlineDay,       Texts::PPkey_LastRecoverInfinityTicketDate,
    Texts::PPKey_LevelMergeTimes,     Texts::PPKey_QuestsDynamicInfoDic,
    Texts::PPKey_ParkingPlaceInfoDic, Texts::PPKey_PlaneInfoDic,
    Texts::PPKey_OwnedDroneId,        Texts::PPKey_DroneLevelDic,
    Texts::PPKey_GuideInfoDic,        Texts::PPKey_ShownNewDroneIds,
    Texts::PPKey_PendingRewards,      Texts::PPKey_PendingFightReward,
};

// A value outside its range for every stored property that has one.
const std::vector<std::pair<std::string_view, KeyWrite>> OutOfRange = {
    {Texts::PPKey_CurrentCoin, Text("-5")},
    {Texts::PPKey_CurrentDiamond, Text("-1E+09")},
    {Texts::PPKey_UnlockedPlaneLevel, Integer(0)},
    {Texts::PPKey_ShowingCarLevel, Integer(999)},
    {Texts::PPKey_UnlockedBarCounterLevel, Integer(-1)},
    {Texts::PPKey_UnlockedDiscountLevel, Integer(999)},
    {Texts::PPKey_CurrentFightLevel, Integer(2147483647)},
    {Texts::PPKey_SpeedUpTimeRemain, Text("-1")},
    {Texts::PPKey_OfflineTime, Text("-1")},
    {Texts::PPKey_VIPVideoSeenCount, Integer(-1)},
    {Texts::PPKey_VIPLevel, Integer(-1)},
    {Texts::PPKey_DiamondShopVideoSeenCount, Integer(-1)},
    {Texts::PPKey_CycleRewardVideoSeenCount, Integer(-1)},
    {Texts::PPKey_GoldenBoxRemain, Integer(-1)},
    {Texts::PPKey_NormalBoxRemain, Integer(-1)},
    {Texts::PPKey_CurrentInfinityTicket, Integer(-1)},
    {Texts::PPKey_FightKillEnemyCount, Integer(-1)},
    {Texts::PPKey_FightScore, Integer(-1)},
    {Texts::PPKey_PlayerCtrlDragSpeed, Real(-1)},
    {Texts::PPKey_InfinityMatchBestDistance, Real(-1)},
    {Texts::PPKey_LastBuyCarLevel, Integer(0)},
    {Texts::PPKey_CommentShowTimes, Integer(-1)},
    {Texts::PPKey_LevelMergeTimes, Text(R"({"1":-1})")},
    {Texts::PPKey_ParkingPlaceInfoDic, Text(R"({"0":{"Id":0,"Owned":true,"PlaneLevel":999}})")},
    {Texts::PPKey_PlaneInfoDic,
     Text(R"({"Car_01":{"Id":"Car_01","CreateIndex":-1,"CreateIndexDiamond":0}})")},
    {Texts::PPKey_DroneLevelDic, Text(R"({"Drone_01":999})")},
    {Texts::PPKey_PendingRewards, Text(R"([{"Id":1,"Type":0,"Quantity":-5,"Duration":0}])")},
    {Texts::PPKey_PendingFightReward, Text(R"({"Coin":-1,"Diamond":0,"NormalBox":0,"GoldBox":0})")},
};

// Googletest calls this while it registers the tests, before any run exists, so the list of keys
// must not depend on a loaded player. A newly stored key gets its first two cases by itself; the
// other two need an entry in the tables above.
std::vector<KeyDamage> EveryKeyDamage() {
    std::vector<KeyDamage> cases;
    for (std::string_view key : UserData::StoredKeys()) {
        cases.push_back({std::string(key), "WrongKind", WrongKind});
        cases.push_back({std::string(key), "GarbageRow", GarbageRow});
    }
    for (std::string_view key : ParsedTextKeys) {
        // This text is neither a number, a date nor JSON, so one string serves all these keys.
        cases.push_back({std::string(key), "Unparsable", Text("}{ 12k")});
    }
    for (const auto& [key, write] : OutOfRange) {
        cases.push_back({std::string(key), "OutOfRange", write});
    }
    return cases;
}

class DamagedSaveKeyTest : public testing::TestWithParam<KeyDamage> {
protected:
    player_test::TempFolder folder;
};

INSTANTIATE_TEST_SUITE_P(Save, DamagedSaveKeyTest, testing::ValuesIn(EveryKeyDamage()), [](const auto& test) {
    std::string name = test.param.key + "_" + test.param.how;
    // Googletest accepts only letters, digits and underscores here and wants unique names: a key
    // "a.b" gives "ab_OutOfRange". Keys that differ only in the dropped characters would clash.
    // The cast is needed because isalnum is undefined for negative char values.
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_'; });
    return name;
});

TEST_P(DamagedSaveKeyTest, CostsThatValueAloneAndTheSaveIsCopiedFirst) {
    WriteMidGameSave(folder.Path());
    GetParam().write(folder.Path(), GetParam().key);
    const std::string damagedRow = RawRow(folder.Database(), GetParam().key);
    // An empty row would make the comparison with the copy below pass without proving anything.
    ASSERT_FALSE(damagedRow.empty());

    MainRun run(folder.Path(), At(nextDay));
    ExpectMidGameSaveExcept(GetParam().key);
    // One bad value must not cost the whole file: nothing may be set aside as damaged, only copied
    // as a backup.
    EXPECT_TRUE(folder.FilesStartingWith("settings.db.damaged-").empty());
    // One copy of the save as it was, holding the damaged value.
    const std::vector<fs::path> copies = folder.FilesStartingWith("settings.db.backup-");
    ASSERT_EQ(copies.size(), 1u);
    // Kind and value both match the damaged row, so the copy was taken before the game replaced
    // anything.
    EXPECT_EQ(RawRow(copies[0], GetParam().key), damagedRow);
    // The next save stores a readable value in its place.
    ASSERT_TRUE(UserData::SaveUsreData());
    // Read through a second connection while the game is still running, so it sees what the save
    // has committed to the database, not what is held in memory.
    EXPECT_NE(RawRow(folder.Database(), GetParam().key), damagedRow);
}

}  // namespace
