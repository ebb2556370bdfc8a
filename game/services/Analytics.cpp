/*
 * Sends the game's progress and custom events to two analytics services. Each service is created
 * on first use as a journal writing to its own file, unless Install or UseRecorder put another in
 * place. The fight-level functions translate one game event into a call on each service, while
 * LogEvent sends the same name and parameters to both. Starting a service is a separate call that
 * supplies its key from the build settings.
 */
#include "game/services/Analytics.h"

#include "engine/core/Log.h"
#include "game/data/BuildSettings.h"

namespace game {
namespace {

struct InstalledServices {
    std::unique_ptr<AnalyticsServiceA> serviceA;
    std::unique_ptr<AnalyticsServiceB> serviceB;
};

// A function-local static is built on first call, so use during static initialisation elsewhere
// still finds it ready.
InstalledServices& Installed() {
    static InstalledServices services;
    return services;
}

std::string LevelText(int level) {
    return std::to_string(level);
}

}  // namespace

// Updates the local copy and service B only; OnPlayerLevelChanged is the call that informs service
// A too.
void AnalyticsAccount::SetLevel(int level) {
    Level = level;
    Analytics::ServiceB().SetAccountLevel(level);
}

namespace Analytics {

// An empty slot is filled with the default journal, so the result is always usable. The reference
// lasts until Install or ResetProcessState replaces the service.
AnalyticsServiceA& ServiceA() {
    InstalledServices& services = Installed();
    if (!services.serviceA) {
        services.serviceA =
            std::make_unique<JournalServiceA>(std::make_shared<JsonLinesJournal>("analytics-a.jsonl"));
    }
    return *services.serviceA;
}

AnalyticsServiceB& ServiceB() {
    InstalledServices& services = Installed();
    if (!services.serviceB) {
        services.serviceB =
            std::make_unique<JournalServiceB>(std::make_shared<JsonLinesJournal>("analytics-b.jsonl"));
    }
    return *services.serviceB;
}

// Replaces both services together and destroys the previous pair. A null argument leaves that slot
// empty, and the next use creates its default journal.
void Install(std::unique_ptr<AnalyticsServiceA> serviceA, std::unique_ptr<AnalyticsServiceB> serviceB) {
    Installed() = {std::move(serviceA), std::move(serviceB)};
}

// Both services write to the one recorder returned, so a caller can see their calls together; the
// device id storage is set to memory.
std::shared_ptr<AnalyticsRecorder> UseRecorder() {
    auto recorder = std::make_shared<AnalyticsRecorder>();
    Install(std::make_unique<JournalServiceA>(recorder),
            std::make_unique<JournalServiceB>(recorder, JournalServiceB::DeviceIdStorage::Memory));
    return recorder;
}

// Destroys both services; the next call builds default ones, which have not been started.
void ResetProcessState() {
    Installed() = {};
}

void StartServiceA() {
    const std::string& key = BuildSettings::Current().AnalyticsKeyA;
    // An empty key only warns: the service is started with it all the same.
    if (key.empty()) {
        tw::Log::Warn("analytics: service A starts without an application key");
    }
    ServiceA().Start(key, AnalyticsChannelId);
}

void SetServiceALogEnabled(bool enabled) {
    ServiceA().SetLogEnabled(enabled);
}

void SetUserLevel(int level) {
    ServiceA().SetUserLevel(level);
}

void StartLevel(int fightLevel) {
    ServiceA().StartLevel(LevelText(fightLevel));
}

void FinishLevel(int fightLevel) {
    ServiceA().FinishLevel(LevelText(fightLevel));
}

void FailLevel(int fightLevel) {
    ServiceA().FailLevel(LevelText(fightLevel));
}

void StartServiceB() {
    const std::string& id = BuildSettings::Current().AnalyticsKeyB;
    if (id.empty()) {
        tw::Log::Warn("analytics: service B starts without an application id");
    }
    ServiceB().Start(id, AnalyticsChannelId);
}

void StopServiceB() {
    ServiceB().Stop();
}

// The account takes the device id as its own id and is announced to service B before it is
// returned. Later level changes should go through SetLevel, which keeps the service in step.
AnalyticsAccount CreateAccount(int level) {
    AnalyticsServiceB& service = ServiceB();
    AnalyticsAccount account{service.DeviceId(), AnalyticsAccountType::Anonymous, level};
    service.SetAccount(account.AccountId, account.Type, account.Level);
    return account;
}

void MissionBegin(int fightLevel) {
    ServiceB().OnMissionBegin(LevelText(fightLevel));
}

void MissionCompleted(int fightLevel) {
    ServiceB().OnMissionCompleted(LevelText(fightLevel));
}

void MissionFailed(int fightLevel, std::string_view cause) {
    ServiceB().OnMissionFailed(LevelText(fightLevel), cause);
}

void OnFightLevelStarted(int fightLevel) {
    StartLevel(fightLevel);
    MissionBegin(fightLevel);
}

void OnFightLevelWon(int fightLevel) {
    FinishLevel(fightLevel);
    MissionCompleted(fightLevel);
}

// Giving up counts as a failure in both services; only service B receives the cause.
void OnFightLevelGivenUp(int fightLevel) {
    FailLevel(fightLevel);
    MissionFailed(fightLevel, "cancel");
}

void OnPlayerLevelChanged(int level, AnalyticsAccount& account) {
    SetUserLevel(level);
    account.SetLevel(level);
}

}  // namespace Analytics

namespace GameHelper {

// Reads kvs as alternating keys and values. {"a", "1", "b"} logs an error for "b" and sends a=1.
void LogEvent(std::string_view eventName, const std::vector<std::string>& kvs) {
    // Also guarantees that kvs.back() below has an element to name.
    if (kvs.empty()) {
        Analytics::ServiceA().OnEvent(eventName);
        Analytics::ServiceB().OnEvent(eventName);
        return;
    }
    if (kvs.size() % 2 != 0) {
        tw::Log::Error("LogEvent {}: the key \"{}\" has no value and is left out", eventName, kvs.back());
    }
    // A fresh map per call: nothing of an earlier event can leak into this one.
    AnalyticsParameters parameters;
    // Testing i + 1 skips an unpaired last key: with three entries, i = 0 passes and i = 2 stops.
    // A repeated key keeps its last value.
    for (std::size_t i = 0; i + 1 < kvs.size(); i += 2) {
        parameters.InsertOrAssign(kvs[i], kvs[i + 1]);
    }
    Analytics::ServiceA().OnEvent(eventName, parameters);
    Analytics::ServiceB().OnEvent(eventName, parameters);
}

}  // namespace GameHelper
}  // namespace game
