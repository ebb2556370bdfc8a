/*
 * Runs the start-up path of the remote configuration. Awake lets one instance through per process,
 * applies the saved copy, decides whether a download is due and starts it as a sequence; a
 * successful response then goes to OnDocument, which parses, stores and possibly applies it. The
 * static lastConfig links the steps, since the configuration applied from disk decides whether the
 * once-a-day limit holds.
 */
#include "game/player/GameConfigUpdate.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/JsonSettings.h"
#include "engine/storage/Settings.h"
#include "game/data/BuildSettings.h"
#include "game/data/StaticDatas.h"
#include "game/player/GameDataManager.h"
#include "game/player/GameLauncher.h"
#include "game/services/GameHelperFiles.h"

namespace game {
namespace {

// Only an unset ServerAddress falls back to the build setting; one set to an empty text stays
// empty and turns the download off. Trailing slashes go because the request path brings its own.
std::string ConfiguredAddress() {
    std::string address =
        GameConfigUpdate::ServerAddress.value_or(BuildSettings::Current().ConfigServerAddress);
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    return address;
}

// The document changes how the game behaves, so it comes over TLS. Plain http is only
// for a server on this machine (development, tests); the client holds every redirect to
// the same rule.
tw::HttpOptions ConfigRequestOptions() {
    tw::HttpOptions options;
    options.PlainHttpOnlyToLoopback = true;
    options.ConnectTimeout = std::chrono::seconds(10);
    options.Timeout = std::chrono::seconds(20);
    options.MaxBodyBytes = GameConfigUpdate::MaxConfigBytes;
    options.MaxRedirects = 3;
    return options;
}

}  // namespace

// An empty hit-point map leaves the current table alone, which may be one that an earlier
// configuration installed rather than the built-in one.
void GameConfigUpdate::DoUpdateConfig(const GameConfig& config) {
    GameDataManager::IsInsterstitial = config.IsInsterstitial;
    StaticDatas::OpenShowComment = config.OpenShowComment;
    StaticDatas::CommentDiamond = config.CommentDiamond;
    StaticDatas::CommentLevels = config.CommentLevels;
    StaticDatas::CommentMaxTimes = config.CommentMaxTimes;
    StaticDatas::DifficultyLevel = config.DifficultyLevel;
    StaticDatas::UnlockInfinityFightLevel = config.UnlockInfinityFightLevel;
    // The whole table is replaced: kinds missing from the new map lose their hit points.
    if (!config.EnemyDefaultHpByType.empty()) {
        StaticDatas::EnemyDefaultHpByType = config.EnemyDefaultHpByType;
    }
}

void GameConfigUpdate::Awake() {
    // The launch error is tested before IsStarted is set, so a failed launch does not use up the
    // single start.
    if (IsStarted || GameLauncher::LaunchError()) {
        return;  // configured already, or the game is not starting
    }
    // The download runs on this component across many frames, so its object has to outlive a scene
    // change.
    GetGameObject().DontDestroyOnLoad();
    IsStarted = true;

    // Must come before the date check, which reads IsUpdateEvery from the configuration loaded
    // here.
    ReadLocalConfig();

    std::string date;  // empty: the download stores no date
    // With no configuration applied, the date stays empty and the download is not stamped. So on a
    // first day with the daily limit on, the first start downloads without a date, the second
    // downloads again and stores it, and the third stops here.
    if (lastConfig && !lastConfig->IsUpdateEvery) {
        const std::string today = tw::Clock::Today().ToShortDateText();
        const std::string stored = tw::Settings::GetString(LastUpdateConfigDateKey);
        if (!stored.empty() && stored == today) {
            return;  // already fetched today
        }
        date = today;
    }
    const std::string address = ConfiguredAddress();
    if (address.empty()) {
        tw::Log::Info("remote configuration: no configuration server is set; using the built-in values");
        return;
    }
    if (const auto refusal =
            tw::Http::CheckAddress(address + std::string(ConfigRequestPath), ConfigRequestOptions())) {
        tw::Log::Warn(
            "remote configuration: the configuration server must be reached over https ({}); not "
            "downloading",
            refusal->Reason);
        return;
    }
    StartSequence(Download(address, date));
}

// An exception is only logged: lastConfig then stays empty, so Awake goes on to the download
// without looking at the stored date.
void GameConfigUpdate::ReadLocalConfig() {
    try {
        if (std::optional<GameConfig> local =
                GameHelper::ReadUserDataServiceRequest<GameConfig>(ConfigFileName)) {
            DoUpdateConfig(*local);
            lastConfig = std::move(local);
        }
    } catch (const std::exception& error) {
        tw::Log::Warn("DoReadGameConfig:{}", error.what());
    }
}

// The texts are taken by value because the sequence outlives Awake, whose local strings are gone
// once it returns.
Sequence GameConfigUpdate::Download(std::string address, std::string date) {
    const std::string url = address + std::string(ConfigRequestPath);
    const std::string name = url.substr(url.rfind('/') + 1);
    downloading = true;
    tw::HttpRequest request = tw::Http::Get(url, ConfigRequestOptions());
    // Capturing by reference works because the request lives in the sequence's own frame, which
    // persists while it is suspended.
    co_await tw::WaitUntil([&request] { return request.IsDone(); });
    downloading = false;

    const tw::HttpResponse& response = request.Response();
    if (response.IsNetworkError()) {
        tw::Log::Warn("{}: Error: {}", name, response.Error);
    } else if (response.Succeeded()) {
        OnDocument(response.Body, date);
    } else {
        // An error page is not a configuration.
        tw::Log::Warn("{}: Unknow Error: {}", name, response.Status);
    }
}

void GameConfigUpdate::OnDocument(const std::string& body, const std::string& date) {
    if (body.empty()) {
        return;
    }
    try {
        // Parsing and checking both throw, which skips the storing, applying and date steps below.
        const GameConfig config = nlohmann::ordered_json::parse(body).get<GameConfig>();
        GameHelper::WriteUserDataServiceRequest(ConfigFileName, config);
        // Without IsUpdateNow the new document is only on disk: the running game and lastConfig
        // keep the earlier values until ReadLocalConfig picks it up at the next start.
        if (config.IsUpdateNow) {
            DoUpdateConfig(config);
            lastConfig = config;
        }
        tw::Log::Debug("remote configuration: {}", tw::JsonSettings::ToText(config).value_or("{}"));
        // Comes last, so an exception in any earlier step leaves the old date and the next start
        // tries again.
        if (!date.empty() && !tw::Settings::SetString(LastUpdateConfigDateKey, date)) {
            tw::Log::Warn("remote configuration: the date of this download could not be stored");
        }
    } catch (const std::exception& error) {
        tw::Log::Warn("remote configuration rejected, nothing kept or applied: {}", error.what());
    }
}

void GameConfigUpdate::ResetProcessState() {
    IsStarted = false;
    lastConfig.reset();
    ServerAddress.reset();
}

}  // namespace game
