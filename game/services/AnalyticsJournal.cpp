/*
 * Turns analytics records into JSON lines and back, appends them to a size-limited file and picks
 * records out of memory by service and kind. A write resolves the path, moves a full file aside
 * and then appends the text from ToJsonLine; ReadJsonLinesFile splits a file at its line breaks
 * and gives each piece to ParseJsonLine. The two conversions must change together, since the
 * parser refuses a line that lacks the service, kind, name or time the writer puts there.
 */
#include "game/services/AnalyticsJournal.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace game {
namespace {

std::filesystem::path CurrentDataDir() {
    return tw::Application::HasCurrent() ? tw::Application::Current().DataDir() : tw::DefaultDataDir();
}

}  // namespace

// The ordered JSON type keeps the fields in the order they are assigned here. The dump has no
// indentation and escapes a line break inside a value, so one record stays one line for
// std::getline.
std::string ToJsonLine(const AnalyticsRecord& record) {
    nlohmann::ordered_json line;
    line["service"] = record.Service;
    line["kind"] = record.Kind;
    line["name"] = record.Name;
    if (record.Parameters) {
        nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
        for (const auto& [key, value] : *record.Parameters) {
            parameters[key] = value;
        }
        line["parameters"] = std::move(parameters);
    }
    line["time"] = record.Time.ToIso8601();
    // Replacement instead of an exception: a caller's text that is not valid UTF-8 must
    // not cost the whole line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<AnalyticsRecord> ParseJsonLine(std::string_view line) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object and so takes the same return as a bare number or an array.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(line, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto text = [&](const char* key) -> const std::string* {
        const auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
    };
    const std::string* service = text("service");
    const std::string* kind = text("kind");
    const std::string* name = text("name");
    const std::string* time = text("time");
    if (!service || !kind || !name || !time) {
        return std::nullopt;
    }
    const std::optional<tw::DateTime> when = tw::DateTime::ParseIso8601(*time);
    if (!when) {
        return std::nullopt;
    }
    AnalyticsRecord record{*service, *kind, *name, std::nullopt, *when};
    if (const auto it = json.find("parameters"); it != json.end()) {
        if (!it->is_object()) {
            return std::nullopt;
        }
        // Emplaced before the loop, so an empty object reads back as an empty map and not as a
        // missing one.
        AnalyticsParameters& parameters = record.Parameters.emplace();
        for (const auto& [key, value] : it->items()) {
            if (!value.is_string()) {
                return std::nullopt;
            }
            parameters.InsertOrAssign(key, value.get<std::string>());
        }
    }
    return record;
}

JsonLinesJournal::JsonLinesJournal(std::string fileName, std::filesystem::path folder,
                                   std::uintmax_t maxBytes)
    : fileName_(std::move(fileName)), folder_(std::move(folder)), maxBytes_(maxBytes) {}

std::filesystem::path JsonLinesJournal::FilePath() const {
    return (folder_.empty() ? CurrentDataDir() : folder_) / fileName_;
}

void JsonLinesJournal::Write(const AnalyticsRecord& record) {
    const std::filesystem::path file = FilePath();
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // For a missing file file_size sets the error and returns the largest uintmax_t, so the error
    // must be tested before the size. The check comes before the append, so a file can pass the
    // limit by one record: with the default of 8388608 bytes, a file of 8388607 still takes the
    // whole next line.
    if (const std::uintmax_t size = std::filesystem::file_size(file, error); !error && size >= maxBytes_) {
        std::filesystem::path aside = file;
        aside += ".1";
        std::filesystem::rename(file, aside, error);
    }
    std::ofstream stream(file, std::ios::app | std::ios::binary);
    if (stream) {
        stream << ToJsonLine(record) << '\n';
        stream.flush();
    }
    // Catches a failed open as well as a failed write or flush, because the stream keeps its error
    // state. The path is part of the key, so journals with different files do not share one.
    if (!stream) {
        tw::Log::WarnOnce("analytics-write:" + file.string(),
                          "analytics: cannot append to " + file.string() + "; its records are dropped");
    }
}

std::vector<AnalyticsRecord> AnalyticsRecorder::Of(std::string_view service) const {
    std::vector<AnalyticsRecord> found;
    for (const AnalyticsRecord& record : Records) {
        if (record.Service == service) {
            found.push_back(record);
        }
    }
    return found;
}

std::vector<AnalyticsRecord> AnalyticsRecorder::Of(std::string_view service, std::string_view kind) const {
    std::vector<AnalyticsRecord> found;
    for (const AnalyticsRecord& record : Records) {
        if (record.Service == service && record.Kind == kind) {
            found.push_back(record);
        }
    }
    return found;
}

// A file that cannot be opened gives an empty list, as the first getline already fails.
std::vector<AnalyticsRecord> ReadJsonLinesFile(const std::filesystem::path& file) {
    std::vector<AnalyticsRecord> records;
    std::ifstream stream(file, std::ios::binary);
    std::string line;
    while (std::getline(stream, line)) {
        if (std::optional<AnalyticsRecord> record = ParseJsonLine(line)) {
            records.push_back(std::move(*record));
        }
    }
    return records;
}

}  // namespace game
