#include "engine/storage/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/DataFolderSync.h"

namespace fs = std::filesystem;

namespace tw {

std::string_view ToString(SettingType type) {
    switch (type) {
        case SettingType::Int:
            return "int";
        case SettingType::Float:
            return "float";
        case SettingType::String:
            return "string";
    }
    return "?";
}

std::string_view ToString(SettingStatus status) {
    switch (status) {
        case SettingStatus::Ok:
            return "ok";
        case SettingStatus::Missing:
            return "missing";
        case SettingStatus::WrongType:
            return "wrong type";
        case SettingStatus::Unreadable:
            return "unreadable";
    }
    return "?";
}

namespace {

// Long enough to ride out a backup or a tool holding the file for a moment, short
// enough that a stuck lock does not freeze the game for long.
constexpr int BusyTimeoutMilliseconds = 2000;

// The schema of version 1. `value` has no declared type, so SQLite keeps each value in
// the storage class it was written with (INTEGER, REAL or TEXT). The kind check is
// spelled out with OR: an IN list makes SQLite build a temporary table on every write,
// which made a save ten times slower.
constexpr const char* CreateSchemaSql =
    "CREATE TABLE schema_version (version INTEGER NOT NULL);"
    "INSERT INTO schema_version (version) VALUES (1);"
    "CREATE TABLE settings ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind TEXT NOT NULL CHECK (kind = 'int' OR kind = 'float' OR kind = 'string'),"
    "  value NOT NULL"
    ") WITHOUT ROWID;";

struct UnreadableValue {
    std::string reason;
};
using StoredValue = std::variant<int, float, std::string, UnreadableValue>;

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <class V>
using KeyMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

std::string SqliteMessage(sqlite3* db, int rc) {
    if (db && sqlite3_errcode(db) == rc) {
        return sqlite3_errmsg(db);
    }
    return sqlite3_errstr(rc);
}

// Why a database cannot be used. Only a damaged file (not a database, corrupt, not our
// schema) is moved aside; a file that merely cannot be opened now (locked, no access,
// out of memory) is left alone for the next start.
struct OpenFailure : std::runtime_error {
    OpenFailure(const std::string& reason, bool isDamage) : std::runtime_error(reason), damaged(isDamage) {}
    static OpenFailure Damage(const std::string& reason) { return {reason, true}; }
    static OpenFailure FromSqlite(sqlite3* db, int rc) {
        const int primary = rc & 0xff;
        return {SqliteMessage(db, rc), primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT};
    }
    bool damaged;
};

// A prepared statement, finalised with its owner. Parameters are always bound, never
// spliced into the text: keys are outside input.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql) {
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
        if ((rc & 0xff) == SQLITE_ERROR) {
            // Our statements are fixed and valid: one that does not compile means tables
            // of our names with other columns.
            throw OpenFailure::Damage(SqliteMessage(db, rc));
        }
        if (rc != SQLITE_OK) {
            throw OpenFailure::FromSqlite(db, rc);
        }
    }
    Statement(Statement&& other) noexcept { *this = std::move(other); }
    Statement& operator=(Statement&& other) noexcept {
        if (this != &other) {
            sqlite3_finalize(stmt_);
            stmt_ = std::exchange(other.stmt_, nullptr);
        }
        return *this;
    }
    ~Statement() { sqlite3_finalize(stmt_); }

    void BindText(int index, std::string_view text) {
        // A null pointer would bind SQL NULL; an empty view is the empty text.
        const char* bytes = text.data() ? text.data() : "";
        sqlite3_bind_text64(stmt_, index, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    void Bind(int index, const StoredValue& value) {
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(stmt_, index, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(stmt_, index, double(*f));
        } else if (const std::string* s = std::get_if<std::string>(&value)) {
            BindText(index, *s);
        }
    }
    int Step() { return sqlite3_step(stmt_); }
    // Runs a statement that returns no rows; SQLITE_DONE on success.
    int Run() {
        const int rc = Step();
        Reset();
        return rc;
    }
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    sqlite3_stmt* Get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(stmt, column))) : std::string();
}

std::string_view KindOf(const StoredValue& value) {
    return ToString(std::holds_alternative<int>(value)     ? SettingType::Int
                    : std::holds_alternative<float>(value) ? SettingType::Float
                                                           : SettingType::String);
}

// One stored row as the game reads it. A row whose value does not fit its kind (the
// file was edited or damaged) stays readable as "unreadable", so the game can fall
// back for that key alone.
StoredValue ReadRow(sqlite3_stmt* stmt) {
    const std::string kind = ColumnText(stmt, 1);
    const int storage = sqlite3_column_type(stmt, 2);
    if (kind == "int" && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, 2);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return int(value);
        }
        return UnreadableValue{"the stored int is out of range"};
    }
    if (kind == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        const double value = sqlite3_column_double(stmt, 2);
        if (std::isfinite(value) && std::fabs(value) > double(std::numeric_limits<float>::max())) {
            return UnreadableValue{"the stored float is out of range"};
        }
        return float(value);
    }
    if (kind == "string" && storage == SQLITE_TEXT) {
        return ColumnText(stmt, 2);
    }
    return UnreadableValue{"a value of kind '" + kind + "' is stored in a form that does not fit it"};
}

std::string Timestamp() {
    const DateTime now = Clock::Now();
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.Year(), now.Month(), now.Day(), now.Hour(),
                       now.Minute(), now.Second());
}

const char* const SidecarSuffixes[] = {"-wal", "-shm", "-journal"};

// A name beside `file` that nothing uses yet: settings.db.<label>-<timestamp>[-n].
std::optional<fs::path> FreeSiblingName(const fs::path& file, std::string_view label) {
    const std::string base = fmt::format("{}.{}-{}", file.filename().string(), label, Timestamp());
    for (int n = 1; n < 1000; ++n) {
        const fs::path candidate = file.parent_path() / (n == 1 ? base : fmt::format("{}-{}", base, n));
        std::error_code error;
        bool taken = fs::exists(candidate, error) || error;
        for (const char* suffix : SidecarSuffixes) {
            taken = taken || fs::exists(candidate.string() + suffix, error);
        }
        if (!taken) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Moves the database and its side files (write-ahead log, shared memory, journal) to
// a timestamped name, so the set stays usable together. Never deletes anything.
std::optional<fs::path> MoveAside(const fs::path& file) {
    const std::optional<fs::path> target = FreeSiblingName(file, "damaged");
    if (!target) {
        return std::nullopt;
    }
    std::error_code error;
    fs::rename(file, *target, error);
    if (error) {
        return std::nullopt;
    }
    bool sidecarLeft = false;
    for (const char* suffix : SidecarSuffixes) {
        const fs::path sidecar = file.string() + suffix;
        if (fs::exists(sidecar, error)) {
            fs::rename(sidecar, target->string() + suffix, error);
            sidecarLeft = sidecarLeft || fs::exists(sidecar, error);
        }
    }
    if (sidecarLeft) {
        // A fresh database must not start next to the old one's log: SQLite would replay it.
        Log::Error("settings: moved {} to {} but not all of its side files", file.string(), target->string());
        return std::nullopt;
    }
    return target;
}

// A write-ahead log beside `file` that is not one: too short for its header, or a header
// without the log's magic number. SQLite would quietly start such a log over, so it is
// moved aside first, like a damaged database, and the database opens without it.
// Returns where it went; none when there was no such log (or it could not be moved).
std::optional<fs::path> MoveGarbageLogAside(const fs::path& file) {
    const fs::path log = file.string() + "-wal";
    std::ifstream in(log, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    unsigned char header[4] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const std::streamsize got = in.gcount();
    in.close();
    const std::uint32_t magic = std::uint32_t(header[0]) << 24 | std::uint32_t(header[1]) << 16 |
                                std::uint32_t(header[2]) << 8 | std::uint32_t(header[3]);
    std::error_code error;
    const bool longEnough = fs::file_size(log, error) >= 32 && !error;
    if (got == 0 || (longEnough && (magic == 0x377f0682 || magic == 0x377f0683))) {
        return std::nullopt;
    }
    const std::optional<fs::path> target = FreeSiblingName(file, "damaged-log");
    if (!target) {
        return std::nullopt;
    }
    fs::rename(log, *target, error);
    if (error) {
        Log::Error("settings: the log {} is not one, and could not be moved aside: {}", log.string(),
                   error.message());
        return std::nullopt;
    }
    Log::Error("settings: the log {} is not one; kept it as {} and read {} without it", log.string(),
               target->string(), file.string());
    return target;
}

class Connection {
public:
    Connection() = default;
    explicit Connection(sqlite3* db) : db_(db) {}
    Connection(Connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            sqlite3_close_v2(db_);
            db_ = std::exchange(other.db_, nullptr);
        }
        return *this;
    }
    ~Connection() { sqlite3_close_v2(db_); }
    sqlite3* Get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        const int primary = rc & 0xff;
        throw OpenFailure(text, primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT);
    }
}

// Returns the single text value of a pragma or query.
std::string QueryText(sqlite3* db, const char* sql) {
    Statement statement(db, sql);
    const int rc = statement.Step();
    if (rc == SQLITE_ROW) {
        return ColumnText(statement.Get(), 0);
    }
    if (rc != SQLITE_DONE) {
        throw OpenFailure::FromSqlite(db, rc);
    }
    return {};
}

std::vector<std::string> TableNames(sqlite3* db) {
    std::vector<std::string> tables;
    Statement list(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    int rc;
    while ((rc = list.Step()) == SQLITE_ROW) {
        tables.push_back(ColumnText(list.Get(), 0));
    }
    if (rc != SQLITE_DONE) {
        throw OpenFailure::FromSqlite(db, rc);
    }
    return tables;
}

// Checks a database that is not empty without writing to it: a file that turns out
// not to be ours must be moved aside exactly as it was found.
void CheckExisting(sqlite3* db, const std::vector<std::string>& tables) {
    if (tables != std::vector<std::string>{"schema_version", "settings"}) {
        throw OpenFailure::Damage("it is not a settings database");
    }
    Statement version(db, "SELECT version FROM schema_version");
    if (version.Step() != SQLITE_ROW || sqlite3_column_type(version.Get(), 0) != SQLITE_INTEGER) {
        throw OpenFailure::Damage("its schema version is missing");
    }
    const sqlite3_int64 found = sqlite3_column_int64(version.Get(), 0);
    if (found > SettingsStore::SchemaVersion) {
        throw OpenFailure::Damage(
            fmt::format("it was written by a newer version of the game (schema {})", found));
    }
    if (found < 1) {
        throw OpenFailure::Damage(fmt::format("its schema version {} is not valid", found));
    }
    // Version 1 is the only one so far; later versions migrate older files here.
    const std::string check = QueryText(db, "PRAGMA quick_check");
    if (check != "ok") {
        throw OpenFailure::Damage("integrity check: " + check);
    }
}

enum class OpenMode { ReadWrite, ReadOnly };

// The URI that opens `file` as a file nobody writes: SQLite then needs no shared-memory
// file beside it, which a folder that cannot be written cannot hold.
std::string ImmutableUri(const std::string& file) {
    std::string uri = "file:";
    for (const char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// True when no write-ahead log with content lies beside `file`, so the file alone holds
// every commit.
bool HasNoLog(const std::string& file) {
    std::error_code error;
    const fs::path log = file + "-wal";
    return !fs::exists(log, error) || (!error && fs::file_size(log, error) == 0 && !error);
}

}  // namespace

// How the log names the target of DeleteAll.
constexpr std::string_view AllKeys = "(all keys)";

struct SettingsStore::Impl {
    Connection db;
    fs::path target;  // where the settings are kept; empty for a store in memory by choice
    fs::path path;    // the database file open now; empty while the store lives in memory
    // Why writes cannot reach `target` now (the store then plays from what it could read);
    // none while they can.
    std::optional<std::string> unwritable;
    // Whether writes may try `target` again. Never while a save there is unread: a state
    // that did not come from it must not replace it.
    bool mayRetry = true;
    std::optional<fs::path> movedAside;
    std::optional<fs::path> backup;

    Statement selectAll, upsert, remove, removeAll, begin, commit, rollback;
    KeyMap<StoredValue> cache;

    int batchDepth = 0;
    bool batchFailed = false;
    int batchWrites = 0;
    KeyMap<std::optional<StoredValue>> undo;  // the value each key had before the batch

    int failCountdown = 0;
    bool failAllWrites = false;

    // Opens the database at `file` (":memory:" for none) and loads it. Throws OpenFailure
    // with the reason when it cannot be used; the store is then as it was.
    void Open(const std::string& file, OpenMode mode) {
        if (mode == OpenMode::ReadWrite) {
            std::error_code error;
            if (file != ":memory:" && fs::exists(file, error) &&
                faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
                throw OpenFailure("the file is read-only", false);
            }
            Connect(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, mode, file);
            return;
        }
        try {
            Connect(file, SQLITE_OPEN_READONLY, mode, file);
        } catch (const OpenFailure& failure) {
            // A write-ahead-log database needs a shared-memory file even for reading; in a
            // folder that cannot be written there is none. With no log beside it the file
            // alone holds every commit and can be read as an unchanging file.
            if (failure.damaged || !HasNoLog(file)) {
                throw;
            }
            Connect(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, mode, file);
        }
    }

    // Opens `file` for writing or, when it is sound but cannot be written (a read-only file
    // or folder, a full disk), for reading, so the player plays on from it; writes then
    // wait for Reconnect. Throws OpenFailure when it can be neither.
    void OpenForPlay(const fs::path& file) {
        try {
            Open(file.string(), OpenMode::ReadWrite);
            return;
        } catch (const OpenFailure& failure) {
            std::error_code error;
            if (failure.damaged || !fs::exists(file, error)) {
                throw;
            }
            try {
                Open(file.string(), OpenMode::ReadOnly);
            } catch (const OpenFailure& readFailure) {
                if (readFailure.damaged) {
                    throw;
                }
                throw OpenFailure(
                    fmt::format("{}; reading it failed too: {}", failure.what(), readFailure.what()), false);
            }
            unwritable = failure.what();
            Log::Error(
                "settings: cannot write {} ({}); playing on from it as it is, and nothing is saved "
                "until it can be written again",
                file.string(), failure.what());
        }
    }

    // The store keeps what it holds in memory; every batch and write tries `target` again.
    void StartInMemory(const std::string& why) {
        Open(":memory:", OpenMode::ReadWrite);
        unwritable = why;
    }

    // Tries to reach `target` for writing again after it could not be written. True when
    // writes can go through (the store then holds what the file holds).
    bool Reconnect() {
        if (!unwritable) {
            return true;
        }
        if (!mayRetry) {
            return false;
        }
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        // The reading connection goes first: SQLite lets a new connection to the same file
        // share its read-only view of the log's shared memory. Reads come from memory and
        // need no connection in the meantime.
        CloseStatements();
        db = Connection();
        // SQLite gives the log and its shared-memory file the permissions of the
        // database: ones made while the database was read-only stay read-only, and would
        // keep the database from being written once it can be.
        const fs::perms databasePermissions = fs::status(target, error).permissions();
        for (const char* suffix : {"-wal", "-shm"}) {
            const fs::path sidecar = target.string() + suffix;
            if (!error && fs::exists(sidecar, error)) {
                fs::permissions(sidecar, databasePermissions, error);
            }
        }
        try {
            Open(target.string(), OpenMode::ReadWrite);
        } catch (const OpenFailure& failure) {
            Log::Debug("settings: {} still cannot be written: {}", target.string(), failure.what());
            return false;
        }
        Log::Info("settings: {} can be written again ({} before)", target.string(), *unwritable);
        unwritable.reset();
        return true;
    }

private:
    // Opens `name` with `flags`, checks and loads it, and only then makes it the store's
    // database: a failure leaves the store as it was.
    void Connect(const std::string& name, int flags, OpenMode mode, const std::string& file) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        Connection fresh(raw);
        if (rc != SQLITE_OK) {
            throw OpenFailure::FromSqlite(raw, rc);
        }
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, BusyTimeoutMilliseconds);
        const std::vector<std::string> tables = TableNames(raw);  // the file opens at the first read
        if (mode == OpenMode::ReadWrite && sqlite3_db_readonly(raw, "main") == 1) {
            // SQLite opens a file it may not write for reading without saying so.
            throw OpenFailure("the file is read-only", false);
        }
        if (!tables.empty()) {
            CheckExisting(raw, tables);
        }
        if (mode == OpenMode::ReadWrite) {
            // The write-ahead log makes each commit one append; with synchronous=NORMAL a
            // commit survives a crash of the game, and a power loss can lose only the last
            // commits, never mix old and new values (Flush() syncs when that matters).
            const std::string journal = QueryText(raw, "PRAGMA journal_mode = WAL");
            if (journal != "wal" && file != ":memory:") {
                Log::Info("settings: {} uses journal mode '{}' (write-ahead log unavailable)", file, journal);
            }
            Exec(raw, "PRAGMA synchronous = NORMAL");
            if (tables.empty()) {
                Exec(raw, "BEGIN IMMEDIATE");
                Exec(raw, CreateSchemaSql);
                Exec(raw, "COMMIT");
            }
        }
        if (tables.empty() && mode == OpenMode::ReadOnly) {
            // An empty file read as it is: nothing to load, and no table to prepare against.
            CloseStatements();
            db = std::move(fresh);
            cache.clear();
            path = file;
            return;
        }
        Statement freshSelectAll(raw, "SELECT key, kind, value FROM settings");
        KeyMap<StoredValue> loaded = tables.empty() ? KeyMap<StoredValue>() : LoadAll(freshSelectAll, raw);
        Statement freshUpsert(raw,
                              "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        Statement freshRemove(raw, "DELETE FROM settings WHERE key = ?1");
        Statement freshRemoveAll(raw, "DELETE FROM settings");
        Statement freshBegin(raw, "BEGIN IMMEDIATE");
        Statement freshCommit(raw, "COMMIT");
        Statement freshRollback(raw, "ROLLBACK");

        selectAll = std::move(freshSelectAll);
        upsert = std::move(freshUpsert);
        remove = std::move(freshRemove);
        removeAll = std::move(freshRemoveAll);
        begin = std::move(freshBegin);
        commit = std::move(freshCommit);
        rollback = std::move(freshRollback);
        db = std::move(fresh);
        cache = std::move(loaded);
        path = file == ":memory:" ? fs::path() : fs::path(file);
    }

public:
    // Every stored row; a value that does not fit its kind is kept as unreadable.
    static KeyMap<StoredValue> LoadAll(Statement& select, sqlite3* db) {
        KeyMap<StoredValue> loaded;
        int rc;
        while ((rc = select.Step()) == SQLITE_ROW) {
            std::string key = ColumnText(select.Get(), 0);
            StoredValue value = ReadRow(select.Get());
            if (const auto* bad = std::get_if<UnreadableValue>(&value)) {
                Log::Warn("settings: the stored value of '{}' is unreadable: {}", key, bad->reason);
            }
            loaded.insert_or_assign(std::move(key), std::move(value));
        }
        select.Reset();
        if (rc != SQLITE_DONE) {
            throw OpenFailure::FromSqlite(db, rc);
        }
        return loaded;
    }

    void CloseStatements() {
        for (Statement* statement : {&selectAll, &upsert, &remove, &removeAll, &begin, &commit, &rollback}) {
            *statement = Statement();
        }
    }

    void Close() {
        if (batchDepth > 0) {
            Log::Warn("settings: closed during a batch of writes; the batch was dropped");
            AbortBatch();
            batchDepth = 0;
        }
        CloseStatements();
        db = Connection();
    }

    const StoredValue* Find(std::string_view key) const {
        auto it = cache.find(key);
        return it == cache.end() ? nullptr : &it->second;
    }

    template <class T>
    SettingRead<T> TryGet(std::string_view key) const {
        const StoredValue* stored = Find(key);
        if (!stored) {
            return SettingRead<T>::Failed(SettingStatus::Missing);
        }
        if (const T* value = std::get_if<T>(stored)) {
            return SettingRead<T>::Of(*value);
        }
        if (const auto* bad = std::get_if<UnreadableValue>(stored)) {
            return SettingRead<T>::Failed(
                SettingStatus::Unreadable,
                fmt::format("the stored value of '{}' is unreadable: {}", key, bad->reason));
        }
        return SettingRead<T>::Failed(
            SettingStatus::WrongType,
            fmt::format("'{}' is stored as {}, not as {}", key, KindOf(*stored), KindOf(StoredValue(T{}))));
    }

    // The gate every write passes: refuses writes of a batch that already failed and
    // plays the test hook's simulated failure.
    bool Admit(std::string_view key) {
        if (batchDepth > 0 && batchFailed) {
            return false;
        }
        if (batchDepth == 0 && !Reconnect()) {
            return Failed(key, "the settings cannot be written: " + *unwritable);
        }
        if (failAllWrites) {
            return Failed(key, "database or disk is full (test hook)");
        }
        if (failCountdown > 0 && --failCountdown == 0) {
            return Failed(key, "simulated write failure (test hook)");
        }
        return true;
    }

    bool Failed(std::string_view key, const std::string& reason) {
        Log::Warn("settings: could not write '{}': {}", key, reason);
        if (batchDepth > 0) {
            AbortBatch();
        }
        return false;
    }

    void Remember(std::string_view key) {
        if (batchDepth == 0 || undo.find(key) != undo.end()) {
            return;
        }
        const StoredValue* old = Find(key);
        undo.emplace(std::string(key), old ? std::optional<StoredValue>(*old) : std::nullopt);
    }

    bool Write(std::string_view key, StoredValue value) {
        if (!Admit(key)) {
            return false;
        }
        upsert.BindText(1, key);
        upsert.BindText(2, KindOf(value));
        upsert.Bind(3, value);
        if (const int rc = upsert.Run(); rc != SQLITE_DONE) {
            return Failed(key, SqliteMessage(db.Get(), rc));
        }
        Remember(key);
        ++batchWrites;
        cache.insert_or_assign(std::string(key), std::move(value));
        StoredOutsideBatch();
        return true;
    }

    bool Delete(std::string_view key) {
        if (!Admit(key)) {
            return false;
        }
        remove.BindText(1, key);
        if (const int rc = remove.Run(); rc != SQLITE_DONE) {
            return Failed(key, SqliteMessage(db.Get(), rc));
        }
        Remember(key);
        ++batchWrites;
        if (auto it = cache.find(key); it != cache.end()) {
            cache.erase(it);
        }
        StoredOutsideBatch();
        return true;
    }

    bool DeleteAll() {
        if (!Admit(AllKeys)) {
            return false;
        }
        if (const int rc = removeAll.Run(); rc != SQLITE_DONE) {
            return Failed(AllKeys, SqliteMessage(db.Get(), rc));
        }
        for (const auto& [key, value] : cache) {
            Remember(key);
        }
        ++batchWrites;
        cache.clear();
        StoredOutsideBatch();
        return true;
    }

    // A write outside a batch is its own transaction, committed when it returns.
    void StoredOutsideBatch() {
        if (batchDepth == 0) {
            DataFolderSync::Written();
        }
    }

    bool Begin() {
        if (batchDepth++ > 0) {
            return !batchFailed;
        }
        batchFailed = false;
        batchWrites = 0;
        undo.clear();
        if (!Reconnect()) {
            // Said once when the store lost the file; each batch only tries again.
            Log::Debug("settings: a batch of writes cannot be stored: {}", *unwritable);
            batchFailed = true;
            return false;
        }
        if (const int rc = begin.Run(); rc != SQLITE_DONE) {
            Log::Warn("settings: could not begin a batch of writes: {}", SqliteMessage(db.Get(), rc));
            batchFailed = true;
            return false;
        }
        return true;
    }

    bool Commit() {
        if (batchDepth == 0) {
            return false;
        }
        if (--batchDepth > 0) {
            return !batchFailed;
        }
        if (batchFailed) {
            return false;
        }
        if (const int rc = commit.Run(); rc != SQLITE_DONE) {
            Log::Warn("settings: could not commit a batch of {} writes: {}", batchWrites,
                      SqliteMessage(db.Get(), rc));
            AbortBatch();
            return false;
        }
        undo.clear();
        DataFolderSync::Written();
        return true;
    }

    void Rollback() {
        if (batchDepth == 0) {
            return;
        }
        if (!batchFailed) {
            AbortBatch();
        }
        --batchDepth;
    }

    // Undoes the batch in the database and in memory, and refuses its remaining writes.
    void AbortBatch() {
        if (batchFailed) {
            return;
        }
        batchFailed = true;
        // Some errors (a full disk, an I/O error) make SQLite roll back by itself.
        if (db.Get() && !sqlite3_get_autocommit(db.Get())) {
            if (const int rc = rollback.Run(); rc != SQLITE_DONE) {
                Log::Error("settings: rollback failed: {}", SqliteMessage(db.Get(), rc));
            }
        }
        for (auto& [key, old] : undo) {
            if (old) {
                cache.insert_or_assign(key, std::move(*old));
            } else if (auto it = cache.find(key); it != cache.end()) {
                cache.erase(it);
            }
        }
        undo.clear();
        Log::Warn("settings: a batch of writes was rolled back; the values from before it are kept");
    }

    std::optional<fs::path> BackUpOnce() {
        if (backup) {
            return backup;
        }
        if (path.empty()) {
            Log::Warn("settings: no copy made, the settings live in memory only");
            return std::nullopt;
        }
        const std::optional<fs::path> target = FreeSiblingName(path, "backup");
        if (!target) {
            Log::Warn("settings: no free name for a copy of {}", path.string());
            return std::nullopt;
        }
        // A separate reading connection copies what is committed, never the open batch.
        std::string error;
        {
            sqlite3* sourceRaw = nullptr;
            sqlite3* targetRaw = nullptr;
            const int sourceRc = sqlite3_open_v2(path.c_str(), &sourceRaw, SQLITE_OPEN_READONLY, nullptr);
            Connection source(sourceRaw);
            const int targetRc = sqlite3_open_v2(target->c_str(), &targetRaw,
                                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            Connection copy(targetRaw);
            sqlite3_busy_timeout(sourceRaw, BusyTimeoutMilliseconds);
            sqlite3_backup* job = nullptr;
            if (sourceRc != SQLITE_OK || targetRc != SQLITE_OK) {
                error = SqliteMessage(sourceRc != SQLITE_OK ? sourceRaw : targetRaw,
                                      sourceRc != SQLITE_OK ? sourceRc : targetRc);
            } else if (!(job = sqlite3_backup_init(targetRaw, "main", sourceRaw, "main"))) {
                error = sqlite3_errmsg(targetRaw);
            } else {
                const int stepped = sqlite3_backup_step(job, -1);
                const int finished = sqlite3_backup_finish(job);
                if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
                    error = sqlite3_errstr(stepped != SQLITE_DONE ? stepped : finished);
                }
            }
        }
        if (!error.empty()) {
            std::error_code ignored;
            fs::remove(*target, ignored);  // our own unfinished copy, not the player's data
            Log::Warn("settings: could not copy {} to {}: {}", path.string(), target->string(), error);
            return std::nullopt;
        }
        Log::Info("settings: copied {} to {}", path.string(), target->string());
        backup = target;
        return backup;
    }
};

SettingsStore::SettingsStore(const fs::path& folder) : impl_(std::make_unique<Impl>()) {
    const fs::path file = folder / FileName;
    impl_->target = file;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        Log::Error("settings: cannot create the data folder {} ({}); nothing is saved until it can be",
                   folder.string(), error.message());
        impl_->StartInMemory("the data folder cannot be created: " + error.message());
        return;
    }
    impl_->movedAside = MoveGarbageLogAside(file);
    try {
        impl_->OpenForPlay(file);
        return;
    } catch (const OpenFailure& failure) {
        impl_->Close();
        if (!failure.damaged) {
            Log::Error(
                "settings: cannot open {} ({}); it is left as it is, and nothing is saved until it can be "
                "opened",
                file.string(), failure.what());
            impl_->StartInMemory(failure.what());
            impl_->mayRetry = !fs::exists(file, error);
            return;
        }
        impl_->movedAside = MoveAside(file);
        if (!impl_->movedAside) {
            Log::Error(
                "settings: {} cannot be read ({}) and could not be moved aside whole; nothing was deleted, "
                "and nothing is saved this session",
                file.string(), failure.what());
            impl_->StartInMemory(std::string("it cannot be read: ") + failure.what());
            impl_->mayRetry = false;
            return;
        }
        Log::Error("settings: {} cannot be read ({}); kept it as {} and started with fresh settings",
                   file.string(), failure.what(), impl_->movedAside->string());
    }
    try {
        impl_->Open(file.string(), OpenMode::ReadWrite);
        DataFolderSync::Written();  // the damaged copy and the fresh database
    } catch (const OpenFailure& failure) {
        impl_->Close();
        Log::Error("settings: cannot create {} ({}); nothing is saved until it can be", file.string(),
                   failure.what());
        impl_->StartInMemory(failure.what());
    }
}

SettingsStore::SettingsStore(InMemoryTag) : impl_(std::make_unique<Impl>()) {
    impl_->Open(":memory:", OpenMode::ReadWrite);
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore(InMemoryTag{}));
}

SettingsStore::~SettingsStore() {
    impl_->Close();
}

bool SettingsStore::HasKey(std::string_view key) const {
    return impl_->Find(key) != nullptr;
}

std::optional<SettingType> SettingsStore::TypeOf(std::string_view key) const {
    const StoredValue* stored = impl_->Find(key);
    if (!stored || std::holds_alternative<UnreadableValue>(*stored)) {
        return std::nullopt;
    }
    return std::holds_alternative<int>(*stored)     ? SettingType::Int
           : std::holds_alternative<float>(*stored) ? SettingType::Float
                                                    : SettingType::String;
}

std::size_t SettingsStore::Count() const {
    return impl_->cache.size();
}

SettingRead<int> SettingsStore::TryGetInt(std::string_view key) const {
    return impl_->TryGet<int>(key);
}
SettingRead<float> SettingsStore::TryGetFloat(std::string_view key) const {
    return impl_->TryGet<float>(key);
}
SettingRead<std::string> SettingsStore::TryGetString(std::string_view key) const {
    return impl_->TryGet<std::string>(key);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    return TryGetInt(key).ValueOr(defaultValue);
}
float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return TryGetFloat(key).ValueOr(defaultValue);
}
std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return TryGetString(key).ValueOr(std::string(defaultValue));
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    return impl_->Write(key, value);
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        // SQLite would keep it as NULL; refuse instead of storing something that reads back wrong.
        return impl_->Admit(key) && impl_->Failed(key, "a float that is not a number cannot be stored");
    }
    return impl_->Write(key, value);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    return impl_->Write(key, std::string(value));
}

bool SettingsStore::DeleteKey(std::string_view key) {
    return impl_->Delete(key);
}
bool SettingsStore::DeleteAll() {
    return impl_->DeleteAll();
}

bool SettingsStore::BeginBatch() {
    return impl_->Begin();
}
bool SettingsStore::CommitBatch() {
    return impl_->Commit();
}
void SettingsStore::RollbackBatch() {
    impl_->Rollback();
}
bool SettingsStore::InBatch() const {
    return impl_->batchDepth > 0;
}
bool SettingsStore::BatchFailed() const {
    return impl_->batchDepth > 0 && impl_->batchFailed;
}

bool SettingsStore::Flush() {
    if (!IsPersistent() || !IsWritable()) {
        return false;
    }
    if (InBatch()) {
        Log::Warn("settings: flush asked for during a batch of writes; the batch is not stored yet");
        return false;
    }
    const int rc =
        sqlite3_wal_checkpoint_v2(impl_->db.Get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Warn("settings: flush of {} failed: {}", impl_->path.string(),
                  SqliteMessage(impl_->db.Get(), rc));
        return false;
    }
    return true;
}

std::optional<fs::path> SettingsStore::BackUpOnce() {
    return impl_->BackUpOnce();
}

const fs::path& SettingsStore::Path() const {
    return impl_->path;
}
const std::optional<fs::path>& SettingsStore::MovedAside() const {
    return impl_->movedAside;
}

bool SettingsStore::IsWritable() const {
    return !impl_->unwritable;
}
const std::optional<std::string>& SettingsStore::WriteProblem() const {
    return impl_->unwritable;
}

void SettingsStore::FailNthWriteForTesting(int n) {
    impl_->failCountdown = n > 0 ? n : 0;
}
void SettingsStore::FailAllWritesForTesting(bool fail) {
    impl_->failAllWrites = fail;
}

}  // namespace tw
