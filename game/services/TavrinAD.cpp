/*
 * Loads ads through the network, holds the finished ones and turns the network's callbacks into
 * hub events. A load hands the network a listener that keeps only a weak reference to the bridge;
 * the listener passes each result to a private method here, which updates the held ad and the
 * flags. Both videos follow one order: a loading or playing flag is set before the network is
 * called, and state is brought up to date before an event is raised, so a handler that calls back
 * in sees the new state. OnResume makes up for a close that never came. Native ads use neither
 * flags nor events.
 */
#include "game/services/TavrinAD.h"

#include "engine/core/Log.h"
#include "game/data/BuildSettings.h"
#include "game/services/AdMediation.h"
#include "game/services/AdMediationEvents.h"

namespace game {
namespace {

// The hub the bridge raises its events on; without one they are dropped (said once).
AdMediationEvents* Hub() {
    // Looked up again for every event and not cached, so a hub that appears or goes away later is
    // noticed.
    AdMediationEvents* hub = AdMediationEvents::Instance();
    if (!hub) {
        tw::Log::WarnOnce("TavrinAD-no-hub",
                          "TavrinAD: there is no AdMediationEvents; ad events are dropped");
    }
    return hub;
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Shared by the four slot builders: rewarded, full-screen and native requests all go out under the
// same placement id and differ only in size and the fields added afterwards.
AdSlot BaseSlot(int width, int height) {
    AdSlot slot;
    slot.CodeId = BuildSettings::Current().AdPlacementId;
    slot.SupportDeepLink = true;
    slot.ImageAcceptedWidth = width;
    slot.ImageAcceptedHeight = height;
    return slot;
}

}  // namespace

// --- listeners: each reports to the bridge it was made for, while that bridge lives ---

RewardVideoAdListener::RewardVideoAdListener(TavrinAD& holder) : adHolder(&holder) {}

void RewardVideoAdListener::OnError(int /*code*/, const std::string& message) {
    // The network shares ownership of this listener and may call it after the bridge is gone; the
    // weak reference then yields null and the callback does nothing. The other listeners that hold
    // a bridge use the same check.
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnRewardLoadError(message);
    }
}
void RewardVideoAdListener::OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) {
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnRewardVideoAdLoad(std::move(ad));
    }
}
void RewardVideoAdListener::OnRewardVideoCached() {
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnRewardVideoCached();
    }
}

RewardAdInteractionListener::RewardAdInteractionListener(TavrinAD& holder) : adHolder(&holder) {}

void RewardAdInteractionListener::OnAdShow() {
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnRewardAdShow();
    }
}
void RewardAdInteractionListener::OnAdVideoBarClick() {
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnRewardAdBarClick();
    }
}
void RewardAdInteractionListener::OnAdClose() {
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnRewardAdClose();
    }
}
void RewardAdInteractionListener::OnVideoComplete() {
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnRewardVideoComplete();
    }
}
void RewardAdInteractionListener::OnVideoError() {
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnRewardVideoError();
    }
}
// The reward and the close are separate callbacks. The bridge treats this one as the end of
// playback but keeps the ad until OnAdClose.
void RewardAdInteractionListener::OnRewardVerify(bool rewardVerify, int rewardAmount,
                                                 const std::string& rewardName) {
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnRewardVerify(rewardVerify, rewardAmount, rewardName);
    }
}

FullScreenVideoAdListener::FullScreenVideoAdListener(TavrinAD& holder) : adHolder(&holder) {}

// Unlike the rewarded listener, this one passes the code on, because the bridge puts it into the
// AdError of the load-failed event.
void FullScreenVideoAdListener::OnError(int code, const std::string& message) {
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnFullScreenLoadError(code, message);
    }
}
void FullScreenVideoAdListener::OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) {
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnFullScreenVideoAdLoad(std::move(ad));
    }
}
void FullScreenVideoAdListener::OnFullScreenVideoCached() {
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnFullScreenVideoCached();
    }
}

FullScreenAdInteractionListener::FullScreenAdInteractionListener(TavrinAD& holder) : adHolder(&holder) {}

void FullScreenAdInteractionListener::OnAdShow() {
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnFullScreenAdShow();
    }
}
void FullScreenAdInteractionListener::OnAdVideoBarClick() {
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnFullScreenAdBarClick();
    }
}
void FullScreenAdInteractionListener::OnAdClose() {
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnFullScreenAdClose();
    }
}
// Changes no state: isFSVideoPlaying stays set after the video ends or is skipped, and is cleared
// by the close, by a playback error or by OnResume.
void FullScreenAdInteractionListener::OnVideoComplete() {
    tw::Log::Info("fullScreenVideoAd complete");
}
void FullScreenAdInteractionListener::OnVideoError() {
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnFullScreenVideoError();
    }
}
void FullScreenAdInteractionListener::OnSkippedVideo() {
    tw::Log::Info("fullScreenVideoAd OnSkippedVideo");
}

NativeAdListener::NativeAdListener(TavrinAD& holder) : adHolder(&holder) {}

// Logs without asking for the bridge. Native loads set no loading flag, so there is nothing to
// release after a failure.
void NativeAdListener::OnError(int /*code*/, const std::string& message) {
    tw::Log::Error("OnNativeAdError: {}", message);
}
void NativeAdListener::OnNativeAdLoad(const std::vector<std::shared_ptr<NativeAd>>& ads) {
    if (TavrinAD* holder = adHolder.Get()) {
        holder->OnNativeAdLoad(ads);
    }
}

// The download callbacks need no bridge and keep no state, so this listener has no holder and
// works the same whether or not the bridge still lives.
void AppDownloadListener::OnDownloadActive(long /*totalBytes*/, long /*currentBytes*/) {
    tw::Log::Info("下载中，点击下载区域暂停");
}
void AppDownloadListener::OnDownloadPaused(long /*totalBytes*/, long /*currentBytes*/) {
    tw::Log::Info("下载暂停，点击下载区域继续");
}
void AppDownloadListener::OnDownloadFailed(long /*totalBytes*/, long /*currentBytes*/) {
    tw::Log::Error("下载失败，点击下载区域重新下载");
}
void AppDownloadListener::OnDownloadFinished(long /*totalBytes*/) {
    tw::Log::Info("下载完成，点击下载区域重新下载");
}
void AppDownloadListener::OnInstalled() {
    tw::Log::Info("安装完成，点击下载区域打开");
}

// --- the bridge ---

void TavrinAD::Awake() {
    // Waking the same bridge twice gives no warning; a different one takes over `self` and the
    // earlier one stays alive but is no longer reached through it.
    if (self && self != this) {
        tw::Log::Warn("TavrinAD: a second ad bridge replaces the first");
    }
    self = this;
}

void TavrinAD::OnDestroy() {
    DisposeAds();
    // A replaced bridge must not clear its successor. If A wakes, then B, and A is destroyed last,
    // `self` still points to B.
    if (self == this) {
        self = nullptr;
    }
}

void TavrinAD::OnApplicationPause(bool paused) {
    AdMediation::OnApplicationPause(paused);
}

AdNetwork* TavrinAD::AdNative() {
    AdNetwork* network = AdNetwork::Current();
    if (!network) {
        tw::Log::WarnOnce("TavrinAD-no-network", "TavrinAD: there is no ad network; nothing can be loaded");
    }
    return network;
}

// Asks for a portrait video of 1080 by 1920 and, unlike the other slots, carries the reward's name
// and amount and the user id.
AdSlot TavrinAD::RewardVideoSlot() {
    AdSlot slot = BaseSlot(1080, 1920);
    slot.RewardName = "金币";
    slot.RewardAmount = 1;
    slot.UserId = BuildSettings::Current().AdUserId;
    slot.MediaExtra = "media_extra";
    slot.Orientation = AdOrientation::Vertical;
    return slot;
}

AdSlot TavrinAD::FullScreenVideoSlot() {
    AdSlot slot = BaseSlot(1080, 1920);
    slot.Orientation = AdOrientation::Vertical;
    return slot;
}

AdSlot TavrinAD::NativeBannerSlot() {
    AdSlot slot = BaseSlot(600, 257);
    slot.NativeType = NativeAdType::Banner;
    // One ad is requested because OnNativeAdLoad uses only the first entry of the result.
    slot.AdCount = 1;
    return slot;
}

AdSlot TavrinAD::NativeIntersititialSlot() {
    AdSlot slot = BaseSlot(600, 257);
    slot.NativeType = NativeAdType::InteractionAd;
    slot.AdCount = 1;
    return slot;
}

// --- rewarded video ---

void TavrinAD::LoadRewardAd() {
    // One load at a time: the flag stays set until a load, cached or error callback clears it.
    if (isRewardLoading) {
        tw::Log::Error("广告加载中");
        return;
    }
    AdNetwork* network = AdNative();
    // Must come before the flag is set. Without a network no callback would ever clear
    // isRewardLoading, and each later load would be turned away as already running.
    if (!network) {
        return;
    }
    // Set before the request goes out, so that a callback arriving inside the call clears the flag
    // for good instead of having it set again afterwards.
    isRewardLoading = true;
    rewardAd.reset();
    rewardAdErrorCount = 0;
    tw::Log::Warn("激励视频开始加载");
    network->LoadRewardVideoAd(RewardVideoSlot(), std::make_shared<RewardVideoAdListener>(*this));
}

void TavrinAD::ShowRewardAd() {
    if (!rewardAd) {
        tw::Log::Error("请先加载广告");
        return;
    }
    // Both flags are raised before the show call, so an error or close reported from inside it is
    // not overwritten. rewardAwaitingClose outlives the reward; isRewardPlaying does not.
    isRewardPlaying = true;
    rewardAwaitingClose = true;
    rewardAd->ShowRewardVideoAd();
}

bool TavrinAD::isRewardedVideoAvailable() {
    // Starts a load only from idle. While loading the answer is false, because LoadRewardAd
    // dropped the old ad; while an ad is held it is true, even during playback.
    if (isRewardLoading || isRewardPlaying || rewardAd) {
        return rewardAd != nullptr;
    }
    LoadRewardAd();
    return false;
}

void TavrinAD::OnRewardLoadError(const std::string& message) {
    // Nothing is retried here: the next availability query starts a new load.
    tw::Log::Error("OnRewardError: {}", message);
    isRewardLoading = false;
}

void TavrinAD::OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) {
    tw::Log::Info("OnRewardVideoAdLoad");
    // Both listeners have to be attached before the move below, which leaves `ad` empty. A new ad
    // also starts with a clean error count.
    ad->SetRewardAdInteractionListener(std::make_shared<RewardAdInteractionListener>(*this));
    ad->SetDownloadListener(std::make_shared<AppDownloadListener>());
    rewardAd = std::move(ad);
    rewardAdErrorCount = 0;
    isRewardLoading = false;
}

void TavrinAD::OnRewardVideoCached() {
    tw::Log::Info("OnRewardVideoCached");
    // Caching only ends the loading state. Availability depends on the held ad, which
    // OnRewardVideoAdLoad stores.
    isRewardLoading = false;
}

void TavrinAD::OnRewardAdShow() {
    tw::Log::Info("rewardVideoAd show");
    if (AdMediationEvents* hub = Hub()) {
        hub->RaiseRewardedVideoOpened();
    }
}

void TavrinAD::OnRewardAdBarClick() {
    tw::Log::Info("rewardVideoAd bar click");
    if (AdMediationEvents* hub = Hub()) {
        hub->RaiseRewardedVideoClicked();
    }
}

void TavrinAD::OnRewardAdClose() {
    isRewardPlaying = false;
    rewardAwaitingClose = false;
    tw::Log::Info("rewardVideoAd close");
    // The used ad is gone and the next one is loading before anyone hears of the close:
    // a listener that asks for a video right away must not be handed the old one.
    rewardAd.reset();
    rewardAdErrorCount = 0;
    // Does nothing when there is no network, and the close event below is still raised, so whoever
    // waits for it is not held up.
    LoadRewardAd();
    if (AdMediationEvents* hub = Hub()) {
        hub->RaiseRewardedVideoClosed();
    }
}

void TavrinAD::OnRewardVideoComplete() {
    tw::Log::Info("rewardVideoAd complete");
    if (AdMediationEvents* hub = Hub()) {
        hub->RaiseRewardedVideoEnded();
    }
}

void TavrinAD::OnRewardVideoError() {
    isRewardPlaying = false;
    tw::Log::Error("rewardVideoAd error");
    // One error keeps the ad for another attempt; the second in a row drops it.
    if (++rewardAdErrorCount >= 2) {
        // Traced from a fresh ad: the first error raises the count from 0 to 1 and the ad stays;
        // the second raises it to 2, so the ad is dropped, the count returns to 0 and a new load
        // starts. A finished load or a close in between also resets the count.
        rewardAd.reset();
        rewardAdErrorCount = 0;
        LoadRewardAd();
    }
    if (AdMediationEvents* hub = Hub()) {
        // The playback callback carries neither code nor message, so the event gets a default
        // AdError.
        hub->RaiseRewardedVideoShowFailed(AdError{});
    }
}

void TavrinAD::OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) {
    // The ad stays held after the reward, so isRewardedVideoAvailable keeps answering true until
    // the close drops it.
    isRewardPlaying = false;
    tw::Log::Info("verify:{} amount:{} name:{}", BoolText(rewardVerify), rewardAmount, rewardName);
    if (AdMediationEvents* hub = Hub()) {
        hub->RaiseRewardedVideoRewarded();
    }
}

// --- full-screen video (the interstitial) ---

void TavrinAD::LoadFullScreenVideoAd() {
    if (isFSVideoLoading) {
        tw::Log::Error("全屏广告加载中");
        return;
    }
    AdNetwork* network = AdNative();
    if (!network) {
        return;
    }
    // This is where an ad kept after its close is let go. It happens after the network check, so
    // without a network the old ad stays.
    fullScreenVideoAd.reset();
    isFSVideoLoading = true;
    tw::Log::Warn("全屏视频开始加载");
    network->LoadFullScreenVideoAd(FullScreenVideoSlot(), std::make_shared<FullScreenVideoAdListener>(*this));
}

void TavrinAD::ShowFullScreenVideoAd() {
    if (!fullScreenVideoAd) {
        tw::Log::Error("请先加载广告");
        return;
    }
    isFSVideoPlaying = true;
    fullScreenVideoAd->ShowFullScreenVideoAd();
}

bool TavrinAD::isFullScreenAvailable() {
    // Same rule as for the rewarded video, but a closed ad is still held here: the answer stays
    // true after a close and no load starts by itself.
    if (isFSVideoLoading || isFSVideoPlaying || fullScreenVideoAd) {
        return fullScreenVideoAd != nullptr;
    }
    LoadFullScreenVideoAd();
    return false;
}

void TavrinAD::OnFullScreenLoadError(int code, const std::string& message) {
    tw::Log::Error("OnFullScreenError: {}", message);
    // Cleared before the event, so a handler may start the next load at once. A failed rewarded
    // load raises no event; this one does.
    isFSVideoLoading = false;
    if (AdMediationEvents* hub = Hub()) {
        hub->RaiseInterstitialLoadFailed(AdError{code, message});
    }
}

void TavrinAD::OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) {
    tw::Log::Info("OnFullScreenAdLoad");
    isFSVideoLoading = false;
    ad->SetFullScreenVideoAdInteractionListener(std::make_shared<FullScreenAdInteractionListener>(*this));
    ad->SetDownloadListener(std::make_shared<AppDownloadListener>());
    // Stored before the ready event, so a handler that shows the interstitial immediately finds
    // it.
    fullScreenVideoAd = std::move(ad);
    if (AdMediationEvents* hub = Hub()) {
        hub->RaiseInterstitialReady();
    }
}

void TavrinAD::OnFullScreenVideoCached() {
    tw::Log::Info("OnFullScreenVideoCached");
    isFSVideoLoading = false;
}

void TavrinAD::OnFullScreenAdShow() {
    tw::Log::Info("fullScreenVideoAd show");
    if (AdMediationEvents* hub = Hub()) {
        // Opened is what the launcher waits for to report the interstitial as seen.
        hub->RaiseInterstitialOpened();
        hub->RaiseInterstitialShowSucceeded();
    }
}

void TavrinAD::OnFullScreenAdBarClick() {
    tw::Log::Info("fullScreenVideoAd bar click");
    if (AdMediationEvents* hub = Hub()) {
        hub->RaiseInterstitialClicked();
    }
}

void TavrinAD::OnFullScreenAdClose() {
    // The closed ad stays until the launcher asks for the next one.
    isFSVideoPlaying = false;
    tw::Log::Info("fullScreenVideoAd close");
    if (AdMediationEvents* hub = Hub()) {
        hub->RaiseInterstitialClosed();
    }
}

void TavrinAD::OnFullScreenVideoError() {
    // There is no error count here: the ad is kept after each failed playback, and no new load
    // starts.
    isFSVideoPlaying = false;
    tw::Log::Info("fullScreenVideoAd OnVideoError");
    if (AdMediationEvents* hub = Hub()) {
        hub->RaiseInterstitialShowFailed(AdError{});
    }
}

// --- pause and resume ---

void TavrinAD::OnResume() {
    // Acts only if a video was shown and its ad is now null or destroyed; null is tested first so
    // IsDestroyed is never called on nothing. After a normal close both flags are false, so the
    // close event is not raised a second time. After a reward, isRewardPlaying is false but
    // rewardAwaitingClose is true, and the lost close is still caught.
    if ((isRewardPlaying || rewardAwaitingClose) && (!rewardAd || rewardAd->IsDestroyed())) {
        // Gone without a close (also after its reward): released like a close, so the
        // reward is paid, the next video loads and the thrown-away ad is never offered again.
        isRewardPlaying = false;
        rewardAwaitingClose = false;
        rewardAd.reset();
        rewardAdErrorCount = 0;
        LoadRewardAd();
        if (AdMediationEvents* hub = Hub()) {
            hub->RaiseRewardedVideoClosed();
        }
    }
    // The full-screen case drops the dead ad and reports the close but starts no load; the next
    // availability query does that.
    if (isFSVideoPlaying && (!fullScreenVideoAd || fullScreenVideoAd->IsDestroyed())) {
        isFSVideoPlaying = false;
        fullScreenVideoAd.reset();
        if (AdMediationEvents* hub = Hub()) {
            hub->RaiseInterstitialClosed();
        }
    }
}

// Releases the bridge's references and leaves the flags alone. If a video was playing, the next
// OnResume finds the flag set with no ad and reports it as closed.
void TavrinAD::DisposeAds() {
    rewardAd.reset();
    fullScreenVideoAd.reset();
    mBannerAd.reset();
    mIntersititialAd.reset();
}

// --- native ads ---

void TavrinAD::LoadNativeNannerAd() {
    // The held ad is the only guard. Since one native result fills both fields, a finished
    // interstitial load also makes this return early, until DisposeAds empties them.
    if (mBannerAd) {
        tw::Log::Error("广告已经加载");
        return;
    }
    if (AdNetwork* network = AdNative()) {
        network->LoadNativeAd(NativeBannerSlot(), std::make_shared<NativeAdListener>(*this));
    }
}

void TavrinAD::LoadNativeIntersititialAd() {
    if (mIntersititialAd) {
        tw::Log::Error("广告已经加载");
        return;
    }
    if (AdNetwork* network = AdNative()) {
        network->LoadNativeAd(NativeIntersititialSlot(), std::make_shared<NativeAdListener>(*this));
    }
}

void TavrinAD::OnNativeAdLoad(const std::vector<std::shared_ptr<NativeAd>>& ads) {
    // An empty result keeps what was held before. Otherwise both fields share the same ad object,
    // whichever request it answers.
    if (!ads.empty()) {
        mBannerAd = ads[0];
        mIntersititialAd = ads[0];
    }
    tw::Log::Info("OnNativeAdLoad");
}

NativeAdManager* TavrinAD::GetNativeAdManager() {
    AdNetwork* network = AdNative();
    // The manager belongs to the network, so callers use the pointer at once and do not store it.
    // It is null when there is no network, and the show methods then do nothing.
    return network ? &network->GetNativeAdManager() : nullptr;
}

void TavrinAD::ShowNativeNannerAd() {
    if (!mBannerAd) {
        tw::Log::Error("请先加载广告");
        return;
    }
    if (NativeAdManager* manager = GetNativeAdManager()) {
        manager->ShowNativeBannerAd(mBannerAd);
    }
}

void TavrinAD::ShowNativeIntersititialAd() {
    if (!mIntersititialAd) {
        tw::Log::Error("请先加载广告");
        return;
    }
    if (NativeAdManager* manager = GetNativeAdManager()) {
        manager->ShowNativeIntersititialAd(mIntersititialAd);
    }
}

}  // namespace game
