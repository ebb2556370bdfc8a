#pragma once
// The ad network as the game's ad bridge sees it: the SDK that loads rewarded videos,
// full-screen videos and native ads for an ad slot and reports back through listeners,
// the native ad manager that shows native ads, the banner mediation service, and the
// device's network reachability. On the desktop one simulated network plays all these
// parts (SimulatedAdNetwork.h).
//
// Every listener call arrives on the main thread inside the frame loop, never from
// inside the call that asked for it (a show request returns before "shown" is heard).

#include <memory>
#include <string>
#include <vector>

namespace game {

enum class AdOrientation { Vertical, Horizontal };
enum class NativeAdType { None, Banner, InteractionAd };

// One ad request with every setting the network receives.
struct AdSlot {
    std::string CodeId;  // the ad placement code id (a build setting)
    bool SupportDeepLink = false;
    int ImageAcceptedWidth = 0;
    int ImageAcceptedHeight = 0;
    std::string RewardName;  // rewarded video only
    int RewardAmount = 0;
    std::string UserId;  // rewarded video only (a build setting)
    std::string MediaExtra;
    AdOrientation Orientation = AdOrientation::Vertical;
    NativeAdType NativeType = NativeAdType::None;
    int AdCount = 0;  // native ads only

    bool operator==(const AdSlot&) const = default;
};

// An ad network failure, as the network reports it.
struct AdError {
    int Code = 0;
    std::string Message;
};

// Listeners of the SDK. Loads report to the listener given with the request; playback
// reports to the interaction listener set on the loaded ad.
class IAppDownloadListener {
public:
    virtual ~IAppDownloadListener() = default;
    virtual void OnIdle() = 0;
    virtual void OnDownloadActive(long totalBytes, long currentBytes) = 0;
    virtual void OnDownloadPaused(long totalBytes, long currentBytes) = 0;
    virtual void OnDownloadFailed(long totalBytes, long currentBytes) = 0;
    virtual void OnDownloadFinished(long totalBytes) = 0;
    virtual void OnInstalled() = 0;
};

class IRewardAdInteractionListener {
public:
    virtual ~IRewardAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) = 0;
};

class IFullScreenAdInteractionListener {
public:
    virtual ~IFullScreenAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnSkippedVideo() = 0;
};

// A loaded rewarded video.
class RewardVideoAd {
public:
    virtual ~RewardVideoAd() = default;
    virtual void SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener) = 0;
    virtual void SetDownloadListener(std::shared_ptr<IAppDownloadListener> listener) = 0;
    virtual void ShowRewardVideoAd() = 0;
    // True once the network has thrown the ad away (it can no longer be shown or closed).
    virtual bool IsDestroyed() const = 0;
};

// A loaded full-screen video.
class FullScreenVideoAd {
public:
    virtual ~FullScreenVideoAd() = default;
    virtual void SetFullScreenVideoAdInteractionListener(
        std::shared_ptr<IFullScreenAdInteractionListener> listener) = 0;
    virtual void SetDownloadListener(std::shared_ptr<IAppDownloadListener> listener) = 0;
    virtual void ShowFullScreenVideoAd() = 0;
    virtual bool IsDestroyed() const = 0;
};

// A loaded native ad; the native ad manager shows it.
class NativeAd {
public:
    virtual ~NativeAd() = default;
    virtual const AdSlot& Slot() const = 0;
};

class IRewardVideoAdListener {
public:
    virtual ~IRewardVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
    virtual void OnRewardVideoCached() = 0;
};

class IFullScreenVideoAdListener {
public:
    virtual ~IFullScreenVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) = 0;
    virtual void OnFullScreenVideoCached() = 0;
};

class INativeAdListener {
public:
    virtual ~INativeAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnNativeAdLoad(const std::vector<std::shared_ptr<NativeAd>>& ads) = 0;
};

// Shows native ads (the app's own native ad manager on phones).
class NativeAdManager {
public:
    virtual ~NativeAdManager() = default;
    virtual void ShowNativeBannerAd(const std::shared_ptr<NativeAd>& ad) = 0;
    virtual void ShowNativeIntersititialAd(const std::shared_ptr<NativeAd>& ad) = 0;
};

enum class AdBannerSize { Standard };
enum class AdBannerPosition { Top, Bottom };

class IBannerListener {
public:
    virtual ~IBannerListener() = default;
    virtual void OnBannerLoaded() = 0;
    virtual void OnBannerLoadFailed(const AdError& error) = 0;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // The network in use (the one registered last), or null.
    static AdNetwork* Current();
    static void Register(AdNetwork* network);
    static void Unregister(AdNetwork* network);  // only if it is the current one

    // The SDK's ad loader.
    virtual void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener) = 0;
    virtual void LoadFullScreenVideoAd(const AdSlot& slot,
                                       std::shared_ptr<IFullScreenVideoAdListener> listener) = 0;
    virtual void LoadNativeAd(const AdSlot& slot, std::shared_ptr<INativeAdListener> listener) = 0;
    virtual NativeAdManager& GetNativeAdManager() = 0;

    // The banner mediation service.
    virtual void LoadBanner(AdBannerSize size, AdBannerPosition position,
                            std::shared_ptr<IBannerListener> listener) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    // Whether the device reports any network reachability (carrier data or local network).
    virtual bool IsNetworkReachable() const = 0;
};

}  // namespace game
