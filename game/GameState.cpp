#include "game/GameState.h"

#include "game/data/StaticDatas.h"
#include "game/player/GameConfigUpdate.h"
#include "game/player/GameDataManager.h"
#include "game/player/GameLauncher.h"
#include "game/player/GameSeams.h"
#include "game/player/Initialize.h"
#include "game/player/UserData.h"

namespace game {

void ResetProcessState() {
    StaticDatas::ResetProcessState();
    UserData::ResetProcessState();
    GameDataManager::ResetProcessState();
    GameLauncher::ResetProcessState();
    GameConfigUpdate::ResetProcessState();
    Initialize::ResetProcessState();
    GameSeams::Reset();
}

}  // namespace game
