#include "game/player/GameDataManager.h"

#include "game/player/UserData.h"

namespace game {

bool GameDataManager::IsFirstFightGuiding() {
    return UserData::CurrentFightLevel == 1;
}

void GameDataManager::ResetProcessState() {
    BarCounterStaticDataDicByLevel.clear();
    DiscountStaticDataDicByLevel.clear();
}

}  // namespace game
