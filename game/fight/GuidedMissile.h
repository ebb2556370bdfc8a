#pragma once
// Guided missiles: a manager placed on the entry line announces the missile with a
// warning marker down its lane (and a warning sound, at most once every 2 seconds),
// may follow the player's lane for a moment, then releases the missile, which flies
// down the lane and hurts the car it meets.

#include <string>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/Records.h"

namespace game {

class Mover;

class GuidedMissileManager : public Component {
public:
    std::string WarningTemplate;
    std::string GuidedMissileTemplate;
    float Delay = 1.2f;      // seconds from the warning to the missile
    float TraceTime = 0.8f;  // seconds a lane-aimed warning follows the player

    void Init(bool trace, const std::string& enemyId);
    void OnForceDead();

    void Update() override;

private:
    bool isTrace = false;
    double startTime = 0;
    bool spawned = false;
    std::string enemyStaticDataId;
    WeakRef<tw::GameObject> warning;
};

class GuidedMissileController : public Component {
public:
    std::string Explosion;

    // The damage of a missile or a roadblock at a fight level: the record's, plus
    // (level div 20) x level x 20 from level 20 on.
    static double AttackAtLevel(int defaultAttack, int level);

    void Init(const std::string& enemyId, WeakRef<tw::GameObject> warning);
    void OnForceDead(bool explode);
    double Attack() const { return attack; }

    void Update() override;
    void OnTriggerEnter2D(tw::Collider2D& other) override;
    void OnTriggerExit2D(tw::Collider2D& other) override;

private:
    void Die(bool explode);

    EnemyStaticData staticData;
    double attack = 0;
    WeakRef<tw::GameObject> warning;
    Mover* mover = nullptr;
    bool isDead = false;
};

}  // namespace game
