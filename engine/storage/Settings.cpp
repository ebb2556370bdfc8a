/*
 * Holds one process-wide store, opened on first use, and runs write batches on it. Opening and
 * closing raise a generation number. A Transaction on that store compares it before using its
 * pointer, so a store closed midway is left alone.
 */
#include "engine/storage/Settings.h"

#include <exception>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace tw {
namespace {
std::unique_ptr<SettingsStore>& OpenStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
// Starts at 1 because 0 in facadeGeneration_ means a store the caller owns.
std::uint64_t generation = 1;
}  // namespace

SettingsStore& Settings::Store() {
    std::unique_ptr<SettingsStore>& store = OpenStore();
    if (!store) {
        Open(Application::HasCurrent() ? Application::Current().DataDir() : DefaultDataDir());
    }
    return *store;
}

void Settings::Open(const std::filesystem::path& folder) {
    Close();
    OpenStore() = std::make_unique<SettingsStore>(folder);
    ++generation;
    Log::Debug("settings: opened {}", OpenStore()->Path().string());
}

void Settings::Close() {
    if (OpenStore()) {
        OpenStore().reset();
        ++generation;
    }
}

bool Settings::IsOpen() {
    return OpenStore() != nullptr;
}

std::uint64_t Settings::Generation() {
    return generation;
}

Settings::Transaction::Transaction() : Transaction(Store()) {
    // Read after Store(), which may open the store and raise the number, say from 1 to 2.
    facadeGeneration_ = Generation();
}

Settings::Transaction::Transaction(SettingsStore& store) : store_(&store) {
    store_->BeginBatch();
}

SettingsStore* Settings::Transaction::Live() const {
    // A caller's store has no such check, so it must outlive the transaction.
    return facadeGeneration_ == 0 || facadeGeneration_ == Generation() ? store_ : nullptr;
}

Settings::Transaction::~Transaction() {
    if (!open_) {
        return;
    }
    // Unwinding from an exception is the expected way to get here uncommitted; anything
    // else is a save that forgot its Commit().
    if (std::uncaught_exceptions() == 0 && Live() && !Live()->BatchFailed()) {
        Log::Warn("settings: a transaction ended without Commit(); its writes were dropped");
    }
    Rollback();
}

bool Settings::Transaction::Commit() {
    if (!open_) {
        return false;
    }
    // Cleared first: CommitBatch leaves the batch even on failure, and a later rollback would then
    // hit an outer batch.
    open_ = false;
    SettingsStore* store = Live();
    committed_ = store && store->CommitBatch();
    return committed_;
}

void Settings::Transaction::Rollback() {
    if (!open_) {
        return;
    }
    open_ = false;
    if (SettingsStore* store = Live()) {
        // Needed for a failed batch too, since it lowers the nesting depth.
        store->RollbackBatch();
    }
}

bool Settings::Transaction::Failed() const {
    const SettingsStore* store = Live();
    return !store || (open_ ? store->BatchFailed() : !committed_);
}

}  // namespace tw
