/*
 * Plays an ad SDK inside the process: it takes load and show requests and answers them through
 * timers on the component. A load records its slot, waits for the delay, then either reports an
 * error or hands the listener a new ad object that points weakly back here. Showing that ad
 * returns to the network, which opens an overlay and turns the overlay's two callbacks into
 * listener calls, each on a later timer. Rewarded and full-screen videos share the one overlay
 * reference, so a second video fails while the first is up. An ad hears about its show only
 * through the interaction listener set on it.
 */
#include "game/services/SimulatedAdNetwork.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/sequence/Timers.h"
#include "game/services/AdVideoOverlay.h"

namespace game {

// A loaded video of the simulated network. It keeps the listeners the bridge gave it
// and hands show requests back to its network, which answers in the frame loop.
class SimulatedRewardVideoAd final : public RewardVideoAd,
                                     public std::enable_shared_from_this<SimulatedRewardVideoAd> {
public:
    // In the initialisers the inner names are the parameters, which hide the members: the weak
    // reference takes the address of the caller's network, and the slot is moved from the by-value
    // copy.
    SimulatedRewardVideoAd(SimulatedAdNetwork& network, AdSlot slot)
        : network(&network), slot(std::move(slot)) {}

    void SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener) override {
        interaction = std::move(listener);
    }
    void SetDownloadListener(std::shared_ptr<IAppDownloadListener> listener) override {
        download = std::move(listener);
    }
    // Needs an ad owned by a shared_ptr, as the load code makes it, because shared_from_this
    // throws otherwise. The shared pointer keeps the ad alive through the queued show. When the
    // network is gone the request is dropped without any callback.
    void ShowRewardVideoAd() override {
        if (SimulatedAdNetwork* owner = network.Get()) {
            owner->ShowRewardVideo(shared_from_this());
        }
    }
    bool IsDestroyed() const override { return destroyed; }

    // Weak because the network itself holds its last ads by shared_ptr, and a caller may keep an
    // ad longer than the network exists.
    tw::WeakRef<SimulatedAdNetwork> network;
    AdSlot slot;
    std::shared_ptr<IRewardAdInteractionListener> interaction;
    std::shared_ptr<IAppDownloadListener> download;
    // Set by DestroyShownAds. It mutes the overlay's reports and makes a later show fail, but
    // leaves the listeners in place.
    bool destroyed = false;
};

// Follows the same ownership rule as the rewarded ad: it must live in a shared_ptr before it is
// shown.
class SimulatedFullScreenVideoAd final : public FullScreenVideoAd,
                                         public std::enable_shared_from_this<SimulatedFullScreenVideoAd> {
public:
    SimulatedFullScreenVideoAd(SimulatedAdNetwork& network, AdSlot slot)
        : network(&network), slot(std::move(slot)) {}

    void SetFullScreenVideoAdInteractionListener(
        std::shared_ptr<IFullScreenAdInteractionListener> listener) override {
        interaction = std::move(listener);
    }
    void SetDownloadListener(std::shared_ptr<IAppDownloadListener> listener) override {
        download = std::move(listener);
    }
    void ShowFullScreenVideoAd() override {
        if (SimulatedAdNetwork* owner = network.Get()) {
            owner->ShowFullScreenVideo(shared_from_this());
        }
    }
    bool IsDestroyed() const override { return destroyed; }

    tw::WeakRef<SimulatedAdNetwork> network;
    AdSlot slot;
    std::shared_ptr<IFullScreenAdInteractionListener> interaction;
    std::shared_ptr<IAppDownloadListener> download;
    bool destroyed = false;
};

namespace {

class SimulatedNativeAd final : public NativeAd {
public:
    explicit SimulatedNativeAd(AdSlot slot) : slot(std::move(slot)) {}
    const AdSlot& Slot() const override { return slot; }

private:
    AdSlot slot;
};

// The match is exact and case-sensitive: "true" and "True" switch the flag on, while "TRUE", "Yes"
// or "1 " count as off, like an unset variable.
bool FlagIsOn(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value) {
        return false;
    }
    const std::string_view text(value);
    return text == "1" || text == "true" || text == "True" || text == "yes" || text == "on";
}

// Overwrites the value only when the whole text parses, so the caller's number is the fallback.
// "2.5" gives 2.5; "2.5s" stops before the "s" and is refused, as is "-1". An empty variable
// counts as unset and brings no warning.
void ReadSeconds(const char* variable, float& seconds) {
    const char* value = std::getenv(variable);
    if (!value || !*value) {
        return;
    }
    const std::string_view text(value);
    float parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Written as a negated comparison so that NaN, which from_chars accepts, is refused along with
    // negative numbers.
    if (error != std::errc() || end != text.data() + text.size() || !(parsed >= 0)) {
        tw::Log::Warn("{} is not a number of seconds; the simulated ad network keeps {}", variable, seconds);
        return;
    }
    seconds = parsed;
}

// What the overlay's countdown and close button report. A thrown-away ad reports nothing.
void RewardEarned(SimulatedRewardVideoAd& ad) {
    // The flag is read when the timer runs, not when the countdown ended, so an ad thrown away in
    // between stays silent. Completion is reported before the reward, whose amount and name come
    // from the slot the ad was requested with.
    if (ad.interaction && !ad.destroyed) {
        ad.interaction->OnVideoComplete();
        ad.interaction->OnRewardVerify(true, ad.slot.RewardAmount, ad.slot.RewardName);
    }
}

void Ended(SimulatedFullScreenVideoAd& ad) {
    if (ad.interaction && !ad.destroyed) {
        ad.interaction->OnVideoComplete();
    }
}

// The close of a rewarded video is reported the same way whether or not the countdown ended; what
// tells them apart is whether RewardEarned ran before.
void Closed(SimulatedRewardVideoAd& ad, bool /*finished*/) {
    if (ad.interaction && !ad.destroyed) {
        ad.interaction->OnAdClose();
    }
}

void Closed(SimulatedFullScreenVideoAd& ad, bool finished) {
    if (ad.interaction && !ad.destroyed) {
        // The skip must go out first, since a listener may treat the close as the end of the
        // video.
        if (!finished) {
            ad.interaction->OnSkippedVideo();
        }
        ad.interaction->OnAdClose();
    }
}

}  // namespace

SimulatedAdNetwork::Settings SimulatedAdNetwork::Settings::WithEnvironment() const {
    // Works on a copy, so the settings it is called on stay as they are. The flags can only switch
    // things off: a fill that is already false is not turned back on by an unset variable.
    Settings changed = *this;
    if (FlagIsOn("TIDEWELL_AD_OFFLINE")) {
        changed.NetworkReachable = false;
    }
    if (FlagIsOn("TIDEWELL_AD_NO_FILL")) {
        changed.RewardedFill = changed.FullScreenFill = changed.NativeFill = changed.BannerFill = false;
    }
    ReadSeconds("TIDEWELL_AD_LOAD_DELAY", changed.LoadDelay);
    ReadSeconds("TIDEWELL_AD_VIDEO_SECONDS", changed.VideoSeconds);
    return changed;
}

SimulatedAdNetwork::SimulatedAdNetwork() = default;
SimulatedAdNetwork::SimulatedAdNetwork(Settings settings) : settings(settings) {}

void SimulatedAdNetwork::Awake() {
    AdNetwork::Register(this);
}

void SimulatedAdNetwork::OnDestroy() {
    // The overlay's callbacks capture this component, so the overlay is dismissed before the
    // component goes.
    CloseOverlay();
    AdNetwork::Unregister(this);
}

// The clock is read when the timer is made, so changing it later does not affect timers already
// waiting. Callers may capture this in the callback for the reason given below.
void SimulatedAdNetwork::Deliver(std::function<void()> callback, float delay) {
    // Timers of this component: they die with it, so a callback never outlives the network.
    RunAfter(delay, settings.Clock, std::move(callback));
}

// An unreachable network wins over a missing fill when both apply. Success is an error with code
// 0, which is what the load callbacks test for.
AdError SimulatedAdNetwork::LoadFailure(bool fill) const {
    if (!settings.NetworkReachable) {
        return {ErrorNetworkUnreachable, "network unreachable"};
    }
    if (!fill) {
        return {ErrorNoFill, "no fill"};
    }
    return {};
}

// --- loads ---

void SimulatedAdNetwork::LoadRewardVideoAd(const AdSlot& slot,
                                           std::shared_ptr<IRewardVideoAdListener> listener) {
    // Recorded at the request, so loads that fail later are in the list too.
    rewardVideoRequests.push_back(slot);
    Deliver(
        [this, slot, listener] {
            // The outcome is decided when the delay is over, while the delay itself was fixed at
            // the request. With a delay of 1 second, turning the fill off after 0.5 seconds makes
            // the waiting load fail.
            if (const AdError failure = LoadFailure(settings.RewardedFill); failure.Code != 0) {
                listener->OnError(failure.Code, failure.Message);
                return;
            }
            // Replaces the ad loaded before; that one lives on only if someone else, such as the
            // bridge or shownRewardAd, still holds it. The listener gets the ad before it hears
            // that the video is cached.
            loadedRewardAd = std::make_shared<SimulatedRewardVideoAd>(*this, slot);
            listener->OnRewardVideoAdLoad(loadedRewardAd);
            listener->OnRewardVideoCached();
        },
        settings.LoadDelay);
}

void SimulatedAdNetwork::LoadFullScreenVideoAd(const AdSlot& slot,
                                               std::shared_ptr<IFullScreenVideoAdListener> listener) {
    fullScreenVideoRequests.push_back(slot);
    Deliver(
        [this, slot, listener] {
            if (const AdError failure = LoadFailure(settings.FullScreenFill); failure.Code != 0) {
                listener->OnError(failure.Code, failure.Message);
                return;
            }
            loadedFullScreenAd = std::make_shared<SimulatedFullScreenVideoAd>(*this, slot);
            listener->OnFullScreenVideoAdLoad(loadedFullScreenAd);
            listener->OnFullScreenVideoCached();
        },
        settings.LoadDelay);
}

void SimulatedAdNetwork::LoadNativeAd(const AdSlot& slot, std::shared_ptr<INativeAdListener> listener) {
    nativeAdRequests.push_back(slot);
    Deliver(
        [this, slot, listener] {
            if (const AdError failure = LoadFailure(settings.NativeFill); failure.Code != 0) {
                listener->OnError(failure.Code, failure.Message);
                return;
            }
            std::vector<std::shared_ptr<NativeAd>> ads;
            // At least one ad is delivered: an AdCount of 0 or below gives one, and 3 gives three,
            // each with its own copy of the slot.
            for (int i = 0; i < std::max(1, slot.AdCount); ++i) {
                ads.push_back(std::make_shared<SimulatedNativeAd>(slot));
            }
            listener->OnNativeAdLoad(ads);
        },
        settings.LoadDelay);
}

// --- showing ---

void SimulatedAdNetwork::ShowRewardVideo(const std::shared_ptr<SimulatedRewardVideoAd>& ad) {
    // Counts attempts, so a show that fails is included. The ad also becomes the target of the
    // test hooks at once, before the outcome is known.
    ++rewardVideoShows;
    shownRewardAd = ad;
    // A scripted show stops here and leaves the reports to the test. A destroyed ad goes on even
    // then, so that its failure is still reported.
    if (settings.Player == Player::Scripted && !ad->destroyed) {
        return;
    }
    // The destroyed flag is tested again inside the timer because the ad may be thrown away while
    // the show waits, and it is tested first so that no overlay opens for such an ad. If two shows
    // wait together, the first opens the overlay and the second gets the error. The overlay's
    // callbacks go through Deliver once more, so listeners run outside the overlay's own code.
    Deliver([this, ad] {
        // A thrown-away ad, or another video still on screen: the show fails.
        if (ad->destroyed || !OpenOverlay(
                                 true, [this, ad] { Deliver([ad] { RewardEarned(*ad); }); },
                                 [this, ad](bool) { Deliver([ad] { Closed(*ad, true); }); })) {
            // Unlike the overlay's reports, the error also reaches the listener of a destroyed ad;
            // otherwise the caller would wait for an answer that does not come.
            if (ad->interaction) {
                ad->interaction->OnVideoError();
            }
            return;
        }
        // Called directly once the overlay is open, whereas completion and close need a further
        // timer, so the show is reported ahead of them.
        if (ad->interaction) {
            ad->interaction->OnAdShow();
        }
    });
}

void SimulatedAdNetwork::ShowFullScreenVideo(const std::shared_ptr<SimulatedFullScreenVideoAd>& ad) {
    ++fullScreenVideoShows;
    shownFullScreenAd = ad;
    if (settings.Player == Player::Scripted && !ad->destroyed) {
        return;
    }
    // Same path as the rewarded show, except that the finished flag is carried to Closed, which
    // needs it to report a skip.
    Deliver([this, ad] {
        if (ad->destroyed ||
            !OpenOverlay(
                false, [this, ad] { Deliver([ad] { Ended(*ad); }); },
                [this, ad](bool finished) { Deliver([ad, finished] { Closed(*ad, finished); }); })) {
            if (ad->interaction) {
                ad->interaction->OnVideoError();
            }
            return;
        }
        if (ad->interaction) {
            ad->interaction->OnAdShow();
        }
    });
}

// Returns false and drops both callbacks when a video is already on screen. The countdown length
// and clock are copied at opening, so later changes to the settings do not touch a running video.
bool SimulatedAdNetwork::OpenOverlay(bool rewarded, std::function<void()> onFinished,
                                     std::function<void(bool)> onClosed) {
    if (overlay) {
        return false;
    }
    AdVideoOverlay::Options options;
    options.Rewarded = rewarded;
    options.Seconds = settings.VideoSeconds;
    options.Clock = settings.Clock;
    options.OnFinished = std::move(onFinished);
    options.OnClosed = std::move(onClosed);
    overlay = AdVideoOverlay::Open(std::move(options));
    return true;
}

void SimulatedAdNetwork::CloseOverlay() {
    if (AdVideoOverlay* open = overlay.Get()) {
        open->Dismiss();
    }
    // Clears the reference at once, so the next OpenOverlay does not depend on when the dismissed
    // overlay actually goes.
    overlay.Reset();
}

// Both ads are marked before the overlay is closed, so that a close report raised by the
// dismissal, or one already waiting in a timer, finds the flag set and is swallowed. An ad that
// was loaded but not shown stays usable.
void SimulatedAdNetwork::DestroyShownAds() {
    if (shownRewardAd) {
        shownRewardAd->destroyed = true;
    }
    if (shownFullScreenAd) {
        shownFullScreenAd->destroyed = true;
    }
    CloseOverlay();
}

// --- test hooks ---

void SimulatedAdNetwork::ReportReward(void (IRewardAdInteractionListener::*callback)()) {
    // The ad is chosen when the hook is called, so a show made before the timer runs does not
    // redirect the report.
    std::shared_ptr<SimulatedRewardVideoAd> ad = shownRewardAd ? shownRewardAd : loadedRewardAd;
    if (!ad) {
        return;
    }
    Deliver([ad, callback] {
        // The destroyed flag is not consulted here, so a test can still send a callback to an ad
        // that was thrown away.
        if (ad->interaction) {
            ((*ad->interaction).*callback)();
        }
    });
}

void SimulatedAdNetwork::ReportFullScreen(void (IFullScreenAdInteractionListener::*callback)()) {
    std::shared_ptr<SimulatedFullScreenVideoAd> ad =
        shownFullScreenAd ? shownFullScreenAd : loadedFullScreenAd;
    if (!ad) {
        return;
    }
    Deliver([ad, callback] {
        if (ad->interaction) {
            ((*ad->interaction).*callback)();
        }
    });
}

void SimulatedAdNetwork::ReportRewardShow() {
    ReportReward(&IRewardAdInteractionListener::OnAdShow);
}
void SimulatedAdNetwork::ReportRewardBarClick() {
    ReportReward(&IRewardAdInteractionListener::OnAdVideoBarClick);
}
void SimulatedAdNetwork::ReportRewardVideoComplete() {
    ReportReward(&IRewardAdInteractionListener::OnVideoComplete);
}
void SimulatedAdNetwork::ReportRewardClose() {
    ReportReward(&IRewardAdInteractionListener::OnAdClose);
}
void SimulatedAdNetwork::ReportRewardVideoError() {
    ReportReward(&IRewardAdInteractionListener::OnVideoError);
}
// Has its own body because this callback takes arguments and does not fit the pointer type
// ReportReward accepts. The reward sent is the one in the ad's slot, verified or not.
void SimulatedAdNetwork::ReportRewardVerify(bool verified) {
    std::shared_ptr<SimulatedRewardVideoAd> ad = shownRewardAd ? shownRewardAd : loadedRewardAd;
    if (!ad) {
        return;
    }
    Deliver([ad, verified] {
        if (ad->interaction) {
            ad->interaction->OnRewardVerify(verified, ad->slot.RewardAmount, ad->slot.RewardName);
        }
    });
}

void SimulatedAdNetwork::ReportFullScreenShow() {
    ReportFullScreen(&IFullScreenAdInteractionListener::OnAdShow);
}
void SimulatedAdNetwork::ReportFullScreenBarClick() {
    ReportFullScreen(&IFullScreenAdInteractionListener::OnAdVideoBarClick);
}
void SimulatedAdNetwork::ReportFullScreenVideoComplete() {
    ReportFullScreen(&IFullScreenAdInteractionListener::OnVideoComplete);
}
void SimulatedAdNetwork::ReportFullScreenClose() {
    ReportFullScreen(&IFullScreenAdInteractionListener::OnAdClose);
}
void SimulatedAdNetwork::ReportFullScreenVideoError() {
    ReportFullScreen(&IFullScreenAdInteractionListener::OnVideoError);
}
void SimulatedAdNetwork::ReportFullScreenSkipped() {
    ReportFullScreen(&IFullScreenAdInteractionListener::OnSkippedVideo);
}

// --- native ads and banners ---

void SimulatedAdNetwork::ShowNativeBannerAd(const std::shared_ptr<NativeAd>& /*ad*/) {
    // Only the kind of show is recorded; the ad passed in is not examined.
    nativeAdShows.emplace_back("banner");
    tw::Log::Info("simulated ad network: native banner ad shown");
}

void SimulatedAdNetwork::ShowNativeIntersititialAd(const std::shared_ptr<NativeAd>& /*ad*/) {
    nativeAdShows.emplace_back("interstitial");
    tw::Log::Info("simulated ad network: native interstitial ad shown");
}

void SimulatedAdNetwork::LoadBanner(AdBannerSize /*size*/, AdBannerPosition /*position*/,
                                    std::shared_ptr<IBannerListener> listener) {
    Deliver(
        [this, listener] {
            if (const AdError failure = LoadFailure(settings.BannerFill); failure.Code != 0) {
                listener->OnBannerLoadFailed(failure);
                return;
            }
            // Set before the listener runs, so a listener that displays the banner straight from
            // this callback succeeds. Nothing resets it, so a later failed load leaves the earlier
            // banner displayable.
            bannerLoaded = true;
            listener->OnBannerLoaded();
        },
        settings.LoadDelay);
}

void SimulatedAdNetwork::DisplayBanner() {
    // A display request that comes too early is not remembered; the caller has to ask again after
    // the load.
    if (!bannerLoaded) {
        tw::Log::Info("simulated ad network: no banner loaded to display");
        return;
    }
    bannerShown = true;
}

void SimulatedAdNetwork::HideBanner() {
    // The banner stays loaded, so DisplayBanner can bring it back without another load.
    bannerShown = false;
}

}  // namespace game
