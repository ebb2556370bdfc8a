/*
 * Turns calls on the two service interfaces into records with a kind, a name and optional
 * parameters, and passes them to the journal. Both Write methods go through MakeRecord and differ
 * only in the service letter, by which a journal shared by the two can tell them apart. Numbers
 * and flags become text on the way, since a record holds strings. DeviceId is the exception: it
 * writes no record, but settles an id on the first request and reuses it afterwards.
 */
#include "game/services/AnalyticsServices.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace game {
namespace {

// Shared by MakeDeviceId and IsDeviceId: after a change here, ids stored with the old length fail
// the check and are replaced by new ones.
constexpr std::size_t deviceIdLength = 32;

// The time is taken here, during the service call, and not by the journal. The strings are owned
// copies, so a journal may keep the record after the caller's string views have gone.
AnalyticsRecord MakeRecord(std::string service, std::string kind, std::string name,
                           std::optional<AnalyticsParameters> parameters) {
    return {std::move(service), std::move(kind), std::move(name), std::move(parameters), tw::Clock::Now()};
}

AnalyticsParameters Channel(std::string_view channelId) {
    return {{"channel", std::string(channelId)}};
}

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

// Accepts upper-case digits too, though MakeDeviceId produces lower-case ones. The cast is needed
// because std::isxdigit is undefined for negative values other than EOF, and a plain char can be
// negative for bytes from 0x80 up.
bool IsDeviceId(const std::string& text) {
    return text.size() == deviceIdLength && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

// The distribution includes both ends, so the index runs from 0 to 15 and fits the sixteen digits.
std::string MakeDeviceId() {
    std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id(deviceIdLength, '0');
    for (char& c : id) {
        c = "0123456789abcdef"[digit(entropy)];
    }
    return id;
}

std::filesystem::path DataDir() {
    return tw::Application::HasCurrent() ? tw::Application::Current().DataDir() : tw::DefaultDataDir();
}

}  // namespace

// The journal given to the constructor must not be null, as every write dereferences it.
void JournalServiceA::Write(std::string kind, std::string name,
                            std::optional<AnalyticsParameters> parameters) {
    journal_->Write(MakeRecord("A", std::move(kind), std::move(name), std::move(parameters)));
}

void JournalServiceA::Start(std::string_view /*appKey: never recorded*/, std::string_view channelId) {
    Write("start", "", Channel(channelId));
}
void JournalServiceA::SetLogEnabled(bool enabled) {
    Write("logEnabled", BoolText(enabled));
}
void JournalServiceA::SetUserLevel(int level) {
    Write("userLevel", std::to_string(level));
}
void JournalServiceA::OnEvent(std::string_view eventName) {
    Write("event", std::string(eventName));
}
// Passes the map on even when it is empty, so the record still differs from that of the overload
// without a map.
void JournalServiceA::OnEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
    Write("event", std::string(eventName), parameters);
}
void JournalServiceA::StartLevel(std::string_view level) {
    Write("levelStart", std::string(level));
}
void JournalServiceA::FinishLevel(std::string_view level) {
    Write("levelFinish", std::string(level));
}
void JournalServiceA::FailLevel(std::string_view level) {
    Write("levelFail", std::string(level));
}

void JournalServiceB::Write(std::string kind, std::string name,
                            std::optional<AnalyticsParameters> parameters) {
    journal_->Write(MakeRecord("B", std::move(kind), std::move(name), std::move(parameters)));
}

void JournalServiceB::Start(std::string_view /*appId: never recorded*/, std::string_view channelId) {
    Write("start", "", Channel(channelId));
}
void JournalServiceB::Stop() {
    Write("stop", "");
}

// Looks in the member first, then in the file, and makes a new id when neither has a usable one.
// With Memory storage the file is neither read nor written.
std::string JournalServiceB::DeviceId() {
    if (!deviceId_.empty()) {
        return deviceId_;
    }
    if (storage_ == DeviceIdStorage::Memory) {
        deviceId_ = MakeDeviceId();
        return deviceId_;
    }
    const std::filesystem::path file = DataDir() / "analytics-b-device";
    std::string stored;
    // A missing file leaves the text empty. getline drops the line break written after the id, so
    // a stored id arrives here with exactly its 32 characters.
    if (std::ifstream in(file); in) {
        std::getline(in, stored);
    }
    // Empty, shortened or edited text fails this test: 31 digits, for example, lead to a new id
    // that overwrites the file below.
    if (IsDeviceId(stored)) {
        deviceId_ = stored;
        return deviceId_;
    }
    deviceId_ = MakeDeviceId();
    std::error_code error;
    // The error is not looked at, because a folder that could not be made shows up as a failed
    // open of the stream.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::trunc);
    out << deviceId_ << '\n';
    if (!out) {
        // The id still holds for this run; the next run makes another one.
        tw::Log::Warn("analytics: cannot store the device id in {}", file.string());
    }
    return deviceId_;
}

// The type argument is not read and the text is fixed, so a second AnalyticsAccountType value
// would need a mapping here.
void JournalServiceB::SetAccount(std::string_view accountId, AnalyticsAccountType /*only anonymous*/,
                                 int level) {
    Write("account", "",
          AnalyticsParameters{{"accountId", std::string(accountId)},
                              {"accountType", "anonymous"},
                              {"level", std::to_string(level)}});
}
void JournalServiceB::SetAccountLevel(int level) {
    Write("accountLevel", std::to_string(level));
}
void JournalServiceB::OnEvent(std::string_view eventName) {
    Write("event", std::string(eventName));
}
void JournalServiceB::OnEvent(std::string_view eventName, const AnalyticsParameters& infos) {
    Write("event", std::string(eventName), infos);
}
void JournalServiceB::OnMissionBegin(std::string_view missionId) {
    Write("missionBegin", std::string(missionId));
}
void JournalServiceB::OnMissionCompleted(std::string_view missionId) {
    Write("missionCompleted", std::string(missionId));
}
void JournalServiceB::OnMissionFailed(std::string_view missionId, std::string_view cause) {
    Write("missionFailed", std::string(missionId), AnalyticsParameters{{"cause", std::string(cause)}});
}

}  // namespace game
