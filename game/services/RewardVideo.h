#pragma once
// The one entry every feature calls for a rewarded video: checks the network and the
// availability of a video, mutes the music and shows the loading cover while the video
// plays, reports it to analytics, raises the game-wide video counters (quests, the
// diamond shop's cycle reward, VIP) and saves, and only then calls the feature back
// with its reward. When nothing can be shown the player is told in a message box and no
// callback runs.
//
//   GameHelper::PlayRewardVideo([this] { GameDataManager::AddCoin(earning * 3); }, {}, {},
//                               Texts::VideoParameterMoreOfflineEarnings);
//
// The same static class offers the interstitial flow and the banner helpers; no feature
// uses them yet. Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "game/services/AdNetwork.h"

namespace game::GameHelper {

// The feature's success action. It runs after the video has closed: the cover is gone,
// the music is back and every video counter is raised and saved.
using VideoReward = std::function<void()>;
// Runs when the video closes, rewarded or not.
using VideoEnd = std::function<void()>;
// Runs when the ad network could not play the video it had loaded.
using VideoFailed = std::function<void(const AdError& error)>;

// `tag` is one of the Texts::VideoParameter… reasons; `end` and `fail` may be empty. Returns
// at once; the outcome arrives later through the callbacks. A second request made while
// a video is still open replaces the first one's callbacks: only the latest request can
// be rewarded.
void PlayRewardVideo(VideoReward reward, VideoEnd end, VideoFailed fail, std::string_view tag);

// The bookkeeping of every successful rewarded video, whatever feature asked for it:
// the watch-videos quests, the cycle-reward count, the VIP video count, the video-count
// event, then a save.
void OnVideoPlaySucceed();

// An interstitial when one is ready (`listener` runs when it is over), else `listener` at
// once. `level` is accepted for the callers' sake and not used.
void PlayInterstitialAd(std::function<void()> listener, std::string_view tag, int level);

// A standard banner at the bottom of the screen: shown at once when one is loaded, else
// loaded and shown when it arrives (unless HideBanner came first).
void ShowBanner();
void HideBanner();

// Whether the device reports any network reachability (carrier data or local network).
bool IsConnectingNetwork();

// Forgets the banner request in flight (a fresh process state).
void ResetRewardVideoState();

}  // namespace game::GameHelper
