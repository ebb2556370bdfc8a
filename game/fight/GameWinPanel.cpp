#include "game/fight/GameWinPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoardText.h"
#include "game/data/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/fight/BGScroller.h"
#include "game/fight/FightPanel.h"
#include "game/meta/Guide.h"
#include "game/meta/PanelParts.h"
#include "game/meta/PassEvent.h"
#include "game/player/GameDataManager.h"
#include "game/player/RewardLedger.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"
#include "game/services/RewardVideo.h"

namespace game {
namespace {

// The titles of the window: a level won, a distance race over.
constexpr std::string_view levelTitle = "挑战成功";
constexpr std::string_view raceTitle = "距离赛";

// The triple's slot animations, diamond, coin, normal box, gold box.
constexpr std::string_view videoRewardClips[4] = {"GroupBox_02_01", "GroupBox_02_02", "GroupBox_02_03",
                                                  "GroupBox_02_04"};

// How far a count that jumps from 0 to its final value in `duration` seconds from
// `start` has come after `elapsed` seconds; negative before it starts.
double Jump(double final, double elapsed, float start, float duration) {
    if (elapsed < start) {
        return -1;
    }
    return std::min(final * (elapsed - start) / duration, final);
}

std::string WholeText(double value) {
    return std::to_string(static_cast<long long>(std::floor(value)));
}

// "X" and the count: the whole part, or the coins' big-number text.
std::string RewardText(double value, bool coins) {
    return "X" + (coins ? MathUtils::GetSpecialUnitNumber(value) : WholeText(value));
}

void SetChanged(tw::Text* text, std::string content) {
    if (text && text->Content != content) {
        text->Content = std::move(content);
    }
}

void Play(tw::Animation* animation, std::string_view clip = {}) {
    if (!animation) {
        return;
    }
    animation->GetGameObject().SetActive(true);
    if (clip.empty()) {
        animation->Play();
    } else {
        animation->Play(clip);
    }
}

// A button held still at its full size: its animation stopped where it stood.
void HoldStill(tw::Button* button) {
    if (!button) {
        return;
    }
    if (auto* animation = button->GetGameObject().GetComponent<tw::Animation>()) {
        animation->Stop();
    }
    button->GetTransform().SetLocalScale({1, 1, 1});
}

}  // namespace

const std::array<GameWinPanel::TimedStep, 10> GameWinPanel::timeline = {{
    {startGroupInfosAnimTime, &GameWinPanel::ShowInfos},
    {startGroupLevelAnimTime, &GameWinPanel::ShowLevel},
    {startGroupScoreAnimTime, &GameWinPanel::ShowTotalScore},
    {showImgRewardBoxBGTime, &GameWinPanel::ShowRewardBackground},
    {startRewardDiamondAnimTime, &GameWinPanel::ShowDiamond},
    {startRewardCoinAnimTime, &GameWinPanel::ShowCoin},
    {startRewardNormalBoxAnimTime, &GameWinPanel::ShowNormalBox},
    {startRewardGoldBoxAnimTime, &GameWinPanel::ShowGoldBox},
    {startBtnTripleGetAnimTime, &GameWinPanel::ShowTripleGet},
    {startBtnGetAnimTime, &GameWinPanel::ShowGet},
}};

int GameWinPanel::ExceedOthersPercent(bool race, float distance, int level) {
    const float share = race ? std::fabs(distance) / 10000.0f : float(level) / 120.0f + 0.5f;
    return int(std::clamp(share, 0.0f, 1.0f) * 100);
}

FightReward GameWinPanel::Result(double fightCoin, double fightDiamond, int normal, int gold, int levelDiamonds,
                                 int times) {
    return {fightCoin * times, (fightDiamond + levelDiamonds) * times, normal * times, gold * times};
}

double GameWinPanel::Elapsed() const {
    return tw::Time::UnscaledTime() - initTime;
}

void GameWinPanel::Init() {
    using namespace panel_parts;
    isVideoReward = false;
    isClickGetOver = false;
    isRewardPaid = false;
    stepDone.fill(false);
    initTime = tw::Time::UnscaledTime();

    // The result as the fight left it; nothing changes it any more.
    distanceRace = GameDataManager::IsInfinityFighting;
    subScores[0] = GameDataManager::FightDistanceScore;
    subScores[1] = GameDataManager::FightKillScore;
    subScores[2] = GameDataManager::FightPropScore;
    coin = GameDataManager::FightCoin;
    diamond = GameDataManager::FightDiamond;
    normalBoxes = GameDataManager::FightNormalBoxCount;
    goldBoxes = GameDataManager::FightGoldBoxCount;
    levelDiamond = distanceRace ? 0 : StaticDatas::LevelDiamond;
    // The plain result is the player's from the win on: a game closed on this panel
    // pays it at the next start. Taking it pays what is owed; the triple owes the rest.
    RewardLedger::OweFightReward(Result(coin, diamond, normalBoxes, goldBoxes, levelDiamond, 1));
    GameDataManager::FightNormalBoxCount = 0;  // owed with the rest now
    GameDataManager::FightGoldBoxCount = 0;

    const int level = UserData::CurrentFightLevel;  // the level just won
    SetText(Title, std::string(distanceRace ? raceTitle : levelTitle));
    SetText(TextLevel, board_text::Format(Texts::String_LEVEL, {std::to_string(level)}));
    SetText(TextNextLevel, board_text::Format(Texts::String_LEVEL, {std::to_string(level + 1)}));
    const float distance = BGScroller::Instance ? BGScroller::Instance->Distance() : 0.0f;
    SetText(TextTotalScore,
            distanceRace ? board_text::Format(Texts::String_Distance, {FightPanel::DistanceText(distance)})
                         : board_text::Format(Texts::String_TotalScore, {std::to_string(GameDataManager::FightScore)}));
    SetText(TextExceedOthers, board_text::Format(Texts::String_ExceedOthers,
                                                 {std::to_string(ExceedOthersPercent(distanceRace, distance, level))}));
    SetShown(TextCongrats, !distanceRace);
    SetShown(TextRaceBest, distanceRace);
    if (distanceRace) {
        // The best distance is raised just after the panel opens.
        const float best = std::max(std::fabs(distance), UserData::InfinityMatchBestDistance);
        const bool record = std::fabs(distance) > UserData::InfinityMatchBestDistance;
        SetText(TextRaceBest, std::string(record ? "新纪录! " : "最远") +
                                  board_text::Format(Texts::String_Distance, {FightPanel::DistanceText(best)}));
    }
    SetShown(GroupLevelReward, !distanceRace);
    SetShown(GroupProgress, !distanceRace);
    SetText(TextLevelDiamond, "X" + std::to_string(StaticDatas::LevelDiamond));

    // The bar starts at the score carried from earlier tries of the level.
    const int pass = StaticDatas::PassLevelScore();
    startProgress = pass > 0 ? std::clamp(float(UserData::FightScore) / float(pass), 0.0f, 1.0f) : 0.0f;
    currentProgress = startProgress;
    SetFill(ImgProgress, currentProgress);

    for (tw::Component* timed : std::initializer_list<tw::Component*>{
             GroupLevelAnim, GroupInfosAnim, GroupTotalScoreAnim, DiamondAnim, CoinAnim, NormalBoxAnim, GoldBoxAnim,
             BtnTripleGet, BtnGet}) {
        SetShown(timed, false);
    }
    SetShown(ImgRewardBoxBG, false);
    SetShown(GuideTripleGet, false);
    ShowCounts(0);
}

void GameWinPanel::Update() {
    currentProgress =
        std::min(1.0f, currentProgress + tw::Time::UnscaledDeltaTime() * (1 - startProgress) / progressDuration);
    panel_parts::SetFill(ImgProgress, currentProgress);

    const double elapsed = Elapsed();
    for (std::size_t i = 0; i < timeline.size(); ++i) {
        if (!stepDone[i] && elapsed >= timeline[i].At) {
            stepDone[i] = true;
            (this->*timeline[i].Run)();
        }
    }
    ShowCounts(elapsed);
    if (isVideoReward) {
        const double sinceVideo = tw::Time::UnscaledTime() - videoSucceedTime;
        ShowVideoRewardCounts(sinceVideo);
        if (!isRewardPaid && sinceVideo >= videoSucceedHoldTime) {
            isRewardPaid = true;
            RewardLedger::PayFightReward();
            LeaveForTheBoard();
        }
    }
}

void GameWinPanel::LateUpdate() {
    if (GuideTripleGet && GuideTripleGet->ActiveSelf()) {
        PlaceTriplePointer();
    }
}

// ---------------------------------------------------------------- the timeline

void GameWinPanel::ShowInfos() {
    // A race scores no distance, kills or pickups (its score is its distance, shown as
    // the total): a table of zeros would only look broken, as on the race's HUD.
    if (!distanceRace) {
        Play(GroupInfosAnim);
    }
}

void GameWinPanel::ShowLevel() {
    if (!distanceRace) {
        Play(GroupLevelAnim);
    }
}

void GameWinPanel::ShowTotalScore() {
    Play(GroupTotalScoreAnim);
}

void GameWinPanel::ShowRewardBackground() {
    panel_parts::SetShown(ImgRewardBoxBG, true);
}

void GameWinPanel::ShowDiamond() {
    Play(DiamondAnim);
}

void GameWinPanel::ShowCoin() {
    Play(CoinAnim);
}

void GameWinPanel::ShowNormalBox() {
    Play(NormalBoxAnim);
}

void GameWinPanel::ShowGoldBox() {
    Play(GoldBoxAnim);
}

void GameWinPanel::ShowTripleGet() {
    if (!BtnTripleGet) {
        return;
    }
    BtnTripleGet->GetGameObject().SetActive(true);
    panel_parts::SetShown(BtnTripleGetVideoFace, !IsFirstWin());
    panel_parts::SetShown(BtnTripleGetFreeFace, IsFirstWin());
    if (auto* animation = BtnTripleGet->GetGameObject().GetComponent<tw::Animation>()) {
        animation->Play();
    }
    if (IsFirstWin() && GuideTripleGet) {
        if (GuideTripleGetPassEvent) {
            GuideTripleGetPassEvent->Bind(GuideObjectEventType::Click, &BtnTripleGet->GetGameObject());
        }
        if (GuideTripleGetMask) {
            GuideTripleGetMask->SetTarget(&BtnTripleGet->GetGameObject());
        }
        GuideTripleGet->SetActive(true);
    }
}

void GameWinPanel::ShowGet() {
    if (!BtnGet) {
        return;
    }
    BtnGet->GetGameObject().SetActive(true);
    if (auto* animation = BtnGet->GetGameObject().GetComponent<tw::Animation>()) {
        animation->Play();
    }
}

void GameWinPanel::ShowCounts(double elapsed) {
    tw::Text* subScoreTexts[3] = {TextDistanceScore, TextKillScore, TextPropScore};
    for (int i = 0; i < 3; ++i) {
        const double shown = Jump(subScores[i], elapsed, startSubScoreJumpTime, subScoreJumpDuration);
        SetChanged(subScoreTexts[i], shown < 0 ? std::string() : WholeText(shown));
    }
    if (isVideoReward) {
        return;  // the triple's count-up shows the rewards
    }
    const auto reward = [elapsed](tw::Text* text, double final, float start, bool coins) {
        const double shown = Jump(final, elapsed, start, rewardJumpDuration);
        SetChanged(text, RewardText(std::max(0.0, shown), coins));
    };
    reward(TextDiamond, diamond, startRewardDiamondAnimTime, false);
    reward(TextCoin, coin, startRewardCoinAnimTime, true);
    reward(TextNormalBoxCount, normalBoxes, startRewardNormalBoxAnimTime, false);
    reward(TextGoldBoxCount, goldBoxes, startRewardGoldBoxAnimTime, false);
}

// Single values, then each rises to three times itself, then stays there.
void GameWinPanel::ShowVideoRewardCounts(double sinceVideo) {
    const double fraction = std::clamp((sinceVideo - startVideoRewardTime) / videoRewardDuration, 0.0, 1.0);
    const auto rise = [fraction](double single) {
        return std::min(single + (videoRewardTimes - 1) * single * fraction, videoRewardTimes * single);
    };
    SetChanged(TextDiamond, RewardText(rise(diamond), false));
    SetChanged(TextCoin, RewardText(rise(coin), true));
    SetChanged(TextNormalBoxCount, RewardText(rise(normalBoxes), false));
    SetChanged(TextGoldBoxCount, RewardText(rise(goldBoxes), false));
    SetChanged(TextLevelDiamond, RewardText(rise(StaticDatas::LevelDiamond), false));
}

// ---------------------------------------------------------------- taking the reward

bool GameWinPanel::IsFirstWin() const {
    // The level advanced with the win: 2 is the first level just won.
    return !distanceRace && UserData::CurrentFightLevel == 2;
}

void GameWinPanel::OnClickNormalGet() {
    if (isClickGetOver) {
        return;
    }
    isClickGetOver = true;
    tw::Time::SetTimeScale(1);
    ui::PlayClickSound();
    RewardLedger::PayFightReward();
    LeaveForTheBoard();
}

void GameWinPanel::OnClickVideoGet() {
    if (isClickGetOver) {
        return;
    }
    tw::Time::SetTimeScale(1);
    ui::PlayClickSound();
    if (IsFirstWin()) {
        panel_parts::SetShown(GuideTripleGet, false);
        StartVideoReward();
    } else {
        // The reward may come when the panel is gone: the player took the plain one.
        tw::WeakRef<GameWinPanel> self(this);
        GameHelper::PlayRewardVideo(
            [self] {
                if (GameWinPanel* panel = self.Get()) {
                    panel->StartVideoReward();
                }
            },
            {}, {},
            distanceRace ? Texts::VideoParameterTripleInfinityFightReward : Texts::VideoParameterTripleFightReward);
    }
    // The plain get is offered at once, should the video not come; both buttons stand still.
    stepDone.back() = true;
    if (BtnGet) {
        BtnGet->GetGameObject().SetActive(true);
    }
    HoldStill(BtnGet);
    HoldStill(BtnTripleGet);
}

void GameWinPanel::StartVideoReward() {
    if (isClickGetOver) {
        return;  // a get came first
    }
    videoSucceedTime = tw::Time::UnscaledTime();
    isVideoReward = true;
    isClickGetOver = true;
    // The other two thirds are owed from now: a game closed during the count-up pays
    // them at the next start.
    RewardLedger::OweFightReward(Result(coin, diamond, normalBoxes, goldBoxes, levelDiamond, videoRewardTimes - 1));
    tw::Animation* slots[4] = {DiamondAnim, CoinAnim, NormalBoxAnim, GoldBoxAnim};
    for (int i = 0; i < 4; ++i) {
        Play(slots[i], videoRewardClips[i]);
    }
    ShowVideoRewardCounts(0);
}

void GameWinPanel::LeaveForTheBoard() {
    tw::SceneManager::LoadScene(Texts::SceneNameMain);
}

// ---------------------------------------------------------------- the first win's pointer

void GameWinPanel::PlaceTriplePointer() {
    if (!GuideTripleGetMask || !GuideTripleGetMask->HasTarget()) {
        return;
    }
    const tw::Rect target = GuideTripleGetMask->TargetRect();
    if (GuideTripleGetPassEvent) {
        tw::RectTransform::Of(GuideTripleGetPassEvent->GetGameObject())
            ->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, target.Center(), target.Size());
    }
    if (GuideTripleGetHint) {
        const float gap = 70;
        tw::RectTransform* hint = tw::RectTransform::Of(*GuideTripleGetHint);
        hint->SetAnchoredPosition(
            {0, target.Center().y - GuideTripleGetMask->Diameter() - gap - hint->Size().y * 0.5f});
    }
    if (GuideTripleGetHand) {
        // A tap: the hand comes in diagonally onto the button's right half, presses and lifts.
        constexpr double tapCycle = 1.1;
        const float wave =
            0.5f + 0.5f * float(std::cos(2 * 3.14159265358979 * std::fmod(Elapsed(), tapCycle) / tapCycle));
        const tw::Vector2 press = target.Center() + tw::Vector2{target.width * 0.2f, -target.height * 0.1f};
        tw::RectTransform::Of(*GuideTripleGetHand)->SetAnchoredPosition(press + tw::Vector2{wave * 40, -wave * 40});
        const float scale = 1.0f - 0.12f * (1 - wave);
        GuideTripleGetHand->GetTransform().SetLocalScale({scale, scale, 1});
    }
}

}  // namespace game
