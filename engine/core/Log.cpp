/*
 * Sets up spdlog and keeps a process-wide set of keys, guarded by one mutex, so that a warning
 * appears once per key until the keys are forgotten.
 */
#include "engine/core/Log.h"

#include <cstdlib>
#include <mutex>
#include <unordered_set>

namespace tw::Log {
namespace {
std::mutex onceMutex;
std::unordered_set<std::string>& OnceKeys() {
    static std::unordered_set<std::string> keys;
    return keys;
}
}  // namespace

void Configure() {
    spdlog::set_pattern("[%H:%M:%S.%e] [%l] %v");
    const char* level = std::getenv("TIDEWELL_LOG_LEVEL");
    spdlog::set_level(level ? spdlog::level::from_str(level) : spdlog::level::info);
}

bool WarnOnce(const std::string& key, std::string_view line) {
    {
        std::lock_guard lock(onceMutex);
        if (!OnceKeys().insert(key).second) {
            return false;
        }
    }
    // Written after the lock is released, so logging does not hold up other callers.
    spdlog::warn("{}", line);
    return true;
}

void ForgetOnceKeys() {
    std::lock_guard lock(onceMutex);
    OnceKeys().clear();
}

}  // namespace tw::Log
