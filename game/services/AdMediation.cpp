/*
 * Passes the game's ad calls on to one of two backends and keeps no state of its own. Rewarded
 * videos, interstitials and the resume notice go to the TavrinAD bridge, while banners and the
 * reachability check go to the current AdNetwork. The backend is looked up anew on each call; if
 * it is missing, the call logs an error and does nothing, or answers false. Banner load results
 * come back through a listener that raises them on the AdMediationEvents hub.
 */
#include "game/services/AdMediation.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/services/AdMediationEvents.h"
#include "game/services/TavrinAD.h"

namespace game {
namespace {

// Logs the missing bridge under the operation's name and returns null, so callers need just a null
// test and no logging of their own.
TavrinAD* Bridge(const char* operation) {
    if (!TavrinAD::self) {
        tw::Log::Error("AdMediation.{}: there is no ad bridge", operation);
    }
    return TavrinAD::self;
}

AdNetwork* Network(const char* operation) {
    AdNetwork* network = AdNetwork::Current();
    if (!network) {
        tw::Log::Error("AdMediation.{}: there is no ad network", operation);
    }
    return network;
}

// Banner results go to the hub's banner events.
class BannerEvents final : public IBannerListener {
public:
    void OnBannerLoaded() override {
        // The hub is looked up when the result arrives, not when the load starts. If there is none
        // by then, the result is dropped without a log line.
        if (AdMediationEvents* hub = AdMediationEvents::Instance()) {
            hub->RaiseBannerLoaded();
        }
    }
    void OnBannerLoadFailed(const AdError& error) override {
        if (AdMediationEvents* hub = AdMediationEvents::Instance()) {
            hub->RaiseBannerLoadFailed(error);
        }
    }
};

}  // namespace

void AdMediation::LoadRewardedVideo() {
    if (TavrinAD* bridge = Bridge("LoadRewardedVideo")) {
        bridge->LoadRewardAd();
    }
}

void AdMediation::ShowRewardedVideo() {
    if (TavrinAD* bridge = Bridge("ShowRewardedVideo")) {
        bridge->ShowRewardAd();
    }
}

bool AdMediation::IsRewardedVideoAvailable() {
    TavrinAD* bridge = Bridge("IsRewardedVideoAvailable");
    // False means either that no video is ready or that there is no bridge; the log tells the two
    // apart.
    return bridge && bridge->isRewardedVideoAvailable();
}

void AdMediation::LoadInterstitial() {
    if (TavrinAD* bridge = Bridge("LoadInterstitial")) {
        bridge->LoadFullScreenVideoAd();
    }
}

void AdMediation::ShowInterstitial() {
    if (TavrinAD* bridge = Bridge("ShowInterstitial")) {
        bridge->ShowFullScreenVideoAd();
    }
}

bool AdMediation::IsInterstitialReady() {
    TavrinAD* bridge = Bridge("IsInterstitialReady");
    return bridge && bridge->isFullScreenAvailable();
}

void AdMediation::OnApplicationPause(bool paused) {
    // Just the return to the foreground is passed on. Leaving before the lookup also means that a
    // pause without a bridge logs no error.
    if (paused) {
        return;
    }
    if (TavrinAD* bridge = Bridge("OnApplicationPause")) {
        bridge->OnResume();
    }
}

void AdMediation::LoadBanner(AdBannerSize size, AdBannerPosition position) {
    if (AdNetwork* network = Network("LoadBanner")) {
        // Each load gets a listener of its own, held by a shared pointer so that it can outlive
        // this call.
        network->LoadBanner(size, position, std::make_shared<BannerEvents>());
    }
}

void AdMediation::DisplayBanner() {
    if (AdNetwork* network = Network("DisplayBanner")) {
        network->DisplayBanner();
    }
}

void AdMediation::HideBanner() {
    if (AdNetwork* network = Network("HideBanner")) {
        network->HideBanner();
    }
}

bool AdMediation::IsNetworkReachable() {
    AdNetwork* network = Network("IsNetworkReachable");
    // A missing network object also gives false, so false alone does not prove that the device is
    // offline.
    return network && network->IsNetworkReachable();
}

}  // namespace game
