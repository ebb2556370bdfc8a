/*
 * Walks the player through two steps, with `currentState` and the visible group changing together,
 * and records the outcome in UserData. Init has to run at each opening: it returns to step one and
 * counts the showing. Both final answers close the panel, and the close button is routed to one of
 * them by the current step. IsCommentShown is set here but not tested, so whoever opens the panel
 * must check it.
 */
#include "game/meta/CommentPanel.h"

#include <algorithm>

#include "engine/core/FrontEnd.h"
#include "engine/core/Log.h"
#include "engine/sequence/Timers.h"
#include "game/data/EasyDiamondParameter.h"
#include "game/data/BuildSettings.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/PanelParts.h"
#include "game/player/GameDataManager.h"
#include "game/player/RewardLedger.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"
#include "game/services/Analytics.h"

namespace game {
namespace {

constexpr std::string_view reviewUrlFormat = "itms-apps://{0}/cn/app/id{1}?mt=8&action=write-review";

// The prompt's reports carry the showing count in the event name and no parameters.
void LogWithCount(std::string_view name) {
    GameHelper::LogEvent(std::string(name) + std::to_string(UserData::CommentShowTimes));
}

}  // namespace

std::string CommentPanel::ReviewUrl(const std::string& storeHost, const std::string& appId) {
    // The empty test is needed because all_of is true for an empty string. An id such as "123a"
    // fails, and the result is then an empty string.
    const bool digits = !appId.empty() &&
                        std::all_of(appId.begin(), appId.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits && BuildSettings::IsHostName(storeHost) ? FormatText(reviewUrlFormat, storeHost, appId)
                                                          : std::string{};
}

void CommentPanel::Init() {
    panel_parts::SetShown(GroupTwo, false);
    panel_parts::SetShown(GroupOne, true);
    panel_parts::SetText(TextDiamondCount, std::to_string(StaticDatas::CommentDiamond));
    currentState = CommentPanelState::One;
    // Counted before the report, so the first showing is logged with 1. With a maximum of 3, the
    // third showing sets the flag.
    ++UserData::CommentShowTimes;
    if (UserData::CommentShowTimes >= StaticDatas::CommentMaxTimes) {
        UserData::IsCommentShown = true;  // never offered again
    }
    LogWithCount(Texts::StatisticsEventShowCommentPanel);
}

void CommentPanel::OnClickToTwo() {
    panel_parts::SetShown(GroupOne, false);
    panel_parts::SetShown(GroupTwo, true);
    currentState = CommentPanelState::Two;
    LogWithCount(Texts::StatisticsEventCommentYesStepOne);
}

void CommentPanel::OnClickNo() {
    // IsCommentShown is left alone, so a refusal permits another offer until the showings are used
    // up.
    RaiseClose();
    ui::PlayClickSound();
    LogWithCount(Texts::StatisticsEventCommentNo);
}

void CommentPanel::OnClickToComment() {
    if (const std::string url = ReviewUrl(BuildSettings::Current().AppStoreHost, StaticDatas::APP_ID());
        !url.empty()) {
        tw::OpenURL(url);
    } else {
        tw::Log::Error("CommentPanel: the store id of this build is not a number; no review page opened");
    }
    // From here on the steps do not depend on whether a page was opened: the offer is closed for
    // good and the gift is owed either way.
    UserData::IsCommentShown = true;

    const tw::Vector3 from = ImgDiamond ? ImgDiamond->GetTransform().Position() : GetTransform().Position();
    Events::Send(Texts::EventSpawnUIDiamonds,
                 EasyDiamondParameter{from, GameDataManager::DiamondCounterPosition(), DiamondSpawnerType::Diamond});
    // Owed in the save until the flying diamonds land, so it is paid once even if the
    // game closes in between.
    RewardLedger::PayAfter(RewardLedger::Owe(RewardType::Diamond, StaticDatas::CommentDiamond),
                           RewardLedger::FlightSeconds);

    RaiseClose();
    ui::PlayClickSound();
    LogWithCount(Texts::StatisticsEventCommentYesStepTwo);
}

void CommentPanel::OnClickClose() {
    // At step two closing counts as agreeing, with the store page and the gift; at step one it
    // counts as a no.
    if (currentState == CommentPanelState::Two) {
        OnClickToComment();
    } else {
        OnClickNo();
    }
}

}  // namespace game
