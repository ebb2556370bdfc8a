#pragma once
// A roadblock lying on the road: touching it hurts the car (each new contact again);
// each barrier piece the car touches breaks. A sprint's end breaks it whole, and the
// remove-roadblock power-up turns every roadblock on the road into a row of coins.

#include <string>
#include <vector>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/events/EventBus.h"
#include "game/data/Records.h"

namespace game {

class Mover;

class RoadblockObject : public Component {
public:
    std::string Explosion;

    void Break();
    void OnTriggerEnter2D(tw::Collider2D& other) override;
};

class RoadblockController : public Component {
public:
    std::string Explosion;
    std::vector<RoadblockObject*> RoadblockObjects;

    void Init(const std::string& enemyId);
    void ObjectsForceDead();
    void OnForceDead();
    double Attack() const { return attack; }
    bool IsDead() const { return isDead; }

    // From the sensor that covers the whole roadblock.
    void OnBlockEnter(tw::Collider2D& other);
    void OnBlockExit(tw::Collider2D& other);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnEnterRemoveRoadblock();

    EnemyStaticData staticData;
    double attack = 0;
    bool isDead = false;
    Mover* mover = nullptr;
    bool moverReady = false;
    tw::Subscription removeListener;
};

// The sensor of a roadblock: a body of its own, so the roadblock learns of the walls.
class RoadblockSensor : public Component {
public:
    RoadblockController* Owner = nullptr;
    void OnTriggerEnter2D(tw::Collider2D& other) override;
    void OnTriggerExit2D(tw::Collider2D& other) override;
};

}  // namespace game
