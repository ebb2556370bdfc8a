// Placeholder until the rewarded-video flow is built: no video is ever shown.
#include "game/services/RewardVideo.h"

namespace game::GameHelper {

void PlayRewardVideo(VideoReward, VideoEnd, VideoFailed, std::string_view) {}

}  // namespace game::GameHelper
