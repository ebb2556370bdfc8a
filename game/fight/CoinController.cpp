/*
 * Pays fight coins for each coin the player touches and returns the whole row to the pool when its
 * time is up. CoinController::Init must run on every spawn, since it shows the collected coins
 * again and gives them the enemy data their payout is worked out from.
 */
#include "game/fight/CoinController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/fight/GamePoolManager.h"
#include "game/fight/Mover.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"

namespace game {

float FightCoinGrowth(int level) {
    if (level <= 100) {
        return std::pow(2.0f, float(level - 1) / 3.0f);
    }
    // Level 101 gives 2^33, the same as level 100. The floor then holds that value until 1.005^139
    // passes 2, at level 240.
    return std::pow(2.0f, 33.0f) * std::floor(std::pow(1.005f, float(level - 101)));
}

void CoinObject::OnTriggerEnter2D(tw::Collider2D& other) {
    if (!GetGameObject().ActiveSelf() || !other.GetGameObject().CompareTag(Texts::TagPlayer)) {
        return;
    }
    GameDataManager::AddFightCoin(double(float(enemyStaticData.DefaultCoin) * FightCoinGrowth(UserData::CurrentFightLevel)));
    GetGameObject().SetActive(false);
}

void CoinController::Awake() {
    mover = GetGameObject().GetComponent<Mover>();
}

void CoinController::Init(const std::string& enemyId) {
    spawnTime = tw::Time::GameTime();
    isDead = false;
    staticData = StaticDatas::EnemyStaticDataDic.at(enemyId);
    for (CoinObject* coin : CoinObjects) {
        coin->GetGameObject().SetActive(true);
        coin->enemyStaticData = staticData;
    }
    // The mover is initialised on the first spawn only; moverReady survives reuse.
    if (mover && !moverReady) {
        mover->Init();
        moverReady = true;
    }
}

void CoinController::Update() {
    if (!isDead && tw::Time::GameTime() - spawnTime >= double(LifeSeconds)) {
        isDead = true;
        GamePoolManager::Instance().Despawn(&GetGameObject());
    }
}

}  // namespace game
