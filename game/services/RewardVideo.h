#pragma once
// The one entry every feature calls for a rewarded video: checks the network and the
// availability of a video, shows it, and calls the feature back with its reward after
// the video has closed (or tells the player in a message box why nothing could be shown).

#include <functional>
#include <string>
#include <string_view>

namespace game::GameHelper {

using VideoReward = std::function<void()>;
using VideoEnd = std::function<void()>;
using VideoFailed = std::function<void(const std::string& error)>;

// `tag` is one of the Texts::VideoParameter… reasons; `end` and `fail` may be empty.
void PlayRewardVideo(VideoReward reward, VideoEnd end, VideoFailed fail, std::string_view tag);

}  // namespace game::GameHelper
