#include "game/GameState.h"

#include "engine/core/SceneManager.h"
#include "game/board/UIManager.h"
#include "game/data/StaticDatas.h"
#include "game/fight/BGScroller.h"
#include "game/fight/FightController.h"
#include "game/fight/GamePoolManager.h"
#include "game/meta/GuideManager.h"
#include "game/meta/QuestsManager.h"
#include "game/player/GameConfigUpdate.h"
#include "game/player/GameDataManager.h"
#include "game/player/GameLauncher.h"
#include "game/player/Initialize.h"
#include "game/player/SaveStatus.h"
#include "game/player/UserData.h"
#include "game/scenes/MainScene.h"
#include "game/services/Analytics.h"
#include "game/services/RewardVideo.h"

namespace game {

void ResetProcessState() {
    StaticDatas::ResetProcessState();
    UserData::ResetProcessState();
    SaveStatus::ResetProcessState();
    GameDataManager::ResetProcessState();
    GameLauncher::ResetProcessState();
    GameConfigUpdate::ResetProcessState();
    Initialize::ResetProcessState();
    QuestsManager::ResetProcessState();
    GuideManager::ResetProcessState();
    Analytics::ResetProcessState();
    GameHelper::ResetRewardVideoState();
    MainScene::EnableDebugMenu(false);
    UIManager::Instance = nullptr;  // the controllers of scenes that no longer exist
    FightController::Instance = nullptr;
    BGScroller::Instance = nullptr;
    GamePoolManager::ResetProcessState();
    // A launch registers the scenes it can load; one left from an earlier launch in the
    // same process would be loaded by a launch that never asked for it.
    tw::SceneManager::Clear();
}

}  // namespace game
