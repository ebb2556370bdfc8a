#pragma once
// The settings of a build: the store id and host, the analytics keys, the ad placement and user
// ids, the configuration server's address. They are read from the build settings file
// (config/build-settings.json, or the file TIDEWELL_BUILD_SETTINGS names) the first time
// they are asked for; an environment variable TIDEWELL_<Key> (TIDEWELL_AppStoreId ...)
// (or TIDEWELL_APPSTOREID) overrides a key. The values are never written to the log.

#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct BuildSettings {
    std::string AppStoreId;     // 10 decimal digits
    std::string AppStoreHost;   // the store's host name, for its review link
    std::string AnalyticsKeyA;  // 24 hexadecimal digits
    std::string AnalyticsKeyB;  // 32 hexadecimal digits
    std::string AdPlacementId;
    std::string AdUserId;
    std::string ConfigServerAddress;  // empty: no remote configuration

    // The process's settings, read once.
    static const BuildSettings& Current();
    // Reads a settings file, then the environment overrides. A missing or unreadable file
    // gives empty values; `problems` gets one line per fault (never a value).
    static BuildSettings Load(const std::filesystem::path& file, std::vector<std::string>& problems);
    static std::filesystem::path DefaultFile();

    // A plain host name ("itunes.apple.com"): dot-separated labels of ASCII letters, digits
    // and inner hyphens.
    static bool IsHostName(const std::string& text);

    // Lines naming the keys whose values do not have the expected form.
    std::vector<std::string> FormatProblems() const;
};

}  // namespace game
