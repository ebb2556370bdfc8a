#pragma once
// The two analytics services the game reports to, each behind its own interface with the
// operations the game calls, and the default implementation of each: it hands every call
// as a record to a journal (AnalyticsJournal.h). A real service's client would implement
// the same interface.
//
// Application keys and ids are passed to Start because a real client needs them; the
// journal services never keep, write or log them: their start record only says that the
// service was started, and on which channel.

#include <memory>
#include <string>
#include <string_view>

#include "game/services/AnalyticsJournal.h"

namespace game {

// Service A: events with a string map, a user level, level start/finish/fail.
class AnalyticsServiceA {
public:
    virtual ~AnalyticsServiceA() = default;
    virtual void Start(std::string_view appKey, std::string_view channelId) = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual void SetUserLevel(int level) = 0;
    virtual void OnEvent(std::string_view eventName) = 0;
    virtual void OnEvent(std::string_view eventName, const AnalyticsParameters& parameters) = 0;
    virtual void StartLevel(std::string_view level) = 0;
    virtual void FinishLevel(std::string_view level) = 0;
    virtual void FailLevel(std::string_view level) = 0;
};

enum class AnalyticsAccountType { Anonymous };

// Service B: events with an object map (every value is a string here) or none, an
// account with a level, missions begun, completed and failed, and a stop.
class AnalyticsServiceB {
public:
    virtual ~AnalyticsServiceB() = default;
    virtual void Start(std::string_view appId, std::string_view channelId) = 0;
    virtual void Stop() = 0;
    // The service's own id of this device (stable across runs of one install).
    virtual std::string DeviceId() = 0;
    virtual void SetAccount(std::string_view accountId, AnalyticsAccountType type, int level) = 0;
    virtual void SetAccountLevel(int level) = 0;
    virtual void OnEvent(std::string_view eventName) = 0;
    virtual void OnEvent(std::string_view eventName, const AnalyticsParameters& infos) = 0;
    virtual void OnMissionBegin(std::string_view missionId) = 0;
    virtual void OnMissionCompleted(std::string_view missionId) = 0;
    virtual void OnMissionFailed(std::string_view missionId, std::string_view cause) = 0;
};

class JournalServiceA final : public AnalyticsServiceA {
public:
    explicit JournalServiceA(std::shared_ptr<AnalyticsJournal> journal) : journal_(std::move(journal)) {}

    void Start(std::string_view appKey, std::string_view channelId) override;
    void SetLogEnabled(bool enabled) override;
    void SetUserLevel(int level) override;
    void OnEvent(std::string_view eventName) override;
    void OnEvent(std::string_view eventName, const AnalyticsParameters& parameters) override;
    void StartLevel(std::string_view level) override;
    void FinishLevel(std::string_view level) override;
    void FailLevel(std::string_view level) override;

private:
    void Write(std::string kind, std::string name, std::optional<AnalyticsParameters> parameters = {});
    std::shared_ptr<AnalyticsJournal> journal_;
};

class JournalServiceB final : public AnalyticsServiceB {
public:
    // Where the device id is kept: in "analytics-b-device" of the data folder (made up on
    // first use, then read back in later runs), or only in memory for this run.
    enum class DeviceIdStorage { DataFolder, Memory };

    explicit JournalServiceB(std::shared_ptr<AnalyticsJournal> journal,
                             DeviceIdStorage storage = DeviceIdStorage::DataFolder)
        : journal_(std::move(journal)), storage_(storage) {}

    void Start(std::string_view appId, std::string_view channelId) override;
    void Stop() override;
    std::string DeviceId() override;
    void SetAccount(std::string_view accountId, AnalyticsAccountType type, int level) override;
    void SetAccountLevel(int level) override;
    void OnEvent(std::string_view eventName) override;
    void OnEvent(std::string_view eventName, const AnalyticsParameters& infos) override;
    void OnMissionBegin(std::string_view missionId) override;
    void OnMissionCompleted(std::string_view missionId) override;
    void OnMissionFailed(std::string_view missionId, std::string_view cause) override;

private:
    void Write(std::string kind, std::string name, std::optional<AnalyticsParameters> parameters = {});
    std::shared_ptr<AnalyticsJournal> journal_;
    DeviceIdStorage storage_;
    std::string deviceId_;
};

}  // namespace game
