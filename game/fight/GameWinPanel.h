#pragma once
// The result of a won fight (or of a distance race, which always ends as a win): the
// progress bar fills to the next level, the sub-scores, the total and the overtaking
// figure come in one after another, the four reward slots count up, and the player takes
// the reward — plainly ("Get", from 5 s) or three times over for a rewarded video
// ("Triple", from 3 s). After the first level is won the triple is free and a tutorial
// pointer shows it. Either way the panel pays once and goes back to the board.
//
// The payment goes through the reward ledger: the coins, diamonds and boxes are owed in
// the stored state from the tap (or the video) to the payment, which credits them all in
// one save, boxes into the counted boxes the board drops. So a game killed at any moment
// after the tap pays the result exactly once, boxes included.
//
// The fight HUD opens it and runs Init() when the fight controller raises "EventOnWin",
// before the level advances.

#include <array>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "game/player/PlayerRecords.h"

namespace tw {
class Animation;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace tw

namespace game {

class Guide;
class PassEvent;

class GameWinPanel : public Component {
public:
    // Timeline, seconds after the panel opens.
    static constexpr float progressDuration = 0.5f;
    static constexpr float startGroupInfosAnimTime = 0.12f;
    static constexpr float startGroupLevelAnimTime = 0.5f;
    static constexpr float startSubScoreJumpTime = 1.0f;
    static constexpr float subScoreJumpDuration = 0.5f;
    static constexpr float startGroupScoreAnimTime = 1.2f;
    static constexpr float showImgRewardBoxBGTime = 1.5f;
    static constexpr float rewardJumpDuration = 0.5f;
    static constexpr float startRewardDiamondAnimTime = 2.0f;
    static constexpr float startRewardCoinAnimTime = 2.1f;
    static constexpr float startRewardNormalBoxAnimTime = 2.2f;
    static constexpr float startRewardGoldBoxAnimTime = 2.3f;
    static constexpr float startBtnTripleGetAnimTime = 3.0f;
    static constexpr float startBtnGetAnimTime = 5.0f;
    // After the video (or the first win's free triple), seconds after it.
    static constexpr float startVideoRewardTime = 0.7f;
    static constexpr float videoRewardDuration = 1.5f;
    static constexpr float videoSucceedHoldTime = 2.0f;
    static constexpr int videoRewardTimes = 3;

    // Set by the panel's layout; a part left out is skipped.
    tw::Text* Title = nullptr;  // the window's ribbon
    tw::Text* TextCongrats = nullptr;
    tw::Text* TextRaceBest = nullptr;  // a distance race's best distance, in the level parts' place
    tw::GameObject* GroupLevelReward = nullptr;
    tw::Text* TextLevelDiamond = nullptr;
    tw::GameObject* GroupProgress = nullptr;
    tw::Image* ImgProgress = nullptr;
    tw::Animation* GroupLevelAnim = nullptr;
    tw::Text* TextLevel = nullptr;
    tw::Text* TextNextLevel = nullptr;
    tw::Animation* GroupInfosAnim = nullptr;
    tw::Text* TextDistanceScore = nullptr;
    tw::Text* TextKillScore = nullptr;
    tw::Text* TextPropScore = nullptr;
    tw::Animation* GroupTotalScoreAnim = nullptr;
    tw::Text* TextTotalScore = nullptr;
    tw::Text* TextExceedOthers = nullptr;
    tw::GameObject* ImgRewardBoxBG = nullptr;
    tw::Animation* DiamondAnim = nullptr;
    tw::Text* TextDiamond = nullptr;
    tw::Animation* CoinAnim = nullptr;
    tw::Text* TextCoin = nullptr;
    tw::Animation* NormalBoxAnim = nullptr;
    tw::Text* TextNormalBoxCount = nullptr;
    tw::Animation* GoldBoxAnim = nullptr;
    tw::Text* TextGoldBoxCount = nullptr;
    tw::Button* BtnTripleGet = nullptr;  // each with its own animation (pop in, then a pulse)
    tw::Button* BtnGet = nullptr;
    tw::GameObject* BtnTripleGetVideoFace = nullptr;  // the video mark and its label
    tw::GameObject* BtnTripleGetFreeFace = nullptr;   // the first win's free triple
    tw::GameObject* GuideTripleGet = nullptr;  // the first win's pointer over BtnTripleGet
    Guide* GuideTripleGetMask = nullptr;
    PassEvent* GuideTripleGetPassEvent = nullptr;
    tw::GameObject* GuideTripleGetHand = nullptr;
    tw::GameObject* GuideTripleGetHint = nullptr;

    // Starts the timeline from the fight that just ended.
    void Init();
    // "Get": the plain result, once.
    void OnClickNormalGet();
    // "Triple": free after the first win, else for a rewarded video; ignored after a get.
    void OnClickVideoGet();

    // The overtaking figure, per cent: by the distance of a race, else by the level won.
    static int ExceedOthersPercent(bool distanceRace, float distance, int level);
    // What the player is owed for a won fight, `times` over; the level's diamonds count
    // only in a level fight.
    static FightReward Result(double coin, double diamond, int normalBoxes, int goldBoxes, int levelDiamond,
                              int times);

    // What tests and the benchmark read.
    bool IsVideoReward() const { return isVideoReward; }
    bool IsClickGetOver() const { return isClickGetOver; }
    double Elapsed() const;

    void Update() override;
    void LateUpdate() override;

private:
    using Step = void (GameWinPanel::*)();
    struct TimedStep {
        float At;
        Step Run;
    };
    static const std::array<TimedStep, 10> timeline;

    void ShowInfos();
    void ShowLevel();
    void ShowTotalScore();
    void ShowRewardBackground();
    void ShowDiamond();
    void ShowCoin();
    void ShowNormalBox();
    void ShowGoldBox();
    void ShowTripleGet();
    void ShowGet();

    void StartVideoReward();
    void ShowCounts(double elapsed);
    void ShowVideoRewardCounts(double sinceVideo);
    void PlaceTriplePointer();
    bool IsFirstWin() const;
    void LeaveForTheBoard();

    // The fight's result, read when the panel opens.
    bool distanceRace = false;
    int subScores[3] = {};  // distance, kill, prop
    double coin = 0;
    double diamond = 0;
    int normalBoxes = 0;
    int goldBoxes = 0;
    int levelDiamond = 0;

    double initTime = 0;
    float startProgress = 0;
    float currentProgress = 0;
    std::array<bool, 10> stepDone{};
    bool isVideoReward = false;
    double videoSucceedTime = 0;
    bool isClickGetOver = false;
    bool isRewardPaid = false;
};

}  // namespace game
