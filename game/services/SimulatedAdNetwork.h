#pragma once
// The ad network of the desktop game and of the tests: it plays the SDK, the native ad
// manager and the banner mediation service. Videos load after a delay on a clock that
// the game's time scale does not touch, fill or fail by setting, and report their
// callbacks in the frame loop (never from inside the call that caused them).
//
// Two players:
//  - Overlay (the game): a shown video is a full-screen countdown with a close button
//    (AdVideoOverlay). A rewarded video that is closed after the countdown earns its
//    reward: the network reports complete and reward-verified when the countdown ends,
//    and closed when the button is pressed; closed early it reports only the close. A
//    full-screen video closed early reports skipped, then closed.
//  - Scripted (tests): a shown video reports nothing by itself; the test reports each
//    callback (ReportReward..., ReportFullScreen...) in the order it wants.
//
//   auto* network = GameObject::Create("Ads")->AddComponent<SimulatedAdNetwork>(
//       SimulatedAdNetwork::Settings{.LoadDelay = 0.5f, .Player = SimulatedAdNetwork::Player::Scripted});

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/services/AdNetwork.h"

namespace game {

class AdVideoOverlay;
class SimulatedRewardVideoAd;
class SimulatedFullScreenVideoAd;

class SimulatedAdNetwork final : public tw::Component, public AdNetwork, public NativeAdManager {
public:
    enum class Player { Overlay, Scripted };

    struct Settings {
        float LoadDelay = 1.0f;  // seconds from a load request to its result
        tw::TimeKind Clock = tw::TimeKind::Unscaled;
        bool RewardedFill = true;  // false: rewarded loads fail with "no fill"
        bool FullScreenFill = true;
        bool NativeFill = true;
        bool BannerFill = true;
        bool NetworkReachable = true;  // false: every load fails with a network error
        enum Player Player = Player::Overlay;
        float VideoSeconds = 5.0f;  // the overlay's countdown

        // These settings changed by the environment, for trying things by hand:
        // TIDEWELL_AD_OFFLINE=1 (no network), TIDEWELL_AD_NO_FILL=1 (nothing fills),
        // TIDEWELL_AD_LOAD_DELAY=<seconds>, TIDEWELL_AD_VIDEO_SECONDS=<seconds>.
        Settings WithEnvironment() const;
    };

    static constexpr int ErrorNoFill = 20001;
    static constexpr int ErrorNetworkUnreachable = -2;

    SimulatedAdNetwork();
    explicit SimulatedAdNetwork(Settings settings);

    // Changes apply to what is requested and shown from now on.
    Settings& Setup() { return settings; }

    // AdNetwork
    void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener) override;
    void LoadFullScreenVideoAd(const AdSlot& slot,
                               std::shared_ptr<IFullScreenVideoAdListener> listener) override;
    void LoadNativeAd(const AdSlot& slot, std::shared_ptr<INativeAdListener> listener) override;
    NativeAdManager& GetNativeAdManager() override { return *this; }
    void LoadBanner(AdBannerSize size, AdBannerPosition position,
                    std::shared_ptr<IBannerListener> listener) override;
    void DisplayBanner() override;
    void HideBanner() override;
    bool IsNetworkReachable() const override { return settings.NetworkReachable; }

    // NativeAdManager: records what it was asked to show.
    void ShowNativeBannerAd(const std::shared_ptr<NativeAd>& ad) override;
    void ShowNativeIntersititialAd(const std::shared_ptr<NativeAd>& ad) override;

    // What the network was asked, in order.
    const std::vector<AdSlot>& RewardVideoRequests() const { return rewardVideoRequests; }
    const std::vector<AdSlot>& FullScreenVideoRequests() const { return fullScreenVideoRequests; }
    const std::vector<AdSlot>& NativeAdRequests() const { return nativeAdRequests; }
    int RewardVideoShows() const { return rewardVideoShows; }
    int FullScreenVideoShows() const { return fullScreenVideoShows; }
    const std::vector<std::string>& NativeAdShows() const {
        return nativeAdShows;
    }  // "banner", "interstitial"
    bool IsBannerLoaded() const { return bannerLoaded; }
    bool IsBannerShown() const { return bannerShown; }

    // Test hooks. Each reports one callback of the rewarded (or full-screen) video shown
    // last, or before any show the one loaded last; it arrives in the frame loop, after
    // everything reported earlier. Without such a video nothing happens.
    void ReportRewardShow();
    void ReportRewardBarClick();
    void ReportRewardVideoComplete();
    void ReportRewardClose();
    void ReportRewardVideoError();
    void ReportRewardVerify(bool verified = true);
    void ReportFullScreenShow();
    void ReportFullScreenBarClick();
    void ReportFullScreenVideoComplete();
    void ReportFullScreenClose();
    void ReportFullScreenVideoError();
    void ReportFullScreenSkipped();
    // Throws the shown videos away without reporting a close, as a phone does when it
    // ends the ad's screen while the game is in the background.
    void DestroyShownAds();

    // The overlay of the video on screen (Overlay player), or null.
    AdVideoOverlay* Overlay() const { return overlay.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    friend class SimulatedRewardVideoAd;
    friend class SimulatedFullScreenVideoAd;

    // Runs `callback` in the frame loop: at the next timer pass, or after `delay`.
    void Deliver(std::function<void()> callback, float delay = 0);
    void ReportReward(void (IRewardAdInteractionListener::*callback)());
    void ReportFullScreen(void (IFullScreenAdInteractionListener::*callback)());
    AdError LoadFailure(bool fill) const;
    void ShowRewardVideo(const std::shared_ptr<SimulatedRewardVideoAd>& ad);
    void ShowFullScreenVideo(const std::shared_ptr<SimulatedFullScreenVideoAd>& ad);
    bool OpenOverlay(bool rewarded, std::function<void()> onFinished, std::function<void(bool)> onClosed);
    void CloseOverlay();

    Settings settings;
    std::vector<AdSlot> rewardVideoRequests;
    std::vector<AdSlot> fullScreenVideoRequests;
    std::vector<AdSlot> nativeAdRequests;
    std::vector<std::string> nativeAdShows;
    int rewardVideoShows = 0;
    int fullScreenVideoShows = 0;
    bool bannerLoaded = false;
    bool bannerShown = false;
    // The videos loaded last and shown last; the test hooks report for the shown one.
    std::shared_ptr<SimulatedRewardVideoAd> loadedRewardAd;
    std::shared_ptr<SimulatedRewardVideoAd> shownRewardAd;
    std::shared_ptr<SimulatedFullScreenVideoAd> loadedFullScreenAd;
    std::shared_ptr<SimulatedFullScreenVideoAd> shownFullScreenAd;
    tw::WeakRef<AdVideoOverlay> overlay;
};

}  // namespace game
