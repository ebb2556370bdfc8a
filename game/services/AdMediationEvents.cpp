/*
 * Keeps the game's listeners for ad events and passes on what the bridge raises. Rewarded-video
 * listeners live in the hub component, one slot per event, and the static subscribe calls reach
 * them through the shared instance pointer. Interstitial and banner events use the static event
 * bus instead, so subscribing to them needs no hub. The delicate part is the state shared by the
 * closed and rewarded raises: whichever arrives first leaves a flag, and the second one completes
 * the pair and clears it.
 */
#include "game/services/AdMediationEvents.h"

#include "engine/core/Log.h"

namespace game {
namespace {

// The interstitial and banner events travel on the event bus under names of their own,
// so that every subscriber gets the bus's guarantees (safe removal while delivering,
// removal when the subscription ends).
namespace Channel {
// Each name joins one On... function to one Raise... function below. The argument types must agree
// as well: the three failure channels carry an AdError, the others carry nothing.
constexpr std::string_view InterstitialReady = "AdMediation.InterstitialReady";
constexpr std::string_view InterstitialLoadFailed = "AdMediation.InterstitialLoadFailed";
constexpr std::string_view InterstitialOpened = "AdMediation.InterstitialOpened";
constexpr std::string_view InterstitialShowSucceeded = "AdMediation.InterstitialShowSucceeded";
constexpr std::string_view InterstitialClicked = "AdMediation.InterstitialClicked";
constexpr std::string_view InterstitialClosed = "AdMediation.InterstitialClosed";
constexpr std::string_view InterstitialShowFailed = "AdMediation.InterstitialShowFailed";
constexpr std::string_view BannerLoaded = "AdMediation.BannerLoaded";
constexpr std::string_view BannerLoadFailed = "AdMediation.BannerLoadFailed";
}  // namespace Channel

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Runs a copy: the listener may subscribe a new one, which replaces the stored function
// while it is running.
template <class Function, class... Args>
void RunCopy(const Function& listener, const Args&... args) {
    // Calling an empty std::function throws, so an event without a listener is dropped here.
    if (listener) {
        Function copy = listener;
        copy(args...);
    }
}

}  // namespace

// Returns null after logging when no hub is awake; callers then drop the listener, which is not
// kept for a hub created later.
AdMediationEvents* AdMediationEvents::Require(const char* what) {
    if (!instance) {
        tw::Log::Error("AdMediationEvents: no event hub for {}", what);
    }
    return instance;
}

// The latest hub to wake wins. Listeners stored in the earlier one are not carried over, so they
// no longer match what new subscriptions see.
void AdMediationEvents::Awake() {
    if (instance && instance != this) {
        tw::Log::Warn("AdMediationEvents: a second event hub replaces the first");
    }
    instance = this;
}

void AdMediationEvents::OnDestroy() {
    // A hub that was already replaced must not clear the pointer to its successor.
    if (instance == this) {
        instance = nullptr;
    }
}

// Returns the pair to its starting state: no close seen, no reward held. Both raises call it
// before running the rewarded listener, and so do the subscriptions for rewarded and closed.
void AdMediationEvents::ResetPairing() {
    rewardedPending = false;
    closedSeen = false;
    savedPlacement.reset();
}

void AdMediationEvents::SubscribeRewardedVideoOpened(Listener listener) {
    if (AdMediationEvents* hub = Require("rewarded video opened")) {
        hub->rewardedVideoOpened = std::move(listener);
    }
}

void AdMediationEvents::SubscribeRewardedVideoClicked(Listener listener) {
    if (AdMediationEvents* hub = Require("rewarded video clicked")) {
        hub->rewardedVideoClicked = std::move(listener);
    }
}

void AdMediationEvents::SubscribeRewardedVideoEnded(Listener listener) {
    if (AdMediationEvents* hub = Require("rewarded video ended")) {
        hub->rewardedVideoEnded = std::move(listener);
    }
}

void AdMediationEvents::SubscribeRewardedVideoRewarded(RewardedListener listener) {
    if (AdMediationEvents* hub = Require("rewarded video rewarded")) {
        hub->rewardedVideoRewarded = std::move(listener);
        // Leftovers of an earlier video would otherwise pair with the new listener: with
        // closedSeen still true, the next reward would be handed over before its own close.
        hub->ResetPairing();
    }
}

void AdMediationEvents::SubscribeRewardedVideoClosed(Listener listener) {
    if (AdMediationEvents* hub = Require("rewarded video closed")) {
        hub->rewardedVideoClosed = std::move(listener);
        // Without this a closedSeen left by a video that ended unrewarded would keep the new
        // listener from hearing its close.
        hub->ResetPairing();
    }
}

void AdMediationEvents::SubscribeRewardedVideoShowFailed(ErrorListener listener) {
    if (AdMediationEvents* hub = Require("rewarded video show failed")) {
        hub->rewardedVideoShowFailed = std::move(listener);
    }
}

// The caller must hold the returned Subscription, since the listener is removed when it ends. The
// same goes for the other bus subscriptions below.
tw::Subscription AdMediationEvents::OnInterstitialReady(Listener listener) {
    return tw::EventBus::AddListener<>(Channel::InterstitialReady, std::move(listener));
}
tw::Subscription AdMediationEvents::OnInterstitialLoadFailed(ErrorListener listener) {
    return tw::EventBus::AddListener<AdError>(Channel::InterstitialLoadFailed, std::move(listener));
}
tw::Subscription AdMediationEvents::OnInterstitialOpened(Listener listener) {
    return tw::EventBus::AddListener<>(Channel::InterstitialOpened, std::move(listener));
}
tw::Subscription AdMediationEvents::OnInterstitialShowSucceeded(Listener listener) {
    return tw::EventBus::AddListener<>(Channel::InterstitialShowSucceeded, std::move(listener));
}
tw::Subscription AdMediationEvents::OnInterstitialClicked(Listener listener) {
    return tw::EventBus::AddListener<>(Channel::InterstitialClicked, std::move(listener));
}
tw::Subscription AdMediationEvents::OnInterstitialClosed(Listener listener) {
    return tw::EventBus::AddListener<>(Channel::InterstitialClosed, std::move(listener));
}
tw::Subscription AdMediationEvents::OnInterstitialShowFailed(ErrorListener listener) {
    return tw::EventBus::AddListener<AdError>(Channel::InterstitialShowFailed, std::move(listener));
}
tw::Subscription AdMediationEvents::OnBannerLoaded(Listener listener) {
    return tw::EventBus::AddListener<>(Channel::BannerLoaded, std::move(listener));
}
tw::Subscription AdMediationEvents::OnBannerLoadFailed(ErrorListener listener) {
    return tw::EventBus::AddListener<AdError>(Channel::BannerLoadFailed, std::move(listener));
}

void AdMediationEvents::RaiseRewardedVideoOpened() {
    RunCopy(rewardedVideoOpened);
}

void AdMediationEvents::RaiseRewardedVideoClicked() {
    RunCopy(rewardedVideoClicked);
}

void AdMediationEvents::RaiseRewardedVideoEnded() {
    RunCopy(rewardedVideoEnded);
}

// Reward first: the reward sets rewardedPending, then this runs the closed listener, resets the
// pair and runs the rewarded listener. Close first: this runs the closed listener and sets
// closedSeen, and a later reward is delivered by RaiseRewardedVideoRewarded.
void AdMediationEvents::RaiseRewardedVideoClosed() {
    tw::Log::Info("onRewardedVideoAdClosedEvent listener: {} closedSeen: {} rewardedPending: {}",
                  BoolText(bool(rewardedVideoClosed)), BoolText(closedSeen), BoolText(rewardedPending));
    // A repeated close without a reset in between stays silent.
    if (!closedSeen) {
        RunCopy(rewardedVideoClosed);
    }
    if (rewardedPending) {
        // The reward came while the video was open: it follows the close now.
        const std::optional<AdPlacement> placement = savedPlacement;
        // The placement is copied out first because this clears savedPlacement. Resetting before
        // the call lets the rewarded listener subscribe for another video without its fresh state
        // being wiped afterwards.
        ResetPairing();
        RunCopy(rewardedVideoRewarded, placement);
    } else {
        closedSeen = true;
    }
}

void AdMediationEvents::RaiseRewardedVideoRewarded() {
    tw::Log::Info("onRewardedVideoAdRewardedEvent listener: {} closedSeen: {}",
                  BoolText(bool(rewardedVideoRewarded)), BoolText(closedSeen));
    // With no listener the reward is discarded, not held: the flags stay as they are, and
    // subscribing later does not bring it back.
    if (!rewardedVideoRewarded) {
        return;
    }
    // The close has already been delivered, so nothing is left to wait for.
    if (closedSeen) {
        ResetPairing();
        RunCopy(rewardedVideoRewarded, std::optional<AdPlacement>{});
    } else {
        // Holds the reward for the close. A second reward before that close only sets the same
        // flag again, so one is delivered.
        rewardedPending = true;
        savedPlacement.reset();
    }
}

// Leaves the pairing flags alone; the error goes straight to the listener.
void AdMediationEvents::RaiseRewardedVideoShowFailed(const AdError& error) {
    RunCopy(rewardedVideoShowFailed, error);
}

void AdMediationEvents::RaiseInterstitialReady() {
    tw::EventBus::Trigger(Channel::InterstitialReady);
}
void AdMediationEvents::RaiseInterstitialLoadFailed(const AdError& error) {
    tw::EventBus::Trigger(Channel::InterstitialLoadFailed, error);
}
void AdMediationEvents::RaiseInterstitialOpened() {
    tw::EventBus::Trigger(Channel::InterstitialOpened);
}
void AdMediationEvents::RaiseInterstitialShowSucceeded() {
    tw::EventBus::Trigger(Channel::InterstitialShowSucceeded);
}
void AdMediationEvents::RaiseInterstitialClicked() {
    tw::EventBus::Trigger(Channel::InterstitialClicked);
}
void AdMediationEvents::RaiseInterstitialClosed() {
    tw::EventBus::Trigger(Channel::InterstitialClosed);
}
void AdMediationEvents::RaiseInterstitialShowFailed(const AdError& error) {
    tw::EventBus::Trigger(Channel::InterstitialShowFailed, error);
}
void AdMediationEvents::RaiseBannerLoaded() {
    tw::EventBus::Trigger(Channel::BannerLoaded);
}
void AdMediationEvents::RaiseBannerLoadFailed(const AdError& error) {
    tw::EventBus::Trigger(Channel::BannerLoadFailed, error);
}

}  // namespace game
