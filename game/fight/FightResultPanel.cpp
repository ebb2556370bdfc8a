/*
 * Turns the two ending events into a visible result and handles its buttons. Awake subscribes and
 * hides Root; a win or game over event then sets the won flag, writes the text and shows Root.
 * That flag later decides what the return button does before it loads the main scene: pay out a
 * win or report a given-up level. Relive hides the panel again and hands the fight back to
 * FightController.
 */
#include "game/fight/FightResultPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/board/BoardText.h"
#include "game/data/EventNames.h"
#include "game/data/MathUtils.h"
#include "game/data/Texts.h"
#include "game/fight/BGScroller.h"
#include "game/fight/FightController.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"
#include "game/services/Analytics.h"
#include "game/services/RewardVideo.h"

namespace game {

void FightResultPanel::Awake() {
    onWin = Events::Listen(Texts::EventOnWin, [this] { ShowWin(); });
    onGameOver = Events::Listen(Texts::EventOnGameOver, [this] { ShowGameOver(); });
    if (Root) {
        Root->SetActive(false);
    }
}

// The handlers capture this, so the subscriptions are let go along with the panel.
void FightResultPanel::OnDestroy() {
    onWin = {};
    onGameOver = {};
}

// Without a Root the panel counts as hidden, even after an ending.
bool FightResultPanel::IsShown() const {
    return Root && Root->ActiveSelf();
}

void FightResultPanel::ShowWin() {
    won = true;
    std::string line;
    if (GameDataManager::IsInfinityFighting) {
        const float distance = BGScroller::Instance ? BGScroller::Instance->Distance() : 0.0f;
        line = board_text::Format(Texts::String_Distance, {std::to_string(int(distance))});
    } else {
        // The level was raised already: the one just won is the one before.
        line = board_text::Format(Texts::String_LEVEL, {std::to_string(UserData::CurrentFightLevel - 1)});
    }
    // The win clears the try's total; its parts are still there.
    const int total =
        GameDataManager::FightDistanceScore + GameDataManager::FightKillScore + GameDataManager::FightPropScore;
    line += "  " + board_text::Format(Texts::String_TotalScore, {MathUtils::GetSpecialUnitNumber(double(total))});
    if (TextResult) {
        TextResult->SetText(line);
    }
    // Each ending sets the button itself, because an earlier one may have left it in the other
    // state.
    if (BtnRelive) {
        BtnRelive->SetActive(false);
    }
    if (Root) {
        Root->SetActive(true);
    }
}

void FightResultPanel::ShowGameOver() {
    won = false;
    if (TextResult) {
        TextResult->SetText(
            board_text::Format(Texts::String_LEVEL, {std::to_string(UserData::CurrentFightLevel)}) + "  " +
            board_text::Format(Texts::String_TotalScore,
                               {MathUtils::GetSpecialUnitNumber(double(GameDataManager::FightScore))}));
    }
    if (BtnRelive) {
        BtnRelive->SetActive(true);
    }
    if (Root) {
        Root->SetActive(true);
    }
}

void FightResultPanel::OnClickRelive() {
    FightController* fight = FightController::Instance;
    if (!fight || fight->CurrentState != FightState::Lost) {
        return;
    }
    // Also serves as the video's callback, which may run later than the press, so it looks the
    // controller up again instead of reusing the pointer from above.
    auto relive = [this] {
        if (Root) {
            Root->SetActive(false);
        }
        if (FightController::Instance) {
            FightController::Instance->ContinueGame();
        }
    };
    if (UserData::CurrentFightLevel == 1) {
        relive();
    } else {
        GameHelper::PlayRewardVideo(relive, {}, {}, Texts::VideoParameterFightRelive);
    }
}

void FightResultPanel::OnClickReturn() {
    // The paid flag is set before the rewards are added, so a second press cannot pay twice: it
    // matches neither branch and goes straight to loading the scene.
    if (won && !paid) {
        paid = true;
        GameDataManager::AddCoin(GameDataManager::FightCoin);
        GameDataManager::AddDiamond(GameDataManager::FightDiamond);
        // Saved before the scene change, so the payout is stored by the time the fight is left.
        GameDataManager::SaveUserDatas();
    } else if (!won) {
        Analytics::OnFightLevelGivenUp(UserData::CurrentFightLevel);
    }
    tw::SceneManager::LoadScene(Texts::SceneNameMain);
}

}  // namespace game
