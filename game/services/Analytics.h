#pragma once
// Analytics for the whole game: custom events through GameHelper::LogEvent, and the
// service calls of the launcher, the fight buttons and results and the car merge.
//
//   GameHelper::LogEvent(UserData::IsNewUser ? Texts::StatisticsEventLoginNewUser
//                                            : Texts::StatisticsEventLoginOldUser,
//                        {"level", std::to_string(UserData::UnlockedPlaneLevel), ...});
//   Analytics::OnFightLevelStarted(UserData::CurrentFightLevel);
//
// Every call goes to service A first and then to service B. Until other services are
// installed, both write JSON lines to the data folder ("analytics-a.jsonl",
// "analytics-b.jsonl"); tests install a recorder. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/AnalyticsServices.h"

namespace game {

// The channel id both services are started with.
inline constexpr std::string_view AnalyticsChannelId = "qlvo";

// The service-B account the launcher keeps (GameLauncher.account): made from the
// service's device id, anonymous, with the player's highest car level.
struct AnalyticsAccount {
    std::string AccountId;
    AnalyticsAccountType Type = AnalyticsAccountType::Anonymous;
    int Level = 0;

    bool Exists() const { return !AccountId.empty(); }
    // Keeps the new level and tells service B.
    void SetLevel(int level);
};

namespace Analytics {

// The installed services; the journal services over the data folder's files when none
// were installed.
AnalyticsServiceA& ServiceA();
AnalyticsServiceB& ServiceB();
void Install(std::unique_ptr<AnalyticsServiceA> serviceA, std::unique_ptr<AnalyticsServiceB> serviceB);
// Installs journal services that both write to one new recorder, and returns it (the
// device id of service B is then made up per run and stored nowhere).
std::shared_ptr<AnalyticsRecorder> UseRecorder();
// Back to no installed services.
void ResetProcessState();

// Service A, started with the build's application key on channel "qlvo".
void StartServiceA();
void SetServiceALogEnabled(bool enabled);
void SetUserLevel(int level);
void StartLevel(int fightLevel);
void FinishLevel(int fightLevel);
void FailLevel(int fightLevel);

// Service B, started with the build's application id on channel "qlvo".
void StartServiceB();
void StopServiceB();
// Makes the anonymous account from the service's device id and sets it with `level`.
AnalyticsAccount CreateAccount(int level);
void MissionBegin(int fightLevel);
void MissionCompleted(int fightLevel);
void MissionFailed(int fightLevel, std::string_view cause);

// The pairs the call sites send together, in their fixed order.
// Fight button: service A level start, then service B mission begin.
void OnFightLevelStarted(int fightLevel);
// Fight won (the level just won, before it is raised): level finish, mission completed.
void OnFightLevelWon(int fightLevel);
// Game over, back to main: level fail, then mission failed with the cause "cancel".
void OnFightLevelGivenUp(int fightLevel);
// A new highest car level: service A user level, then the account's level.
void OnPlayerLevelChanged(int level, AnalyticsAccount& account);

}  // namespace Analytics

namespace GameHelper {

// Sends the event to service A and then to service B. `kvs` is read as pairs: key,
// value, key, value; a repeated key keeps its last value. With no pairs both services
// get the bare event name (service B without any map). An unpaired last key is a
// caller's fault: it is logged and left out, the pairs before it are sent.
void LogEvent(std::string_view eventName, const std::vector<std::string>& kvs = {});

}  // namespace GameHelper
}  // namespace game
