#pragma once
// Every enemy car of the fight, the boss included. It drives down the road at its own
// speed, enters the field at double speed and briefly invulnerable, may carry a weapon,
// takes damage from the player's and the drone's shots, rams the player car, and when
// killed counts a kill, explodes and drops its pickups.

#include <string>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/Records.h"

namespace tw {
class SpriteRenderer;
class WorldText;
class CapsuleCollider2D;
class Animation;
}  // namespace tw

namespace game {

class Mover;
class EnemyWeapon;

class EnemyController : public Component {
public:
    // Parts of the template.
    tw::SpriteRenderer* Icon = nullptr;
    tw::SpriteRenderer* Shadow = nullptr;
    tw::SpriteRenderer* Dead = nullptr;  // the wreck
    tw::Transform* OffsetParent = nullptr;
    tw::Transform* HpBar = nullptr;      // the bar display (hidden for the boss)
    tw::Transform* ImgHP = nullptr;      // its fill, scaled along x
    tw::WorldText* TextHP = nullptr;     // the hit points as a number, on the bar
    std::string explosion;
    std::string DropProp;  // pickup template; empty: no pickups
    tw::Transform* ShotParent = nullptr;
    std::string FrozenEffectTemplate;
    float SpawnDitance = 3;
    tw::GameObject* DeadSprite = nullptr;
    tw::CapsuleCollider2D* Collider = nullptr;

    EnemyStaticData StaticData;
    bool IsDead = false;
    bool IsFrozen = false;
    bool IsSpawning = false;
    tw::Animation* ShotAnimation = nullptr;
    tw::Transform* ShotPos = nullptr;

    void Init(const std::string& enemyId);
    void OnHurt(double attack);
    void EnterFrozen(float duration);
    void OnForceDead(bool doExplosion);

    double MaxHp() const { return maxHp; }
    double Hp() const { return hp; }
    double Attack() const { return attack; }
    bool IsSpawnInvincible() const { return isSpawnInvincible; }
    EnemyWeapon* Weapon() const { return weapon.Get(); }

    // Hit points at spawn, before any hit: the type's base, grown by level or, in the
    // distance race, by the number of enemies spawned so far.
    static double HitPointsFor(const EnemyStaticData& data, bool distanceRace, int fightLevel, int spawnedCount);
    // Pickups a killed enemy of this type drops.
    static int DropCountFor(EnemyType type);

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(tw::Collider2D& other) override;
    void OnTriggerExit2D(tw::Collider2D& other) override;

private:
    void OnDead();
    void ShowHp();
    void DespawnWeapon();

    Mover* mover = nullptr;
    double maxHp = 0;
    double hp = 0;
    double attack = 0;
    double startFrozenTime = 0;
    float frozenDuration = 0;
    WeakRef<tw::GameObject> frozenEffect;
    double spawnTime = 0;
    bool isSpawnInvincible = false;
    float spawnDuration = 0.2f;
    float spawnInvincibleDuration = 0.1f;
    WeakRef<EnemyWeapon> weapon;
};

}  // namespace game
