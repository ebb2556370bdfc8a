#pragma once
// Where the player state, the economy and the launcher call into parts of the game that
// are built beside them or after them. Each call goes through one replaceable function
// here, with a safe default, so the rest of this code is written against the final names
// and needs no change when the real part arrives: its owner installs the function (or
// replaces the one call site named below) and removes the default.
//
//   quests         QuestsManager::Instance().Init() / .Check(type, param, count)
//   tutorial       GuideManager::Instance().IsGuiding / .OnGuideEvent(event)
//   main scene     UIManager::Instance()->IsUFOEarningUp / ->TopDiamondTransform
//   analytics      GameHelper::LogEvent(name, kvs); service A start, logging, user level;
//                  service B start, account, stop
//   ad bridge      AdMediation::LoadInterstitial() / LoadRewardedVideo();
//                  AdMediationEvents interstitial ready / load failed / opened / clicked / closed
//   resources      Resources::LoadSprite(path)
//
// Until a function is installed, its default does nothing beyond what is written next to
// it (a query answers false, a call writes one debug line per name). Tests install
// recorders. game::ResetProcessState() puts every function back to its default.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/Base.h"
#include "game/data/Enums.h"

namespace game {

// Service B's account object, defined by the analytics service; the launcher only keeps it.
class AnalyticsAccount;

// What the launcher subscribes to the interstitial events of the ad bridge.
struct InterstitialListeners {
    std::function<void()> Ready;
    std::function<void(const std::string& error)> LoadFailed;
    std::function<void()> Opened;
    std::function<void()> Clicked;
    std::function<void()> Closed;
};

struct GameSeams {
    // Quests: bring the quest progress up to date after the player state is loaded, and
    // count progress of a kind.
    static inline std::function<void()> QuestsInit;
    static inline std::function<void(CompleteType type, int param, int count)> QuestsCheck;

    // Tutorial guide: whether a step is being guided now (default false), and its events.
    static inline std::function<bool()> IsGuiding;
    static inline std::function<void(GuideEvent event)> OnGuideEvent;

    // Main-scene controller: the UFO's earnings bonus runs (default false), and where the
    // diamond counter at the top of the screen is (default the origin).
    static inline std::function<bool()> IsUFOEarningUp;
    static inline std::function<Vector3()> TopDiamondPosition;

    // Analytics.
    static inline std::function<void(const std::string& name, std::vector<std::string> kvs)> LogEvent;
    static inline std::function<void(const std::string& appKey, const std::string& channel, bool logging)>
        StartAnalyticsA;
    static inline std::function<void(int level)> SetAnalyticsAUserLevel;
    static inline std::function<void(const std::string& appId, const std::string& channel)> StartAnalyticsB;
    // Creates the anonymous account from the service's device id, at the given level.
    static inline std::function<std::shared_ptr<AnalyticsAccount>(int level)> CreateAnalyticsBAccount;
    static inline std::function<void()> StopAnalyticsB;

    // Ad bridge.
    static inline std::function<void()> LoadInterstitial;
    static inline std::function<void()> LoadRewardedVideo;
    static inline std::function<void(InterstitialListeners listeners)> SubscribeInterstitialEvents;

    // Resources: the sprite at a resource path. The default hands out a placeholder that
    // names the path (the message box shows it as a missing picture).
    static inline std::function<SpriteRef(const std::string& path)> LoadSprite;

    // Back to the defaults.
    static void Reset();
};

// The calls, with the defaults applied. Game code calls these, never the members above.
namespace Seams {
void QuestsInit();
void QuestsCheck(CompleteType type, int param, int count);
bool IsGuiding();
void OnGuideEvent(GuideEvent event);
bool IsUFOEarningUp();
Vector3 TopDiamondPosition();
void LogEvent(const std::string& name, std::vector<std::string> kvs);
void StartAnalyticsA(const std::string& appKey, const std::string& channel, bool logging);
void SetAnalyticsAUserLevel(int level);
void StartAnalyticsB(const std::string& appId, const std::string& channel);
std::shared_ptr<AnalyticsAccount> CreateAnalyticsBAccount(int level);
void StopAnalyticsB();
void LoadInterstitial();
void LoadRewardedVideo();
void SubscribeInterstitialEvents(InterstitialListeners listeners);
SpriteRef LoadSprite(const std::string& path);
}  // namespace Seams

}  // namespace game
