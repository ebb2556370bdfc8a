/*
 * Logs the key and reason of a refused value, so the header's templates need no Log.h.
 */
#include "engine/storage/JsonSettings.h"

#include "engine/core/Log.h"

namespace tw::JsonSettings::detail {

void LogRefused(std::string_view key, std::string_view reason) {
    Log::Warn("settings: '{}' was not stored, its value cannot be written as JSON: {}", key, reason);
}

}  // namespace tw::JsonSettings::detail
