#include "game/services/RewardVideo.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/events/EventBus.h"
#include "game/data/Enums.h"
#include "game/data/Texts.h"
#include "game/data/MessageBoxParameter.h"
#include "game/meta/QuestsManager.h"
#include "game/player/GameDataManager.h"
#include "game/player/GameLauncher.h"
#include "game/player/UserData.h"
#include "game/services/AdMediation.h"
#include "game/services/AdMediationEvents.h"
#include "game/services/Analytics.h"

namespace game::GameHelper {
namespace {

// The interstitial reports, by these names only.
constexpr std::string_view InterstitialEvent = "Interstitial";
constexpr std::string_view InterstitialSucceedEvent = "InterstitialSucceed";
constexpr std::string_view InterstitialClickedEvent = "InterstitialClicked";

// One rewarded-video request. The facade's listeners hold it; it is released when the
// next request replaces them.
struct VideoRequest {
    std::string tag;
    VideoReward reward;
    VideoEnd end;
    bool released = false;  // the cover is down and the music back for this video
    bool closed = false;    // the feature heard the close
    bool rewarded = false;  // the video was counted and the feature paid
};

std::string ByUserAge(std::string_view newUserName, std::string_view oldUserName) {
    return std::string(UserData::IsNewUser ? newUserName : oldUserName);
}

// "tag", "level", "fightLevel", "vipLevel" as they stand now.
std::vector<std::string> VideoReport(const std::string& tag) {
    return {"tag",        tag,
            "level",      std::to_string(UserData::UnlockedPlaneLevel),
            "fightLevel", std::to_string(UserData::CurrentFightLevel),
            "vipLevel",   std::to_string(UserData::VIPLevel)};
}

// The event, then its new-user or old-user twin, with the same parameters.
void LogPair(std::string_view name, std::string_view newUserName, std::string_view oldUserName,
             const std::vector<std::string>& report) {
    LogEvent(name, report);
    LogEvent(ByUserAge(newUserName, oldUserName), report);
}

void RestoreMusic() {
    tw::Audio::SetMusicVolume(UserData::MusicOn ? 1.0f : 0.0f);
}

void TellPlayer(std::string_view text) {
    MessageBoxParameter message;
    message.Type = MessageBoxType::Message;
    message.Title = std::string(Texts::String_MESSAGE);
    message.Desc = std::string(text);
    Events::Send(Texts::EventShowMessageBoxPanel, std::move(message));
}

// Nothing can be shown: the cover goes, the music comes back, the player is told why.
void GiveUp(std::string_view text) {
    Events::Send(Texts::EventShowLoading, false);
    RestoreMusic();
    TellPlayer(text);
}

// The video is over for the player (closed, or it could not play): the game is theirs again.
void Release(VideoRequest& request) {
    if (request.released) {
        return;
    }
    request.released = true;
    Events::Send(Texts::EventShowLoading, false);
    RestoreMusic();
    UserData::IsPlayAd = false;
}

void OnVideoClicked(const VideoRequest& request) {
    LogPair(Texts::StatisticsEventRewardedVideoClicked, Texts::StatisticsEventRewardedVideoClickedNewUser,
            Texts::StatisticsEventRewardedVideoClickedOldUser, VideoReport(request.tag));
}

void OnVideoClosed(VideoRequest& request) {
    Release(request);
    // A network may report the close twice; the feature hears it once.
    if (request.closed) {
        return;
    }
    request.closed = true;
    if (request.end) {
        request.end();
    }
}

// The hub hands the reward over only after the close, so the game is already back.
void OnVideoRewarded(VideoRequest& request) {
    // One video pays once, however often the network reports its reward.
    if (request.rewarded) {
        tw::Log::Warn("rewarded video \"{}\": a second reward report for the same video ignored", request.tag);
        return;
    }
    request.rewarded = true;
    // Read before the counters move: the report says what the player had before this video.
    LogPair(Texts::StatisticsEventRewardedVideoSucceed, Texts::StatisticsEventRewardedVideoSucceedNewUser,
            Texts::StatisticsEventRewardedVideoSucceedOldUser, VideoReport(request.tag));
    OnVideoPlaySucceed();
    if (request.reward) {
        request.reward();
    }
}

// A loaded video the network could not play. Whether a close follows depends on the
// network; without one the cover would stay up for good, so the player gets the game
// back here and is told that the video did not play.
void OnVideoShowFailed(VideoRequest& request, const VideoFailed& fail, const AdError& error) {
    tw::Log::Warn("rewarded video \"{}\" could not be shown: {} {}", request.tag, error.Code, error.Message);
    const bool wasReleased = request.released;
    Release(request);
    if (!wasReleased) {
        TellPlayer(Texts::String_CheckNetwork);
    }
    if (fail) {
        fail(error);
    }
}

// Every rewarded-video event goes to this request; events it has no use for are cleared,
// so nothing of an earlier request can run for this video.
void Subscribe(const std::shared_ptr<VideoRequest>& request, VideoFailed fail) {
    AdMediationEvents::SubscribeRewardedVideoOpened({});
    AdMediationEvents::SubscribeRewardedVideoClicked([request] { OnVideoClicked(*request); });
    AdMediationEvents::SubscribeRewardedVideoRewarded(
        [request](const std::optional<AdPlacement>&) { OnVideoRewarded(*request); });
    AdMediationEvents::SubscribeRewardedVideoEnded({});
    AdMediationEvents::SubscribeRewardedVideoClosed([request] { OnVideoClosed(*request); });
    AdMediationEvents::SubscribeRewardedVideoShowFailed(
        [request, fail = std::move(fail)](const AdError& error) {
            OnVideoShowFailed(*request, fail, error);
        });
}

// The banner request waiting for its load (ShowBanner before a banner was loaded).
struct BannerState {
    bool wanted = false;
    tw::Subscription loaded;
};
BannerState*& Banner() {
    // Never destroyed at exit: its subscription must not outlive the event bus it is on.
    static BannerState* state = nullptr;
    return state;
}

}  // namespace

void PlayRewardVideo(VideoReward reward, VideoEnd end, VideoFailed fail, std::string_view tag) {
    auto request = std::make_shared<VideoRequest>();
    request->tag = std::string(tag);
    request->reward = std::move(reward);
    request->end = std::move(end);

    tw::Audio::SetMusicVolume(0);
    Events::Send(Texts::EventShowLoading, true);
    if (!IsConnectingNetwork()) {
        GiveUp(Texts::String_CheckNetwork);
        return;
    }
    // Asking also starts a load when the bridge holds no video and is not loading one.
    if (!AdMediation::IsRewardedVideoAvailable()) {
        GiveUp(Texts::String_NoVideoContent);
        return;
    }
    UserData::IsPlayAd = true;
    Subscribe(request, std::move(fail));
    AdMediation::ShowRewardedVideo();
    LogPair(Texts::StatisticsEventRewardedVideo, Texts::StatisticsEventRewardedVideoNewUser,
            Texts::StatisticsEventRewardedVideoOldUser, VideoReport(request->tag));
}

void OnVideoPlaySucceed() {
    QuestsManager::Instance().Check(CompleteType::WatchVideoTimes, 0, 0);
    ++UserData::CycleRewardVideoSeenCount;
    UserData::AddVIPVideoTimes();
    Events::Send(Texts::EventOnVideoCountChange);
    UserData::SaveUsreData();
}

void PlayInterstitialAd(std::function<void()> listener, std::string_view tag, int /*level*/) {
    const std::string reason(tag);
    Events::Send(Texts::EventShowLoading, true);
    GameLauncher* launcher = GameLauncher::Instance();
    if (launcher) {
        launcher->OnInterstitialEndListener = nullptr;
    }
    if (!launcher || !AdMediation::IsInterstitialReady()) {
        // The launcher completes a shown interstitial; without it none is shown.
        Events::Send(Texts::EventShowLoading, false);
        if (listener) {
            listener();
        }
        return;
    }
    UserData::IsPlayAd = true;
    launcher->OnInterstitialEndListener = [listener = std::move(listener)] {
        if (listener) {
            listener();
        }
        UserData::IsPlayAd = false;
    };
    launcher->OnInterstitialShowListener = [reason] { LogEvent(InterstitialSucceedEvent, {"tag", reason}); };
    launcher->OnInterstitialAdClickedListener = [reason] {
        LogEvent(InterstitialClickedEvent, {"tag", reason});
    };
    AdMediation::ShowInterstitial();
    LogEvent(InterstitialEvent, {"tag", reason, "level", std::to_string(UserData::UnlockedPlaneLevel)});
}

void ShowBanner() {
    GameLauncher* launcher = GameLauncher::Instance();
    if (launcher && launcher->IsBannerLoaded) {
        AdMediation::DisplayBanner();
        return;
    }
    BannerState*& banner = Banner();
    if (!banner) {
        banner = new BannerState;
    }
    banner->wanted = true;
    if (!banner->loaded.Active()) {
        banner->loaded = AdMediationEvents::OnBannerLoaded([] {
            if (GameLauncher* owner = GameLauncher::Instance()) {
                owner->IsBannerLoaded = true;
            }
            BannerState* state = Banner();
            if (state && state->wanted) {
                AdMediation::DisplayBanner();
            }
        });
    }
    AdMediation::LoadBanner(AdBannerSize::Standard, AdBannerPosition::Bottom);
}

void HideBanner() {
    if (BannerState* banner = Banner()) {
        banner->wanted = false;
    }
    AdMediation::HideBanner();
}

bool IsConnectingNetwork() {
    return AdMediation::IsNetworkReachable();
}

void ResetRewardVideoState() {
    BannerState*& banner = Banner();
    delete banner;
    banner = nullptr;
}

}  // namespace game::GameHelper
