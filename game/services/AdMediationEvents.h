#pragma once
// The event hub of the ad mediation facade: the ad bridge raises what the ad network
// reported, and the hub hands it to the game on the main thread.
//
// Rewarded video keeps one listener per event: subscribing replaces the listener before
// it, so only the latest request of the rewarded-video flow can be rewarded. The hub
// pairs the reward with the close: a reward reported while the video is still open is
// held and handed over right after the close; a reward reported after the close is
// handed over at once. So the closed listener always runs before the rewarded listener
// of the same video, and each runs once.
//
// Interstitial and banner events keep every subscriber for as long as the returned
// Subscription lives (a component keeps it as a member).

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/events/EventBus.h"
#include "game/services/AdNetwork.h"

namespace game {

// What a reward was given for. The bridge never supplies one: the rewarded listener
// always receives none.
struct AdPlacement {
    std::string PlacementName;
    std::string RewardName;
    int RewardAmount = 0;
};

class AdMediationEvents final : public tw::Component {
public:
    using Listener = std::function<void()>;
    using RewardedListener = std::function<void(const std::optional<AdPlacement>&)>;
    using ErrorListener = std::function<void(const AdError&)>;

    // The hub, or null before it is created (and after it is gone).
    static AdMediationEvents* Instance() { return instance; }

    // Rewarded video. An empty function clears the event's listener. Subscribing to
    // rewarded or closed also forgets any reward or close not yet paired.
    static void SubscribeRewardedVideoOpened(Listener listener);
    static void SubscribeRewardedVideoClicked(Listener listener);
    static void SubscribeRewardedVideoEnded(Listener listener);
    static void SubscribeRewardedVideoRewarded(RewardedListener listener);
    static void SubscribeRewardedVideoClosed(Listener listener);
    static void SubscribeRewardedVideoShowFailed(ErrorListener listener);

    // Interstitial and banner.
    static tw::Subscription OnInterstitialReady(Listener listener);
    static tw::Subscription OnInterstitialLoadFailed(ErrorListener listener);
    static tw::Subscription OnInterstitialOpened(Listener listener);
    static tw::Subscription OnInterstitialShowSucceeded(Listener listener);
    static tw::Subscription OnInterstitialClicked(Listener listener);
    static tw::Subscription OnInterstitialClosed(Listener listener);
    static tw::Subscription OnInterstitialShowFailed(ErrorListener listener);
    static tw::Subscription OnBannerLoaded(Listener listener);
    static tw::Subscription OnBannerLoadFailed(ErrorListener listener);

    // Raised by the bridge.
    void RaiseRewardedVideoOpened();
    void RaiseRewardedVideoClicked();
    void RaiseRewardedVideoEnded();
    void RaiseRewardedVideoRewarded();
    void RaiseRewardedVideoClosed();
    void RaiseRewardedVideoShowFailed(const AdError& error);
    void RaiseInterstitialReady();
    void RaiseInterstitialLoadFailed(const AdError& error);
    void RaiseInterstitialOpened();
    void RaiseInterstitialShowSucceeded();
    void RaiseInterstitialClicked();
    void RaiseInterstitialClosed();
    void RaiseInterstitialShowFailed(const AdError& error);
    void RaiseBannerLoaded();
    void RaiseBannerLoadFailed(const AdError& error);

    void Awake() override;
    void OnDestroy() override;

private:
    static AdMediationEvents* Require(const char* what);
    void ResetPairing();

    static inline AdMediationEvents* instance = nullptr;

    Listener rewardedVideoOpened;
    Listener rewardedVideoClicked;
    Listener rewardedVideoEnded;
    RewardedListener rewardedVideoRewarded;
    Listener rewardedVideoClosed;
    ErrorListener rewardedVideoShowFailed;

    // The pairing of reward and close for the current video.
    bool rewardedPending = false;
    bool closedSeen = false;
    std::optional<AdPlacement> savedPlacement;
};

}  // namespace game
