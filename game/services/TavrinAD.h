#pragma once
// The ad bridge: loads, keeps and shows the ad network's rewarded video and full-screen
// video, keeps the loading and playing flags, loads the next rewarded video as soon as
// one is closed, and turns the network's callbacks into events of the hub
// (AdMediationEvents). It also loads and shows native banner and interstitial ads
// through the network's native ad manager; nothing in the game uses those yet.
//
// Rewarded video states: idle (no ad, not loading) -> loading -> loaded -> playing ->
// closed: idle and at once loading again. A load error goes back to idle, and the next
// availability query starts a new load. A show error goes back to loaded; the second
// error in a row drops the ad and loads a new one. The full-screen video follows the
// same states, except that a closed one is kept until the launcher asks for a new one.
//
// One bridge exists for the whole run, on the persistent ad services object
// (AdServices.h); the facade AdMediation reaches it through `self`.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/services/AdNetwork.h"

namespace game {

class TavrinAD;

// Load results of a rewarded video.
class RewardVideoAdListener final : public IRewardVideoAdListener {
public:
    explicit RewardVideoAdListener(TavrinAD& adHolder);
    void OnError(int code, const std::string& message) override;
    void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) override;
    void OnRewardVideoCached() override;

private:
    tw::WeakRef<TavrinAD> adHolder;
};

// Playback of a rewarded video.
class RewardAdInteractionListener final : public IRewardAdInteractionListener {
public:
    explicit RewardAdInteractionListener(TavrinAD& adHolder);
    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnVideoError() override;
    void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) override;

private:
    tw::WeakRef<TavrinAD> adHolder;
};

// Load results of a full-screen video.
class FullScreenVideoAdListener final : public IFullScreenVideoAdListener {
public:
    explicit FullScreenVideoAdListener(TavrinAD& adHolder);
    void OnError(int code, const std::string& message) override;
    void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) override;
    void OnFullScreenVideoCached() override;

private:
    tw::WeakRef<TavrinAD> adHolder;
};

// Playback of a full-screen video.
class FullScreenAdInteractionListener final : public IFullScreenAdInteractionListener {
public:
    explicit FullScreenAdInteractionListener(TavrinAD& adHolder);
    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnVideoError() override;
    void OnSkippedVideo() override;

private:
    tw::WeakRef<TavrinAD> adHolder;
};

// Load results of native ads; whichever native request finishes fills both slots.
class NativeAdListener final : public INativeAdListener {
public:
    explicit NativeAdListener(TavrinAD& adHolder);
    void OnError(int code, const std::string& message) override;
    void OnNativeAdLoad(const std::vector<std::shared_ptr<NativeAd>>& ads) override;

private:
    tw::WeakRef<TavrinAD> adHolder;
};

// Download progress of an advertised app: log lines only.
class AppDownloadListener final : public IAppDownloadListener {
public:
    void OnIdle() override {}
    void OnDownloadActive(long totalBytes, long currentBytes) override;
    void OnDownloadPaused(long totalBytes, long currentBytes) override;
    void OnDownloadFailed(long totalBytes, long currentBytes) override;
    void OnDownloadFinished(long totalBytes) override;
    void OnInstalled() override;
};

class TavrinAD final : public tw::Component {
public:
    // The bridge, or null before it is created (and after it is gone).
    static inline TavrinAD* self = nullptr;

    void LoadRewardAd();
    void ShowRewardAd();
    // True while a rewarded video is held (also while it plays). With none held and none
    // loading or playing, starts a load and answers false.
    bool isRewardedVideoAvailable();

    void LoadFullScreenVideoAd();
    void ShowFullScreenVideoAd();
    bool isFullScreenAvailable();

    void LoadNativeNannerAd();
    void LoadNativeIntersititialAd();
    void ShowNativeNannerAd();
    void ShowNativeIntersititialAd();
    NativeAdManager* GetNativeAdManager();

    // The network's ad loader (null, with an error line, when there is no network).
    AdNetwork* AdNative();

    void OnPause() {}
    // A video that the network threw away while the game was in the background counts
    // as closed: whoever waits for its close is released.
    void OnResume();
    void DisposeAds();

    // The state, for the facade and for tests.
    bool IsRewardLoading() const { return isRewardLoading; }
    bool IsRewardPlaying() const { return isRewardPlaying; }
    bool IsFSVideoLoading() const { return isFSVideoLoading; }
    bool IsFSVideoPlaying() const { return isFSVideoPlaying; }
    int RewardAdErrorCount() const { return rewardAdErrorCount; }
    bool HasRewardAd() const { return rewardAd != nullptr; }
    bool HasFullScreenVideoAd() const { return fullScreenVideoAd != nullptr; }
    bool HasNativeBannerAd() const { return mBannerAd != nullptr; }
    bool HasNativeIntersititialAd() const { return mIntersititialAd != nullptr; }

    // The request settings of each kind of ad (placement code id and user id from the
    // build settings).
    static AdSlot RewardVideoSlot();
    static AdSlot FullScreenVideoSlot();
    static AdSlot NativeBannerSlot();
    static AdSlot NativeIntersititialSlot();

    void Awake() override;
    void OnDestroy() override;
    // The ad network's screen took the game to the background; coming back is a resume.
    void OnApplicationPause(bool paused) override;

private:
    friend class RewardVideoAdListener;
    friend class RewardAdInteractionListener;
    friend class FullScreenVideoAdListener;
    friend class FullScreenAdInteractionListener;
    friend class NativeAdListener;

    // Callbacks of the listeners.
    void OnRewardLoadError(const std::string& message);
    void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad);
    void OnRewardVideoCached();
    void OnRewardAdShow();
    void OnRewardAdBarClick();
    void OnRewardAdClose();
    void OnRewardVideoComplete();
    void OnRewardVideoError();
    void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName);
    void OnFullScreenLoadError(int code, const std::string& message);
    void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad);
    void OnFullScreenVideoCached();
    void OnFullScreenAdShow();
    void OnFullScreenAdBarClick();
    void OnFullScreenAdClose();
    void OnFullScreenVideoError();
    void OnNativeAdLoad(const std::vector<std::shared_ptr<NativeAd>>& ads);

    std::shared_ptr<RewardVideoAd> rewardAd;
    std::shared_ptr<FullScreenVideoAd> fullScreenVideoAd;
    std::shared_ptr<NativeAd> mBannerAd;
    std::shared_ptr<NativeAd> mIntersititialAd;
    int rewardAdErrorCount = 0;
    bool isRewardLoading = false;
    bool isRewardPlaying = false;
    // A shown rewarded video whose close has not come yet. The reward clears
    // isRewardPlaying before the close, so this is what coming back looks at.
    bool rewardAwaitingClose = false;
    bool isFSVideoLoading = false;
    bool isFSVideoPlaying = false;
};

}  // namespace game
