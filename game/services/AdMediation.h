#pragma once
// The ad mediation facade: what the game flow calls to load and show ads. Rewarded
// video and interstitial operations go to the ad bridge (TavrinAD), banner operations to
// the network's banner mediation service; what happens next arrives later as events of
// AdMediationEvents, on the main thread, never from inside these calls.
//
//   if (AdMediation::IsRewardedVideoAvailable()) {     // also starts a load when none is held
//       AdMediationEvents::SubscribeRewardedVideoClosed(...);
//       AdMediation::ShowRewardedVideo();
//   }
//
// Without a bridge (or a network) every operation writes an error line and does
// nothing; the queries answer false.

#include "game/services/AdNetwork.h"

namespace game {

class AdMediation {
public:
    static void LoadRewardedVideo();
    static void ShowRewardedVideo();
    static bool IsRewardedVideoAvailable();

    static void LoadInterstitial();
    static void ShowInterstitial();
    static bool IsInterstitialReady();

    // The application went to the background (true) or came back (false). Coming back
    // releases a video that the network threw away meanwhile (it counts as closed).
    static void OnApplicationPause(bool paused);

    static void LoadBanner(AdBannerSize size, AdBannerPosition position);
    static void DisplayBanner();
    static void HideBanner();

    // Whether the device reports any network reachability.
    static bool IsNetworkReachable();
};

}  // namespace game
