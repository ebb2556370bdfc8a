#pragma once
// Stored settings: a key -> value store of ints, floats and strings kept in a SQLite
// database in the user's data folder (settings.db). Game code normally reaches it
// through the Settings facade (Settings.h); a SettingsStore is the open database
// behind it, usable on its own by tools and tests.
//
// Reads come from an in-memory copy loaded when the store opens, so they cost a hash
// lookup. Writes go through to SQLite at once:
//   - outside a batch every setter is its own transaction and is durable when it
//     returns true (safe from a crash of the game; see Flush() for power loss);
//   - inside a batch (BeginBatch/CommitBatch, or Settings::Transaction) the writes
//     are stored together at the commit or not at all, in the database and in the
//     in-memory copy alike.
//
// A key holds one value of one type. Reading it as another type yields the default;
// the TryGet functions tell why (Missing, WrongType, Unreadable) so the caller can
// log the key and fall back for that key alone.
//
// A database that cannot be read (not a database, truncated, foreign or newer schema)
// is never deleted: it is moved aside with a timestamp in its name, one line in the
// log names both paths, and the store starts empty. A write-ahead log beside a sound
// database that is not a log at all is moved aside the same way (settings.db.damaged-log-
// <timestamp>); the database opens as it was last checkpointed.
//
// A sound database that cannot be written (a read-only file or folder, a full disk) is
// opened for reading, so the player keeps the save. While writes cannot reach the file
// (IsWritable() is false; so too when not even a fresh file could be made and the store
// lives in memory) every write and batch fails and reports it, and each one first tries
// to open the file for writing again: the first to succeed goes through.
//
// Main thread only, like the rest of the game's state.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tw {

enum class SettingType { Int, Float, String };

enum class SettingStatus {
    Ok,
    Missing,     // no value under the key
    WrongType,   // the key holds a value of another type
    Unreadable,  // the stored value cannot be read as its type (see SettingRead::Error)
};

std::string_view ToString(SettingType type);
std::string_view ToString(SettingStatus status);

// The result of reading one stored value: the value, or why there is none. Reads like
// std::optional (operator bool, *, ->, ValueOr).
template <class T>
class [[nodiscard]] SettingRead {
public:
    static SettingRead Of(T value) { return SettingRead(std::move(value)); }
    static SettingRead Failed(SettingStatus status, std::string error = {}) {
        return SettingRead(status, std::move(error));
    }

    bool HasValue() const { return value_.has_value(); }
    explicit operator bool() const { return HasValue(); }
    const T& operator*() const& { return *value_; }
    T&& operator*() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    T ValueOr(T fallback) const& { return value_ ? *value_ : std::move(fallback); }
    T ValueOr(T fallback) && { return value_ ? std::move(*value_) : std::move(fallback); }
    std::optional<T> ToOptional() && { return std::move(value_); }

    SettingStatus Status() const { return status_; }
    bool IsMissing() const { return status_ == SettingStatus::Missing; }
    // What went wrong, in words fit for the log (empty for Ok and Missing).
    const std::string& Error() const { return error_; }

private:
    explicit SettingRead(T value) : value_(std::move(value)), status_(SettingStatus::Ok) {}
    SettingRead(SettingStatus status, std::string error) : status_(status), error_(std::move(error)) {}

    std::optional<T> value_;
    SettingStatus status_;
    std::string error_;
};

class SettingsStore {
public:
    static constexpr std::string_view FileName = "settings.db";
    static constexpr int SchemaVersion = 1;

    // Opens (creating when needed) `folder`/settings.db.
    explicit SettingsStore(const std::filesystem::path& folder);
    // A store that keeps nothing after it closes.
    static std::unique_ptr<SettingsStore> InMemory();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool HasKey(std::string_view key) const;
    std::optional<SettingType> TypeOf(std::string_view key) const;  // none when absent or unreadable
    std::size_t Count() const;

    SettingRead<int> TryGetInt(std::string_view key) const;
    SettingRead<float> TryGetFloat(std::string_view key) const;
    SettingRead<std::string> TryGetString(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // False when the value was not stored (logged); the old value is kept. A float
    // that is not a number cannot be stored.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);  // true also when there was nothing to delete
    bool DeleteAll();

    // A batch of writes stored together or not at all. Batches nest: an inner batch
    // joins the outer one, and only the outermost commit stores. Once a write of the
    // batch fails, the whole batch is rolled back at once (the old values are back in
    // memory too), later writes of it are refused, and the commit reports false.
    bool BeginBatch();
    bool CommitBatch();    // true when every write of the batch is stored
    void RollbackBatch();  // drops the whole batch, inner or outer
    bool InBatch() const;
    bool BatchFailed() const;

    // Every committed write is already safe from a crash of the game; this also makes
    // it safe from a power loss (a checkpoint of the write-ahead log, which syncs).
    bool Flush();

    // Copies the database aside as settings.db.backup-<timestamp>, once per open
    // store: later calls return the same copy. None when the copy failed (logged).
    std::optional<std::filesystem::path> BackUpOnce();

    // The database file; empty for a store in memory.
    const std::filesystem::path& Path() const;
    bool IsPersistent() const { return !Path().empty(); }
    // Where an unreadable database (or a write-ahead log beside it that is not one) found
    // at open was moved; none when there was none.
    const std::optional<std::filesystem::path>& MovedAside() const;
    // Writes reach the database file. False while it can only be read, or the store lives
    // in memory for want of one; WriteProblem() then says why.
    bool IsWritable() const;
    const std::optional<std::string>& WriteProblem() const;

    // Test hook: the n-th write from now (1 = the next one) fails as if the disk had
    // refused it. 0 switches the hook off.
    void FailNthWriteForTesting(int n);
    // Test hook: every write fails as on a full disk, until switched off.
    void FailAllWritesForTesting(bool fail);

private:
    struct InMemoryTag {};
    explicit SettingsStore(InMemoryTag);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tw
