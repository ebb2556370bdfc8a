#pragma once
// A row of coins lying on the road (the enemy type CoinControler): each coin the car
// drives through pays fight coins; the row goes 5 seconds after it was placed.

#include <vector>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "game/data/Records.h"

namespace game {

class Mover;

// The coin growth of a fight level: 2^((level - 1) / 3) up to level 100 (single
// precision), then 2^33 x the whole part of 1.005^(level - 101).
float FightCoinGrowth(int level);

class CoinObject : public Component {
public:
    EnemyStaticData enemyStaticData;
    void OnTriggerEnter2D(tw::Collider2D& other) override;
};

class CoinController : public Component {
public:
    std::vector<CoinObject*> CoinObjects;
    static constexpr float LifeSeconds = 5;

    void Init(const std::string& enemyId);

    void Awake() override;
    void Update() override;

private:
    EnemyStaticData staticData;
    bool isDead = false;
    double spawnTime = 0;
    Mover* mover = nullptr;
    bool moverReady = false;
};

}  // namespace game
