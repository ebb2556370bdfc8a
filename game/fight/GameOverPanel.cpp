/*
 * Fills a panel with the standing of a fight that has stopped and handles its two ways out. Init
 * computes the texts, bar and button choice from the carried and current scores. The continue
 * click ends in Relive, directly or through a video callback, while the way back banks half the
 * try, saves and loads the board. Both ways out check isLeaving, so once leaving has begun no
 * relive can follow.
 */
#include "game/fight/GameOverPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/BoardText.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/fight/FightController.h"
#include "game/meta/PanelParts.h"
#include "game/player/GameDataManager.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"
#include "game/services/Analytics.h"
#include "game/services/RewardVideo.h"

namespace game {

float GameOverPanel::Progress(int carriedScore, int tryScore, int passScore) {
    if (passScore <= 0) {
        // A pass score of zero or less counts as reached, which also keeps the division below from
        // a zero divisor.
        return 1;
    }
    return std::clamp(float(carriedScore + tryScore) / float(passScore), 0.0f, 1.0f);
}

void GameOverPanel::Init() {
    using namespace panel_parts;
    isLeaving = false;
    const int level = UserData::CurrentFightLevel;
    const int pass = StaticDatas::PassLevelScore();
    // The sum is not capped: 1200 of 1000 reads "1200/1000" while the bar stops at full.
    const int score = UserData::FightScore + GameDataManager::FightScore;
    SetText(TextLevel, board_text::Format(Texts::String_LEVEL, {std::to_string(level)}));
    SetText(TextNextLevel, board_text::Format(Texts::String_LEVEL, {std::to_string(level + 1)}));
    SetText(TextScore, std::to_string(score) + "/" + std::to_string(pass));
    const float progress = Progress(UserData::FightScore, GameDataManager::FightScore, pass);
    SetFill(ImgProgress, progress);
    // The cast drops the fraction, so 455 of 1000 shows 45%.
    SetText(TextProgress, std::to_string(int(progress * 100)) + "%");

    const bool firstLevel = level == 1;
    SetShown(BtnContinue, !firstLevel);
    SetShown(BtnContinueGuide, firstLevel);
    if (animation) {
        animation->Play(firstLevel ? ScaleInGuideClip : ScaleInClip);
    }
}

void GameOverPanel::OnClickContinue() {
    if (isLeaving) {
        return;
    }
    ui::PlayClickSound();
    if (UserData::CurrentFightLevel == 1) {
        Relive();
        return;
    }
    // The video may end after the player went back to the board.
    tw::WeakRef<GameOverPanel> self(this);
    GameHelper::PlayRewardVideo(
        [self] {
            if (GameOverPanel* panel = self.Get()) {
                panel->Relive();
            }
        },
        {}, {}, Texts::VideoParameterFightRelive);
}

void GameOverPanel::Relive() {
    // A video callback can still find the panel alive while the board is loading; the fight must
    // not resume then.
    if (isLeaving) {
        return;
    }
    GetGameObject().SetActive(false);
    if (FightController* fight = FightController::Instance) {
        fight->ContinueGame();
    }
}

void GameOverPanel::OnClickBackToMain() {
    if (isLeaving) {
        return;  // once: a second tap before the board loads would carry the score again
    }
    isLeaving = true;
    tw::Time::SetTimeScale(1);
    GameDataManager::FightNormalBoxCount = 0;
    GameDataManager::FightGoldBoxCount = 0;
    UserData::FightKillEnemyCount += GameDataManager::FightKillNumber / 2;
    // Only this try is halved, rounding down: 300 carried plus a try of 451 gives 525.
    UserData::FightScore += GameDataManager::FightScore / 2;
    Analytics::OnFightLevelGivenUp(UserData::CurrentFightLevel);
    ui::PlayClickSound();
    // The carried half is kept at once, as the won level is.
    GameDataManager::SaveUserDatas();
    tw::SceneManager::LoadScene(Texts::SceneNameMain);
}

}  // namespace game
