#pragma once
// What the analytics services are told, as records, and where the records go: one JSON
// line per call appended to a file of the data folder, or a recorder in memory.
//
// A record line (one per call, in the order of the calls):
//   {"service":"A","kind":"event","name":"LoginNewUser",
//    "parameters":{"level":"3","fightLevel":"2","vipLevel":"0"},"time":"2026-06-01T12:00:00.0000000"}
// "parameters" is left out when the call carried no map at all (an event without
// parameters), which is not the same as an empty map. "time" is the local wall-clock
// time of the call. Application keys and ids never appear in a record.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/data/OrderedMap.h"

namespace game {

// Key/value strings of one call, in the order the caller gave them; a repeated key
// keeps its first position and its last value.
using AnalyticsParameters = OrderedMap<std::string, std::string>;

struct AnalyticsRecord {
    std::string Service;  // "A" or "B"
    // What was called: "start", "logEnabled", "userLevel", "event", "levelStart",
    // "levelFinish", "levelFail" (service A); "start", "account", "accountLevel", "event",
    // "missionBegin", "missionCompleted", "missionFailed", "stop" (service B).
    std::string Kind;
    // The call's main argument: the event name, the level as decimal text, "True" or
    // "False" for logEnabled; empty for start, account and stop.
    std::string Name;
    std::optional<AnalyticsParameters> Parameters;
    tw::DateTime Time;

    bool operator==(const AnalyticsRecord&) const = default;
};

std::string ToJsonLine(const AnalyticsRecord& record);
// The record of a line written by ToJsonLine; none for anything else.
std::optional<AnalyticsRecord> ParseJsonLine(std::string_view line);

// Receives the records of one or more services.
class AnalyticsJournal {
public:
    virtual ~AnalyticsJournal() = default;
    virtual void Write(const AnalyticsRecord& record) = 0;
};

// Appends each record as one line to a file in a folder: the given one, else the
// running application's data folder at the moment of the write, else the default data
// folder. The file is opened per write, so nothing is lost when the process ends. A
// failed write is reported once in the log and the record is dropped: analytics never
// stops the game. A file that has reached `maxBytes` is moved aside to "<name>.1"
// (replacing the one there) before the next line, so the data folder does not grow
// without end.
class JsonLinesJournal final : public AnalyticsJournal {
public:
    static constexpr std::uintmax_t DefaultMaxBytes = 8u << 20;

    explicit JsonLinesJournal(std::string fileName, std::filesystem::path folder = {},
                              std::uintmax_t maxBytes = DefaultMaxBytes);
    void Write(const AnalyticsRecord& record) override;
    std::filesystem::path FilePath() const;

private:
    std::string fileName_;
    std::filesystem::path folder_;
    std::uintmax_t maxBytes_;
};

// Keeps every record in memory, in call order; shared by both services it shows which
// service heard what first.
class AnalyticsRecorder final : public AnalyticsJournal {
public:
    void Write(const AnalyticsRecord& record) override { Records.push_back(record); }

    // The records of one service, or of one kind of call of one service.
    std::vector<AnalyticsRecord> Of(std::string_view service) const;
    std::vector<AnalyticsRecord> Of(std::string_view service, std::string_view kind) const;
    void Clear() { Records.clear(); }

    std::vector<AnalyticsRecord> Records;
};

// Every record in a journal file, in order; lines that are not records are skipped.
std::vector<AnalyticsRecord> ReadJsonLinesFile(const std::filesystem::path& file);

}  // namespace game
