#pragma once
// A pickup dropped by a killed enemy car: it pops up, falls back with the road, bounces
// off the sides and jumps to the car when it comes within 3 units (or, with the magnet
// on, whenever it is in the lower half of the field). Touching it collects it: coins,
// a gold bar, a diamond, a box, or a timed power-up, each raising its event; every
// pickup is also worth PropScoreFactor points of fight score.

#include <array>
#include <string>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/data/Enums.h"
#include "game/data/Records.h"

namespace tw {
class SpriteRenderer;
}

namespace game {

class DropPropHandler : public Component {
public:
    tw::SpriteRenderer* Icon = nullptr;
    tw::SpriteRenderer* Shadow = nullptr;
    // By kind: 0 coin, 1 diamond, 2 magnet, 3 hit points, 4 sprint, 5 attack up,
    // 6 remove roadblock, 7 enemy disarm, 8 normal box, 9 gold box, 10 and 11 gold bar.
    std::array<tw::SpriteRef, 12> IconSprites;
    std::string explosion;  // collect effect

    static constexpr float speedY = 10;
    static constexpr float speedX = 3;
    static constexpr float acceleratedSpeed = -25;

    void Init(const EnemyStaticData& enemyData);
    DropPropType PropType() const { return propType; }

    // The kind a killed enemy of this type drops; `powerUpDraw` in [0, 1] picks the
    // power-up of an exploding car by the weights of StaticDatas::DropPropProb.
    static DropPropType GetDropPropType(EnemyType enemyType, float powerUpDraw, int fightLevel);
    // What collecting a pickup of this kind pays or starts (the fight counters, events).
    static void DoReward(DropPropType kind, const EnemyStaticData& enemyData, int fightLevel);

    void Update() override;
    void OnTriggerEnter2D(tw::Collider2D& other) override;
    void OnTriggerExit2D(tw::Collider2D& other) override;

private:
    void Collect();

    DropPropType propType = DropPropType::Coin;
    EnemyStaticData enemyStaticData;
    Vector3 velocity;
    float currentSpeed = 0;
    bool collected = false;
};

}  // namespace game
