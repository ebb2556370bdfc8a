/*
 * Checks the settings store against a real SQLite file: typed values, batches, damaged files,
 * backups, and folders or files that cannot be written. The fixture owns a temporary folder and
 * opens stores on it; closing one and opening another is how the tests tell what reached the disk
 * from what was only in memory. Two rules run through them: a batch lands whole or not at all, and
 * a write that was not kept returns false. Helpers write a known old save and compare against it
 * after each failure. Some tests install a manual clock, which is shared state and has to be put
 * back, because file names carry the time.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/harness/Harness.h"
#include "engine/storage/Settings.h"
#include "tests/engine/SettingsTestSupport.h"
#include "tests/support/FilePermissions.h"

using settings_test::ReadBytes;
using settings_test::TempFolder;
using settings_test::WriteBytes;
using tw::SettingsStore;
using tw::SettingStatus;

namespace {

// Runs SQL on a database file directly, as another program (or damage) would.
void RunSql(const std::filesystem::path& file, const char* sql) {
    // Opening creates the file if it is missing, which the foreign database case relies on. The
    // message is copied before SQLite frees it, and the result is checked last so that a failing
    // statement still closes the database.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

class SettingsTest : public ::testing::Test {
protected:
    // Returns a pointer so that a test can end a store's life by scope or reset before it opens
    // the next one on the same folder.
    std::unique_ptr<SettingsStore> Open() { return std::make_unique<SettingsStore>(folder.Path()); }

    TempFolder folder;
};

TEST_F(SettingsTest, EachTypeRoundTripsThroughTheDatabase) {
    // The length is given because a plain C string would end at the zero byte and leave just "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = Open();
        EXPECT_TRUE(store->SetInt("min", std::numeric_limits<int>::min()));
        EXPECT_TRUE(store->SetInt("max", std::numeric_limits<int>::max()));
        EXPECT_TRUE(store->SetFloat("speed", 1.7f));
        // The smallest positive float turns into 0 if it is rounded or printed with too few digits
        // on the way.
        EXPECT_TRUE(store->SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
        EXPECT_TRUE(store->SetFloat("huge", std::numeric_limits<float>::infinity()));
        // Looks like a number but is text, and must come back character for character, not as a
        // reformatted number.
        EXPECT_TRUE(store->SetString("coins", "1.5E+20"));
        EXPECT_TRUE(store->SetString("chinese", "金币不足"));
        EXPECT_TRUE(store->SetString("empty", ""));
        // A default view has a null data pointer, which SQLite binds as NULL. The store has to
        // keep it as text all the same.
        EXPECT_TRUE(store->SetString("empty view", std::string_view()));
        EXPECT_TRUE(store->SetString("nul", withNul));
        EXPECT_TRUE(store->SetInt("overwritten", 1));
        EXPECT_TRUE(store->SetInt("overwritten", 2));
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetFloat("speed"), 1.7f);
    EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->GetFloat("huge"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetString("coins"), "1.5E+20");
    EXPECT_EQ(store->GetString("chinese"), "金币不足");
    // The default differs from the expected value, so a key that was lost on the way would show.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("empty view", "default"), "");
    EXPECT_EQ(store->GetString("nul"), withNul);
    EXPECT_EQ(store->GetInt("overwritten"), 2);
    // Twelve writes went to eleven keys: the second write to "overwritten" replaced the first
    // one's row.
    EXPECT_EQ(store->Count(), 11u);
}

TEST_F(SettingsTest, AbsentKeysGiveTheDefault) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("absent", 3), 3);
    EXPECT_EQ(store->GetFloat("absent", 1.7f), 1.7f);
    EXPECT_EQ(store->GetString("absent", "11000"), "11000");
    EXPECT_EQ(store->GetString("absent"), "");
    // The plain getters cannot tell an absent key from a stored value equal to the default; the
    // Try form can.
    const tw::SettingRead<int> read = store->TryGetInt("absent");
    EXPECT_FALSE(read);
    EXPECT_TRUE(read.IsMissing());
    EXPECT_TRUE(read.Error().empty());
}

TEST_F(SettingsTest, AKeyOfAnotherTypeReadsAsDefaultAndSaysWhy) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("level", 7));
    // The int 7 is not converted to 7.0 or "7". A getter of another type behaves as if the key
    // were absent, and only the Try form names the mismatch.
    EXPECT_EQ(store->GetFloat("level", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("level", "x"), "x");
    const tw::SettingRead<std::string> read = store->TryGetString("level");
    EXPECT_EQ(read.Status(), SettingStatus::WrongType);
    EXPECT_NE(read.Error().find("'level' is stored as int, not as string"), std::string::npos)
        << read.Error();

    // Writing another type replaces the value and its type.
    ASSERT_TRUE(store->SetString("level", "seven"));
    EXPECT_EQ(store->GetInt("level", -1), -1);
    EXPECT_EQ(store->TypeOf("level"), tw::SettingType::String);
}

TEST_F(SettingsTest, KeysAreStoredLiterally) {
    // Quotes, SQL text, parameter markers and wildcards would each change a statement if keys were
    // pasted into it or matched as patterns.
    const std::vector<std::string> keys = {
        "'); DROP TABLE settings; --", "\"quoted\"", "it's", "?1", ":key", "%_", "", "键 名",
        "PPKey_CurrentCoin",
    };
    {
        auto store = Open();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The value is the key's index, so two keys that were mixed up or merged would read
            // back the wrong number.
            ASSERT_TRUE(store->SetInt(keys[i], int(i))) << keys[i];
        }
    }
    auto store = Open();
    EXPECT_EQ(store->Count(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->TryGetInt(keys[i]).ValueOr(-1), int(i)) << keys[i];
    }
    // As a LIKE pattern this key matches any text of one character or more, so a delete by pattern
    // would empty the table.
    ASSERT_TRUE(store->DeleteKey("%_"));
    EXPECT_TRUE(store->HasKey("PPKey_CurrentCoin"));  // not matched as a pattern
}

TEST_F(SettingsTest, HasDeleteAndDeleteAllLastAcrossReopening) {
    {
        auto store = Open();
        ASSERT_TRUE(store->SetInt("a", 1));
        ASSERT_TRUE(store->SetInt("b", 2));
        ASSERT_TRUE(store->SetInt("c", 3));
        EXPECT_TRUE(store->HasKey("b"));
        EXPECT_TRUE(store->DeleteKey("b"));
        // Deleting a key that does not exist succeeds, since the wanted state already holds.
        EXPECT_TRUE(store->DeleteKey("never there"));
        EXPECT_FALSE(store->HasKey("b"));
    }
    {
        auto store = Open();
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_TRUE(store->DeleteAll());
        EXPECT_EQ(store->Count(), 0u);
    }
    EXPECT_EQ(Open()->Count(), 0u);
}

TEST_F(SettingsTest, ANotANumberFloatIsRefused) {
    auto store = Open();
    ASSERT_TRUE(store->SetFloat("speed", 1.7f));
    // SQLite stores NaN as NULL, which could not be read back as a float. The write is refused and
    // the earlier value stays.
    EXPECT_FALSE(store->SetFloat("speed", std::nanf("")));
    EXPECT_EQ(store->GetFloat("speed"), 1.7f);
}

// The old save, written before each batch below.
void WriteOldSave(SettingsStore& store) {
    ASSERT_TRUE(store.SetInt("coins", 100));
    ASSERT_TRUE(store.SetString("board", "old board"));
    ASSERT_TRUE(store.SetFloat("speed", 1.0f));
}

// The batches below change these three keys or add "new key". The count also catches a leftover
// under a name that is not listed here.
void ExpectOldSave(const SettingsStore& store) {
    EXPECT_EQ(store.GetInt("coins"), 100);
    EXPECT_EQ(store.GetString("board"), "old board");
    EXPECT_EQ(store.GetFloat("speed"), 1.0f);
    EXPECT_FALSE(store.HasKey("new key"));
    EXPECT_EQ(store.Count(), 3u);
}

TEST_F(SettingsTest, ACommittedBatchIsStoredWhole) {
    {
        auto store = Open();
        WriteOldSave(*store);
        // Declared after the store, so it is destroyed before the store closes.
        tw::Settings::Transaction save(*store);
        EXPECT_TRUE(store->SetInt("coins", 200));
        EXPECT_TRUE(store->SetString("new key", "x"));
        EXPECT_TRUE(store->DeleteKey("board"));
        EXPECT_EQ(store->GetInt("coins"), 200);  // the batch reads its own writes
        EXPECT_TRUE(save.Commit());
        EXPECT_FALSE(save.Failed());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 200);
    EXPECT_EQ(store->GetString("new key"), "x");
    EXPECT_FALSE(store->HasKey("board"));
}

// Each way a batch can fail part-way must leave the old save, in memory and on disk.
struct BatchFailure {
    const char* name;
    // Called between the start of the transaction and its commit, with the old save already
    // written.
    std::function<void(SettingsStore&)> batch;  // runs inside the transaction
};

void PrintTo(const BatchFailure& failure, std::ostream* out) {
    *out << failure.name;
}

// Adds parameters to the existing fixture through WithParamInterface, because SettingsTest is not
// itself a parameterized fixture.
class SettingsBatchFailureTest : public SettingsTest, public ::testing::WithParamInterface<BatchFailure> {};

TEST_P(SettingsBatchFailureTest, LeavesTheOldValues) {
    {
        auto store = Open();
        WriteOldSave(*store);
        {
            tw::Settings::Transaction save(*store);
            // The batch's own failure is not passed on here; the transaction must have noticed it,
            // so Commit returns false although nobody told it to.
            GetParam().batch(*store);
            EXPECT_FALSE(save.Commit());
            EXPECT_TRUE(save.Failed());
        }
        // Checks the open store first, where a rollback on disk alone would leave the new values
        // in memory. The reopened store at the end covers the file.
        ExpectOldSave(*store);
        // The store goes on working after the failed batch.
        EXPECT_TRUE(store->SetInt("after", 1));
        // Removes the probe key again so that the count is back at 3 for the check after
        // reopening.
        EXPECT_TRUE(store->DeleteKey("after"));
    }
    ExpectOldSave(*Open());
}

// Changes one key, adds one and deletes one, so a rollback has to undo each kind of write. The
// results of these three are ignored because one of them is meant to fail.
void ThreeWritesThenTheRest(SettingsStore& store, bool expectRefused) {
    store.SetInt("coins", 200);
    store.SetString("new key", "x");
    store.DeleteKey("board");
    // Writes after the failure are refused: nothing of the batch may land.
    EXPECT_EQ(store.SetFloat("speed", 2.0f), !expectRefused);
    EXPECT_EQ(store.SetString("board", "new board"), !expectRefused);
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsBatchFailureTest,
                         ::testing::Values(BatchFailure{"DiskRefusesTheThirdWrite",
                                                        [](SettingsStore& store) {
                                                            // Set inside the transaction, after the old save was
                                                            // written. Of the writes that follow, coins and "new
                                                            // key" come first and the delete of "board" is the
                                                            // third.
                                                            store.FailNthWriteForTesting(3);
                                                            ThreeWritesThenTheRest(store, true);
                                                        }},
                                           BatchFailure{
                                               "ANotANumberFloatMidBatch",
                                               [](SettingsStore& store) {
                                                   EXPECT_TRUE(store.SetInt("coins", 200));
                                                   // The batch has emptied the store by the time it
                                                   // fails, so the rollback must bring back all three
                                                   // old keys and not just the changed one.
                                                   EXPECT_TRUE(store.DeleteAll());
                                                   // Outside a batch a refused NaN affects its own key
                                                   // only. Inside one it fails the whole batch, so the
                                                   // valid write after it is refused too.
                                                   EXPECT_FALSE(store.SetFloat("speed", std::nanf("")));
                                                   EXPECT_FALSE(store.SetString("board", "new board"));
                                               }},
                                           BatchFailure{"AnInnerBatchIsDropped",
                                                        [](SettingsStore& store) {
                                                            EXPECT_TRUE(store.SetInt("coins", 200));
                                                            tw::Settings::Transaction inner(store);
                                                            EXPECT_TRUE(store.SetString("new key", "x"));
                                                            // Nested transactions share one batch. Dropping the
                                                            // inner one dooms the outer one as well: later
                                                            // writes are refused and the outer Commit returns
                                                            // false.
                                                            inner.Rollback();
                                                            EXPECT_FALSE(store.SetInt("coins", 300));
                                                        }}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingsTest, ABatchLeftByAnExceptionIsRolledBack) {
    auto store = Open();
    WriteOldSave(*store);
    try {
        // The transaction is never committed. Its destructor runs while the exception unwinds the
        // block, and that is what rolls the batch back.
        tw::Settings::Transaction save(*store);
        store->SetInt("coins", 200);
        store->SetString("new key", "x");
        throw std::runtime_error("save interrupted");
    } catch (const std::runtime_error&) {
    }
    ExpectOldSave(*store);
    // Closes the first store before the file is read again through a new one.
    store.reset();
    ExpectOldSave(*Open());
}

TEST_F(SettingsTest, AnInnerCommitWaitsForTheOuterOne) {
    auto store = Open();
    WriteOldSave(*store);
    {
        tw::Settings::Transaction outer(*store);
        {
            tw::Settings::Transaction inner(*store);
            store->SetInt("coins", 200);
            // Returns true but stores nothing for good yet: the batch stays open until the
            // outermost transaction ends. The outer rollback then takes coins from 200 back to
            // 100.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(store->InBatch());
        outer.Rollback();
    }
    ExpectOldSave(*store);
}

// Damage found at open: the file is kept aside under a timestamped name with its bytes
// untouched, and a fresh, working database takes its place.
struct Damage {
    const char* name;
    // Has to leave a damaged file at the given path, whether or not a database is already there,
    // because the test calls it twice.
    std::function<void(const std::filesystem::path& database)> make;
    const char* reasonInLog;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class SettingsDamageTest : public SettingsTest, public ::testing::WithParamInterface<Damage> {
protected:
    void SetUp() override {
        // A clock that stands still makes the name of the moved file predictable: 2026-06-01
        // 12:30:05 becomes 20260601-123005.
        clock = std::make_shared<tw::ManualWallClock>(tw::DateTime::FromCivil(2026, 6, 1, 12, 30, 5));
        tw::Clock::Install(clock);
    }
    // The installed clock is shared by the whole process, so later tests would otherwise run in
    // 2026 for good.
    void TearDown() override { tw::Clock::UseSystemClock(); }
    std::shared_ptr<tw::ManualWallClock> clock;
};

// Takes the database path like the other damage helpers, but a store is opened on the folder
// around it. 400 values of 300 characters make at least 120,000 bytes, enough to spread over many
// pages. One transaction writes them together.
void WriteRealSave(const std::filesystem::path& database) {
    SettingsStore store(database.parent_path());
    tw::Settings::Transaction save(store);
    for (int i = 0; i < 400; ++i) {
        store.SetString("key" + std::to_string(i), std::string(300, char('a' + i % 26)));
    }
    ASSERT_TRUE(save.Commit());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsDamageTest,
    ::testing::Values(
        Damage{
            "GarbageBytes",
            [](const auto& database) { WriteBytes(database, std::string(5000, '\x5a') + "not a database"); },
            "file is not a database"},
        Damage{"TruncatedFile",
               [](const auto& database) {
                   WriteRealSave(database);
                   const std::string bytes = ReadBytes(database);
                   ASSERT_GT(bytes.size(), 40'000u);  // closed cleanly: everything is in the main file
                   // Half the file keeps the header at its start, so SQLite still takes it for a
                   // database and finds the damage only in the missing pages. This is why the
                   // reason differs from the one for garbage bytes.
                   WriteBytes(database, bytes.substr(0, bytes.size() / 2));
               },
               "malformed"},
        Damage{"ForeignDatabase",
               [](const auto& database) {
                   // A sound SQLite file with somebody else's table in it: valid as a database,
                   // but not to be used or overwritten as settings.
                   RunSql(database, "CREATE TABLE players (name TEXT); INSERT INTO players VALUES ('x');");
               },
               "not a settings database"},
        Damage{"NewerSchema",
               [](const auto& database) {
                   WriteRealSave(database);
                   // The data is intact and only the version number is beyond what this store
                   // knows, so it is set aside rather than read wrongly.
                   RunSql(database, "UPDATE schema_version SET version = 99");
               },
               "newer version"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_P(SettingsDamageTest, IsMovedAsideAndFreshSettingsWork) {
    GetParam().make(folder.Database());
    const std::string damagedBytes = ReadBytes(folder.Database());

    // Capturing starts before the store opens, because the damage is found and logged in its
    // constructor. Both streams are taken so the test does not depend on which one the log uses.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    {
        auto store = Open();
        const std::string log =
            testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        const std::filesystem::path aside = folder.Path() / "settings.db.damaged-20260601-123005";
        ASSERT_EQ(store->MovedAside(), aside);
        // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
        EXPECT_TRUE(ReadBytes(aside) == damagedBytes);  // kept exactly as found
        EXPECT_NE(log.find(aside.string()), std::string::npos) << log;
        EXPECT_NE(log.find(GetParam().reasonInLog), std::string::npos) << log;

        // The replacement is a real database on disk, not a stand-by in memory, which the reopened
        // store below confirms.
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->Count(), 0u);
        EXPECT_TRUE(store->SetInt("fresh", 1));
    }
    EXPECT_EQ(Open()->GetInt("fresh"), 1);

    // The same damage again in the same second keeps both copies.
    GetParam().make(folder.Database());
    // The manual clock has not moved, so the timestamped name is already taken. The second copy
    // gets the suffix -2 and the first is not overwritten.
    auto again = Open();
    ASSERT_TRUE(again->MovedAside());
    EXPECT_EQ(again->MovedAside()->filename(), "settings.db.damaged-20260601-123005-2");
    EXPECT_EQ(folder.FilesStartingWith("settings.db.damaged-").size(), 2u);
}

TEST_F(SettingsTest, AnUnreadableRowFallsBackForThatKeyAlone) {
    {
        auto store = Open();
        ASSERT_TRUE(store->SetInt("good", 5));
    }
    // Goes around the store, which would not write such a row itself: the kind says int while the
    // value is the text 'abc'.
    RunSql(folder.Database(), "INSERT INTO settings (key, kind, value) VALUES ('bad', 'int', 'abc')");
    auto store = Open();
    // One bad row is not damage to the database, so the file stays in place and the other keys go
    // on working.
    EXPECT_FALSE(store->MovedAside());
    EXPECT_EQ(store->GetInt("good"), 5);
    // The key counts as present although its value cannot be read. A caller that needs to know
    // whether the value is usable has to look at the status, not at HasKey.
    EXPECT_TRUE(store->HasKey("bad"));
    EXPECT_EQ(store->GetInt("bad", 9), 9);
    const tw::SettingRead<int> read = store->TryGetInt("bad");
    EXPECT_EQ(read.Status(), SettingStatus::Unreadable);
    EXPECT_NE(read.Error().find("'bad'"), std::string::npos) << read.Error();
    // Writing it again repairs it.
    ASSERT_TRUE(store->SetInt("bad", 1));
    EXPECT_EQ(store->TryGetInt("bad").Status(), SettingStatus::Ok);
}

TEST_F(SettingsTest, BackUpOnceCopiesTheCommittedSaveOnce) {
    tw::Clock::Install(std::make_shared<tw::ManualWallClock>(tw::DateTime::FromCivil(2026, 1, 2, 3, 4, 5)));
    auto store = Open();
    WriteOldSave(*store);
    tw::Settings::Transaction save(*store);
    // The batch is still open while the copy is made. The copy must hold the last committed state,
    // with coins at 100, and not a half finished save.
    store->SetInt("coins", 999);  // not committed: not in the copy

    const std::optional<std::filesystem::path> copy = store->BackUpOnce();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->filename(), "settings.db.backup-20260102-030405");
    // The second call returns the path of the first copy and makes no new one.
    EXPECT_EQ(store->BackUpOnce(), copy);
    EXPECT_EQ(folder.FilesStartingWith("settings.db.backup-").size(), 1u);
    save.Rollback();

    // The copy is a settings database of its own.
    std::filesystem::create_directory(folder.Path() / "copy");
    // A store looks for settings.db inside the folder it is given, so the copy needs that name and
    // a folder of its own.
    std::filesystem::copy_file(*copy, folder.Path() / "copy" / "settings.db");
    ExpectOldSave(SettingsStore(folder.Path() / "copy"));
    tw::Clock::UseSystemClock();
}

TEST_F(SettingsTest, AnUnusableFolderKeepsNothingAndSaysSo) {
    // A plain file stands where a parent folder is needed, so the folder "data" below it cannot be
    // created.
    const std::filesystem::path notAFolder = folder.Path() / "file";
    WriteBytes(notAFolder, "x");
    SettingsStore store(notAFolder / "data");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_FALSE(store.IsWritable());
    // A write that cannot be kept reports it, rather than passing for a saved one.
    EXPECT_FALSE(store.SetInt("a", 1));
    EXPECT_FALSE(store.Flush());
    // Once the folder can be made, the next write makes it and goes through.
    std::filesystem::remove(notAFolder);
    std::filesystem::create_directory(notAFolder);
    // The store retries on the write itself; it does not have to be opened again.
    EXPECT_TRUE(store.SetInt("a", 1));
    EXPECT_TRUE(store.IsWritable());
    // A second store reads the value while the first is still open, so the write was committed at
    // once and not held back until closing.
    EXPECT_EQ(SettingsStore(notAFolder / "data").GetInt("a"), 1);
}

TEST_F(SettingsTest, ADatabaseThatCannotBeOpenedNowIsLeftAlone) {
    // Not damage (a lock, missing access, a folder in its place): nothing is moved, the
    // session runs on settings in memory, and the next start tries again.
    std::filesystem::create_directory(folder.Database());
    WriteBytes(folder.Database() / "keep", "x");
    SettingsStore store(folder.Path());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_FALSE(store.MovedAside());
    // The dot at the end of the prefix leaves out settings.db itself and matches moved files and
    // backups.
    EXPECT_TRUE(folder.FilesStartingWith("settings.db.").empty());
    EXPECT_TRUE(std::filesystem::exists(folder.Database() / "keep"));
    // Nothing is written in its place this session: a state that did not come from it
    // must not replace it.
    EXPECT_FALSE(store.SetInt("a", 1));
    std::filesystem::remove_all(folder.Database());
    // Unlike the missing folder in the test before, removing the obstacle does not bring writing
    // back. What stood there was never read, so this session's state may not take its place.
    EXPECT_FALSE(store.SetInt("a", 1));
    EXPECT_FALSE(std::filesystem::exists(folder.Database()));
}

// A sound save that cannot be written: the store plays on from it as it is, every write
// reports that it was not kept, nothing is moved or copied aside, and the first write
// after the file can be written again goes through.
struct Unwritable {
    const char* name;
    // Called with false to block writing and later with true to allow it again, on the same
    // folder.
    std::function<void(const TempFolder& folder, bool writable)> set;
};

void PrintTo(const Unwritable& unwritable, std::ostream* out) {
    *out << unwritable.name;
}

class SettingsUnwritableTest : public SettingsTest, public ::testing::WithParamInterface<Unwritable> {};

INSTANTIATE_TEST_SUITE_P(Settings, SettingsUnwritableTest,
                         ::testing::Values(Unwritable{"ReadOnlyFile",
                                                      [](const TempFolder& folder, bool writable) {
                                                          test_support::SetWritable(folder.Database(),
                                                                                    writable);
                                                      }},
                                           Unwritable{"ReadOnlyFolder",
                                                      [](const TempFolder& folder, bool writable) {
                                                          test_support::SetWritable(folder.Path(), writable);
                                                      }}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(SettingsUnwritableTest, PlaysOnFromTheSaveAndWritesOnceItCan) {
    // The temporary store closes at the end of the statement, so the bytes read next are those of
    // a finished save.
    WriteOldSave(*Open());
    const std::string savedBytes = ReadBytes(folder.Database());
    GetParam().set(folder, false);
    test_support::PermissionsHold permissions(folder.Path());
    {
        auto store = Open();
        EXPECT_FALSE(store->IsWritable());
        ASSERT_TRUE(store->WriteProblem());
        // Persistent but not writable: the values do come from the file, unlike a session that
        // runs in memory only.
        EXPECT_TRUE(store->IsPersistent());
        ExpectOldSave(*store);
        EXPECT_FALSE(store->MovedAside());

        EXPECT_FALSE(store->SetInt("coins", 150));
        {
            tw::Settings::Transaction save(*store);
            store->SetInt("coins", 175);
            EXPECT_FALSE(save.Commit());
        }
        // A write that was not kept must not show in memory either. Coins still reads 100, neither
        // 150 nor 175.
        ExpectOldSave(*store);
        EXPECT_FALSE(store->Flush());
        EXPECT_TRUE(ReadBytes(folder.Database()) == savedBytes);

        // Access returns while the same store is open, so the batch below shows that it recovers
        // without being reopened.
        GetParam().set(folder, true);
        {
            tw::Settings::Transaction save(*store);
            EXPECT_TRUE(store->SetInt("coins", 200));
            EXPECT_TRUE(save.Commit());
        }
        EXPECT_TRUE(store->IsWritable());
        // The problem is cleared by the write that went through, not merely by the changed
        // permission.
        EXPECT_FALSE(store->WriteProblem());
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("coins"), 200);
    EXPECT_EQ(reopened->GetString("board"), "old board");
    EXPECT_EQ(folder.FilesStartingWith("settings.db.damaged-").size(), 0u);
}

TEST_F(SettingsTest, TheFacadeUsesTheApplicationsDataFolder) {
    tw::HarnessOptions options;
    // The harness gets a subfolder that does not exist yet, so the path check below also shows
    // where the facade puts its database.
    options.app.dataDir = folder.Path() / "player";
    {
        tw::Harness harness(options);
        EXPECT_FALSE(tw::Settings::IsOpen());  // opened on first use
        // This first read opens the store, and an absent key still gives the default.
        EXPECT_EQ(tw::Settings::GetInt("PPKey_VIPLevel", -1), -1);
        EXPECT_EQ(tw::Settings::Store().Path(), folder.Path() / "player" / "settings.db");
        // Without an argument the transaction works on the facade's own store.
        tw::Settings::Transaction save;
        EXPECT_TRUE(tw::Settings::SetInt("PPKey_VIPLevel", 2));
        EXPECT_TRUE(tw::Settings::SetString("PPKey_CurrentCoin", "11000"));
        EXPECT_TRUE(save.Commit());
        EXPECT_TRUE(tw::Settings::Save());
    }
    // The harness has been destroyed, and the shared store went with it. The values are then read
    // through a separate store on the same folder.
    EXPECT_FALSE(tw::Settings::IsOpen());  // closed with the application
    SettingsStore reopened(folder.Path() / "player");
    EXPECT_EQ(reopened.GetInt("PPKey_VIPLevel"), 2);
    EXPECT_EQ(reopened.GetString("PPKey_CurrentCoin"), "11000");
}

TEST_F(SettingsTest, ATransactionOutlivingTheFacadesStoreIsHarmless) {
    tw::Settings::Open(folder.Path());
    tw::Settings::Transaction save;
    tw::Settings::SetInt("a", 1);
    // Closes the store while its batch is still open, so the pending write of "a" is dropped.
    tw::Settings::Close();
    // The transaction has lost its store, so it reports failure instead of reaching into the
    // closed one.
    EXPECT_FALSE(save.Commit());
    EXPECT_TRUE(save.Failed());
    // The old transaction is still alive while a new store is open on the same folder. Its
    // destructor runs at the end of the test and belongs to the earlier store, not to this one.
    tw::Settings::Open(folder.Path());
    EXPECT_FALSE(tw::Settings::HasKey("a"));
}

}  // namespace
