#pragma once
// The game's stored settings, process-wide, the way player preferences are reached in
// a game engine:
//
//   const int level = Settings::GetInt("PPKey_UnlockedPlaneLevel", 1);
//   Settings::SetString("PPKey_CurrentCoin", "11000");
//
//   Settings::Transaction save;          // the whole player state in one go
//   Settings::SetInt("PPKey_VIPLevel", 2);
//   ...
//   if (!save.Commit()) { /* nothing of the batch was stored; the old save stands */ }
//
// Behind the facade is one SettingsStore (see SettingsStore.h for reads, writes and
// damage handling) for settings.db in the running application's data folder. It opens
// on first use (or by Settings::Open) and closes with the application, so each test
// with its own data folder gets its own database.
//
// Durability: writes go through. A setter outside a transaction commits at once and is
// safe from a crash of the game when it returns true; inside a transaction it is part
// of the batch, stored at Commit() or not at all. Save() additionally syncs to disk so
// the values also survive a power loss; it is cheap enough for every pause and quit.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/SettingsStore.h"

namespace tw {

class Settings {
public:
    // A batch of writes on the facade's store, stored together at Commit() or not at
    // all. Dropping it uncommitted rolls the batch back (an exception during a save
    // leaves the old save). Transactions nest: an inner one joins the outer batch, and
    // rolling back an inner one drops the whole batch.
    class [[nodiscard]] Transaction {
    public:
        Transaction();
        explicit Transaction(SettingsStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // True when every write of the batch is stored. Only the first call counts.
        bool Commit();
        void Rollback();
        // A write of the batch has failed (the batch is already rolled back), or the
        // batch ended without being stored.
        bool Failed() const;

    private:
        // The store, while it is still open (the facade's store may close first).
        SettingsStore* Live() const;

        SettingsStore* store_;
        std::uint64_t facadeGeneration_ = 0;  // 0 for a store the caller owns
        bool open_ = true;
        bool committed_ = false;
    };

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static SettingRead<int> TryGetInt(std::string_view key) { return Store().TryGetInt(key); }
    static SettingRead<float> TryGetFloat(std::string_view key) { return Store().TryGetFloat(key); }
    static SettingRead<std::string> TryGetString(std::string_view key) { return Store().TryGetString(key); }

    static bool SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
    static bool SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
    static bool SetString(std::string_view key, std::string_view value) {
        return Store().SetString(key, value);
    }
    static bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
    static bool DeleteAll() { return Store().DeleteAll(); }

    static bool Save() { return Store().Flush(); }
    // Copies the database aside once (settings.db.backup-<timestamp>); see SettingsStore.
    static std::optional<std::filesystem::path> BackUpOnce() { return Store().BackUpOnce(); }

    // The open store; opens it for the running application's data folder (or the
    // default data folder when no application runs) on first use.
    static SettingsStore& Store();
    // Opens the store for `folder`, closing the one that is open.
    static void Open(const std::filesystem::path& folder);
    // Closes the store (rolling back an unfinished batch); the next use opens again.
    static void Close();
    static bool IsOpen();

private:
    static std::uint64_t Generation();  // changes whenever the facade's store opens or closes
};

}  // namespace tw
