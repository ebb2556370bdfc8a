/*
 * Fills a settings struct in two layers: ReadFile copies the strings of a JSON file, then Load
 * lets environment variables replace them, both walking one table of keys and member pointers.
 * FormatProblems judges the form of the final values. Current ties these together on its first
 * call, logs each problem as a warning and keeps whatever was loaded, so faulty settings do not
 * stop the program.
 */
#include "game/data/BuildSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"

namespace game {
namespace {

struct Field {
    const char* key;
    std::string BuildSettings::*member;
};

// A key added here is read from the file and can be overridden; a rule for its form has to be
// added to FormatProblems separately.
constexpr Field fields[] = {
    {"AppStoreId", &BuildSettings::AppStoreId},
    {"AppStoreHost", &BuildSettings::AppStoreHost},
    {"AnalyticsKeyA", &BuildSettings::AnalyticsKeyA},
    {"AnalyticsKeyB", &BuildSettings::AnalyticsKeyB},
    {"AdPlacementId", &BuildSettings::AdPlacementId},
    {"AdUserId", &BuildSettings::AdUserId},
    {"ConfigServerAddress", &BuildSettings::ConfigServerAddress},
};

// The cast matters: the <cctype> functions are undefined for negative char values.
bool AllOf(const std::string& text, std::size_t length, int (*isKind)(int)) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [&](char c) {
               return isKind(static_cast<unsigned char>(c)) != 0;
           });
}

void ReadFile(const std::filesystem::path& file, BuildSettings& settings,
              std::vector<std::string>& problems) {
    std::ifstream stream(file);
    if (!stream) {
        problems.push_back("build settings file " + file.string() + " is missing");
        return;
    }
    // The last argument turns exceptions off. Malformed text gives a discarded value, which is not
    // an object, so it ends in the same message as a file holding, say, an array.
    const nlohmann::json document = nlohmann::json::parse(stream, nullptr, false);
    if (!document.is_object()) {
        problems.push_back("build settings file " + file.string() + " is not a JSON object");
        return;
    }
    for (const Field& field : fields) {
        const auto it = document.find(field.key);
        if (it == document.end()) {
            problems.push_back("build setting " + std::string(field.key) + " is missing");
        } else if (!it->is_string()) {
            problems.push_back("build setting " + std::string(field.key) + " is not a string");
        } else {
            settings.*field.member = it->get<std::string>();
        }
    }
}

// TIDEWELL_AppStoreId, or in capitals TIDEWELL_APPSTOREID.
const char* EnvironmentOverride(const char* key) {
    std::string variable = std::string("TIDEWELL_") + key;
    // The exact spelling wins over the capitals. A variable set to empty text counts as set and
    // clears the value.
    if (const char* value = std::getenv(variable.c_str())) {
        return value;
    }
    std::transform(variable.begin(), variable.end(), variable.begin(),
                   [](char c) { return char(std::toupper(static_cast<unsigned char>(c))); });
    return std::getenv(variable.c_str());
}

}  // namespace

bool BuildSettings::IsHostName(const std::string& text) {
    // Labels of letters, digits and inner hyphens between single dots: nothing that could
    // carry a path, a port, a user or a query into a link.
    if (text.empty() || text.size() > 253 || text.front() == '.' || text.back() == '.') {
        return false;
    }
    // Starting from '.' makes the first character obey the rule for the start of a label, so
    // "-a.com" is refused.
    char previous = '.';
    for (const char c : text) {
        const bool alnum =
            std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 128;
        if (!(alnum || (c == '-' && previous != '.') || (c == '.' && previous != '.' && previous != '-'))) {
            return false;
        }
        previous = c;
    }
    // Inside the loop a hyphen is caught by the dot after it; one at the very end has no dot after
    // it.
    return previous != '-';
}

std::filesystem::path BuildSettings::DefaultFile() {
    // Here, unlike in EnvironmentOverride, an empty variable counts as unset.
    if (const char* file = std::getenv("TIDEWELL_BUILD_SETTINGS"); file && *file) {
        return file;
    }
    return TIDEWELL_BUILD_SETTINGS_FILE;
}

BuildSettings BuildSettings::Load(const std::filesystem::path& file, std::vector<std::string>& problems) {
    BuildSettings settings;
    ReadFile(file, settings, problems);
    for (const Field& field : fields) {
        if (const char* value = EnvironmentOverride(field.key)) {
            settings.*field.member = value;
        }
    }
    return settings;
}

// The two ad ids and the configuration address have no rule here. An empty store id or key fails
// on its length.
std::vector<std::string> BuildSettings::FormatProblems() const {
    std::vector<std::string> problems;
    if (!AllOf(AppStoreId, 10, std::isdigit)) {
        problems.push_back("build setting AppStoreId is not 10 decimal digits");
    }
    if (!IsHostName(AppStoreHost)) {
        problems.push_back("build setting AppStoreHost is not a host name");
    }
    if (!AllOf(AnalyticsKeyA, 24, std::isxdigit)) {
        problems.push_back("build setting AnalyticsKeyA is not 24 hexadecimal digits");
    }
    if (!AllOf(AnalyticsKeyB, 32, std::isxdigit)) {
        problems.push_back("build setting AnalyticsKeyB is not 32 hexadecimal digits");
    }
    return problems;
}

const BuildSettings& BuildSettings::Current() {
    // A function-local static is initialised once, even with several threads calling, so the file
    // is read and the warnings are logged a single time.
    static const BuildSettings settings = [] {
        std::vector<std::string> problems;
        BuildSettings loaded = Load(DefaultFile(), problems);
        const std::vector<std::string> format = loaded.FormatProblems();
        problems.insert(problems.end(), format.begin(), format.end());
        for (const std::string& problem : problems) {
            tw::Log::Warn("{}", problem);
        }
        return loaded;
    }();
    return settings;
}

}  // namespace game
