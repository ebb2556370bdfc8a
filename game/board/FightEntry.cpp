/*
 * Gathers what a fight start reports, switches to the fight scene and formats the level's kill
 * progress. EnterLevelFight reads its values from UserData, so the current fight level and drone
 * must be set before the call.
 */
#include "game/board/FightEntry.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"
#include "game/services/Analytics.h"
#include "game/services/RewardVideo.h"

namespace game {

// Names and values alternate, so additions must come in pairs.
std::vector<std::string> FightStartKvs() {
    return {"level",      std::to_string(UserData::UnlockedPlaneLevel),
            "fightLevel", std::to_string(UserData::CurrentFightLevel),
            "drone",      UserData::CurrentDroneId,
            "droneLevel", std::to_string(UserData::GetDroneLevel(UserData::CurrentDroneId))};
}

void EnterLevelFight() {
    GameHelper::LogEvent(UserData::IsNewUser ? Texts::StatisticsEventEnterFightNewUser
                                             : Texts::StatisticsEventEnterFightOldUser,
                         FightStartKvs());
    Analytics::OnFightLevelStarted(UserData::CurrentFightLevel);
    GameDataManager::EnterFightTime = float(tw::Time::GameTime());
    tw::SceneManager::LoadScene(Texts::SceneNameFight);
    GameDataManager::SaveUserDatas();
}

std::string FightLevelProgressText() {
    // At least 1, so that a level needing no kills doesn't divide by zero. With 15 needed, 5 kills
    // give 5 * 100 / 15, shown as 33.33. The result isn't capped, so extra kills show more than
    // 100.
    const int needed = std::max(1, StaticDatas::PassLevelKillEnemyNumber());
    const float progress = float(UserData::FightKillEnemyCount) * 100.0f / float(needed);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(progress));
    return text;
}

}  // namespace game
