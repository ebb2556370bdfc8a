#pragma once
// The entry point of the game's own logic, placed in the first scene and kept across
// every later scene change, so one launcher lives for the whole process.
//
// At creation it loads the static data and the player state, fixes how the screen is
// fitted, starts analytics service A and reports the daily login. Before its first frame
// it asks for 60 frames per second, starts analytics service B, subscribes to the
// interstitial callbacks of the ad bridge and preloads the videos. While it runs it keeps
// the offline timestamp fresh (once a second of game time) and saves the player state on
// pause, resume, focus loss and quit, and after 30 s of play without a save (in either
// scene, at any time scale), so a crash never costs more than that. The same wait retries
// a save that failed; while saves fail (see SaveStatus) it tells the player once, in a
// message box.
//
// Static data that cannot be loaded stops the launch: the launcher keeps the one-line
// message (LaunchError), asks the application to quit, and does nothing else, so the
// save on disk is never touched by a state that was not loaded.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/EventBus.h"
#include "game/Base.h"
#include "game/services/AdNetwork.h"
#include "game/services/Analytics.h"

namespace game {

class GameLauncher : public Component {
public:
    // The launcher; null before it is created (and after its object is gone).
    static GameLauncher* Instance() { return instance.Get(); }
    // Why the launch stopped, or none.
    static const std::optional<std::string>& LaunchError() { return launchError; }

    // Run once, then cleared, when the interstitial now showing closes / opens / is
    // clicked (set by the interstitial flow).
    std::function<void()> OnInterstitialEndListener;
    std::function<void()> OnInterstitialShowListener;
    std::function<void()> OnInterstitialAdClickedListener;
    // Analytics service B's account, created before the first frame.
    AnalyticsAccount account;
    // Read by the banner helpers; nothing in the game sets it.
    bool IsBannerLoaded = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // The interstitial callbacks of the ad bridge.
    void OnInterstitialAdReadyEvent();
    void OnInterstitialAdLoadFailedEvent(const AdError& error);
    void OnInterstitialAdOpenedEvent();
    void OnInterstitialAdClickedEvent();
    void OnInterstitialAdClosedEvent();

    static void ResetProcessState();

private:
    void FitScreen();
    void StartAnalyticsA();
    void ReportDailyLogin();
    void SubscribeInterstitialEvents();
    void SaveUserState();
    void AutosaveWhenDue();
    void TellPlayerIfSavesFail();
    static void RunOnce(std::function<void()>& listener);

    static inline WeakRef<GameLauncher> instance;
    static inline std::optional<std::string> launchError;

    float lastSaveOfflineTimeTime = 0;
    // The autosave's view of the last save: its generation, and the unscaled time when
    // the launcher saw it (or last tried to save).
    int seenSaveGeneration = -1;
    double lastSaveSeenAt = 0;
    bool launched = false;  // the static data and the player state are loaded
    bool analyticsBStarted = false;
    // The interstitial callbacks of the ad bridge, heard while the launcher lives.
    tw::Subscription interstitialReady, interstitialLoadFailed, interstitialOpened, interstitialClicked,
        interstitialClosed;
};

}  // namespace game
