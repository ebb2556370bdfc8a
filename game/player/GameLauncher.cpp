#include "game/player/GameLauncher.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Settings.h"
#include "game/data/DataProblem.h"
#include "game/data/MathUtils.h"
#include "game/data/NumberText.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/GuideManager.h"
#include "game/data/MessageBoxParameter.h"
#include "game/player/GameDataManager.h"
#include "game/player/SaveStatus.h"
#include "game/player/UserData.h"
#include "game/services/AdMediation.h"
#include "game/services/AdMediationEvents.h"

namespace game {
namespace {

constexpr int targetFrameRate = 60;
constexpr float offlineTimeRefreshSeconds = 1.0f;
// Longest stretch of play, in unscaled seconds, that a crash may cost.
constexpr double autosaveSeconds = 30.0;

// "level", "fightLevel", "vipLevel" as the reports send them.
std::vector<std::string> PlayerLevels() {
    return {"level",      std::to_string(UserData::UnlockedPlaneLevel),
            "fightLevel", std::to_string(UserData::CurrentFightLevel),
            "vipLevel",   std::to_string(UserData::VIPLevel)};
}

}  // namespace

void GameLauncher::Awake() {
    instance = this;
    tw::Screen::SetNeverSleep(true);
    tw::Screen::SetMultiTouchEnabled(false);
    GetGameObject().DontDestroyOnLoad();
    try {
        GameDataManager::InitDatas();
    } catch (const DataLoadError& error) {
        launchError = error.what();
        // The one message for the player goes out where the game ends (app/main.cpp).
        tw::Log::Debug("cannot start: {}", error.what());
        tw::Application::Current().RequestQuit();
        return;
    }
    launched = true;
    FitScreen();
    StartAnalyticsA();
    ReportDailyLogin();
}

void GameLauncher::FitScreen() {
    const int width = tw::Screen::Width();
    const int height = tw::Screen::Height();
    if (width <= 0 || height <= 0) {
        return;
    }
    // A screen wider than the 10.8 x 19.2 design keeps the design's height in view.
    const float screenAspect = float(width) / float(height);
    if (StaticDatas::DevWidth / StaticDatas::DevHeight < screenAspect) {
        StaticDatas::ScaleType = Camera2DScalerType::FixHeight;
    }
}

void GameLauncher::StartAnalyticsA() {
    Analytics::StartServiceA();  // with the build's application key, on channel "qlvo"
    Analytics::SetServiceALogEnabled(tw::Screen::IsDevelopmentBuild());
    Analytics::SetUserLevel(UserData::UnlockedPlaneLevel);
}

void GameLauncher::ReportDailyLogin() {
    const DateTime today = tw::Clock::Today();
    if (UserData::LastLoginDate == today) {
        return;
    }
    GameHelper::LogEvent(
        UserData::IsNewUser ? Texts::StatisticsEventLoginNewUser : Texts::StatisticsEventLoginOldUser,
        PlayerLevels());
    UserData::LastLoginDate = today;  // stored with the next save
}

void GameLauncher::Start() {
    if (!launched) {
        return;
    }
    tw::Screen::SetTargetFrameRate(targetFrameRate);
    Analytics::StartServiceB();  // with the build's application id, on channel "qlvo"
    analyticsBStarted = true;
    account = Analytics::CreateAccount(UserData::UnlockedPlaneLevel);
    SubscribeInterstitialEvents();
    if (GameDataManager::IsInsterstitial) {
        AdMediation::LoadInterstitial();
    }
    AdMediation::LoadRewardedVideo();
}

void GameLauncher::SubscribeInterstitialEvents() {
    interstitialReady = AdMediationEvents::OnInterstitialReady([this] { OnInterstitialAdReadyEvent(); });
    interstitialLoadFailed = AdMediationEvents::OnInterstitialLoadFailed(
        [this](const AdError& error) { OnInterstitialAdLoadFailedEvent(error); });
    interstitialOpened = AdMediationEvents::OnInterstitialOpened([this] { OnInterstitialAdOpenedEvent(); });
    interstitialClicked =
        AdMediationEvents::OnInterstitialClicked([this] { OnInterstitialAdClickedEvent(); });
    interstitialClosed = AdMediationEvents::OnInterstitialClosed([this] { OnInterstitialAdClosedEvent(); });
}

void GameLauncher::Update() {
    if (!launched) {
        return;
    }
    const float now = float(tw::Time::GameTime());
    if (now - lastSaveOfflineTimeTime > offlineTimeRefreshSeconds) {
        UserData::OfflineTime = MathUtils::GetCurrentTimeSecond();  // stored with the next save
        lastSaveOfflineTimeTime = now;
    }
    AutosaveWhenDue();
    TellPlayerIfSavesFail();
}

void GameLauncher::AutosaveWhenDue() {
    // Every save raises the generation, so a save made anywhere (a drop, a fight button,
    // a video) restarts the wait. While the game runs there is always something to store:
    // the offline timestamp moves every second, and with it the next offline earnings.
    const double now = tw::Time::UnscaledTime();
    if (UserData::SaveGeneration != seenSaveGeneration) {
        seenSaveGeneration = UserData::SaveGeneration;
        lastSaveSeenAt = now;
        return;
    }
    if (now - lastSaveSeenAt >= autosaveSeconds) {
        lastSaveSeenAt = now;  // a save that fails is tried again after the same wait
        GameDataManager::SaveUserDatas();
    }
}

void GameLauncher::TellPlayerIfSavesFail() {
    // Once a box can be shown and nothing else holds the screen (the tutorial, a video).
    if (!SaveStatus::IsFailing() || tw::EventBus::ListenerCount(Texts::EventShowMessageBoxPanel) == 0 ||
        GuideManager::Instance().IsGuiding || UserData::IsPlayAd || !SaveStatus::TakeNotice()) {
        return;
    }
    MessageBoxParameter message;
    message.Type = MessageBoxType::Message;
    message.Title = std::string(Texts::String_MESSAGE);
    message.Desc = std::string(Texts::String_SaveUnavailable);
    Events::Send(Texts::EventShowMessageBoxPanel, std::move(message));
}

void GameLauncher::SaveUserState() {
    if (!launched) {
        return;
    }
    // The game may be killed while it is in the background: sync the save to disk too.
    if (UserData::SaveUsreData()) {
        tw::Settings::Save();
    }
}

void GameLauncher::OnApplicationPause(bool /*paused*/) {
    SaveUserState();
}

void GameLauncher::OnApplicationFocus(bool focused) {
    if (focused || !launched) {
        return;
    }
    SaveUserState();
    std::vector<std::string> report{"fighting", GameDataManager::IsFighting ? "True" : "False"};
    for (std::string& entry : PlayerLevels()) {
        report.push_back(std::move(entry));
    }
    GameHelper::LogEvent(
        UserData::IsNewUser ? Texts::StatisticsEventQuitGameNewUer : Texts::StatisticsEventQuitGameOldUer,
        report);
}

void GameLauncher::OnApplicationQuit() {
    if (!launched) {
        return;
    }
    GuideManager::Instance().OnGuideEvent(GuideEvent::QuitGame);
    UserData::OfflineTime = MathUtils::GetCurrentTimeSecond();
    SaveUserState();
    tw::Log::Info("Application ending after {} seconds", NumberText::General(float(tw::Time::GameTime())));
}

void GameLauncher::OnDestroy() {
    if (analyticsBStarted) {
        Analytics::StopServiceB();
    }
    tw::Log::Debug("onDestroy");
}

void GameLauncher::RunOnce(std::function<void()>& listener) {
    if (!listener) {
        return;
    }
    // Cleared before it runs, so it can never run twice, and a listener it sets for the
    // next interstitial is kept.
    const std::function<void()> run = std::move(listener);
    listener = nullptr;
    run();
}

void GameLauncher::OnInterstitialAdReadyEvent() {}

void GameLauncher::OnInterstitialAdLoadFailedEvent(const AdError& error) {
    tw::Log::Debug("onInterstitialAdLoadFailedEvent: {}", error.Message);
    if (GameDataManager::IsInsterstitial) {
        AdMediation::LoadInterstitial();
    }
    // Whoever waited for this interstitial is released by hiding the loading cover; its
    // end callback is dropped.
    OnInterstitialEndListener = nullptr;
    Events::Send(Texts::EventShowLoading, false);
}

void GameLauncher::OnInterstitialAdOpenedEvent() {
    RunOnce(OnInterstitialShowListener);
}

void GameLauncher::OnInterstitialAdClickedEvent() {
    RunOnce(OnInterstitialAdClickedListener);
}

void GameLauncher::OnInterstitialAdClosedEvent() {
    tw::Log::Debug("onInterstitialAdClosedEvent ");
    if (GameDataManager::IsInsterstitial) {
        AdMediation::LoadInterstitial();
    }
    RunOnce(OnInterstitialEndListener);
    Events::Send(Texts::EventShowLoading, false);
}

void GameLauncher::ResetProcessState() {
    instance.Reset();
    launchError.reset();
}

}  // namespace game
