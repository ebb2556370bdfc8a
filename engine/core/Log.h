#pragma once
// The debug log: plain lines through spdlog. The level comes from TIDEWELL_LOG_LEVEL
// (trace, debug, info, warn, error, off) and defaults to info.

#include <spdlog/spdlog.h>

#include <string>
#include <string_view>

namespace tw::Log {

void Configure();  // reads TIDEWELL_LOG_LEVEL; called by the application, harmless twice

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    spdlog::debug(format, std::forward<Args>(args)...);
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    spdlog::info(format, std::forward<Args>(args)...);
}
template <class... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args) {
    spdlog::warn(format, std::forward<Args>(args)...);
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    spdlog::error(format, std::forward<Args>(args)...);
}

// Writes the line only the first time this key is seen in the process (missing
// resources, missing glyphs): one clear line, not a flood.
bool WarnOnce(const std::string& key, std::string_view line);
void ForgetOnceKeys();

}  // namespace tw::Log
