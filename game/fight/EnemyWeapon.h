#pragma once
// The weapon an enemy car may carry, and its three bullet kinds: the plain shot
// (BulletEnemy), the cluster bomb that bursts into fragments on the player
// (BulletSplitEnemy) and the beam that holds for half a second (BulletEMPEnemy).
// None of them can be shot down; they are dodged, and a sprint clears them.

#include <string>
#include <vector>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/sequence/Sequence.h"
#include "game/data/Records.h"

namespace tw {
class Animation;
}

namespace game {

class EnemyController;
class PlayerPlane;

enum class EnemyWeaponFindTargetType { None = 0, Fixed = 1, AUTO = 2 };
enum class EnemyWeaponAttackType { SingleTime = 0, StockpileFire = 1, ContinuousFire = 2 };
enum class EnemyWeaponBulletType { Energy = 0, Real = 1, Missile = 2, ClusterBombs = 3, Pulse = 4 };

class EnemyWeapon : public Component {
public:
    // Parts and settings of the template.
    tw::Animation* ShotAnimation = nullptr;
    tw::Transform* MuzzleParent = nullptr;
    tw::Transform* ShotPos = nullptr;  // the muzzle; its rotation is the firing direction
    // Muzzle and bullet templates by bullet type (Energy, Real, Missile, ClusterBombs, Pulse).
    std::string Muzzles[5];
    std::string Bullets[5];
    std::vector<EnemyWeaponFindTargetType> RandomFindTargetTypeLibrary{EnemyWeaponFindTargetType::Fixed};
    std::vector<EnemyWeaponAttackType> RandomAttackTypeLibrary{EnemyWeaponAttackType::SingleTime};
    std::vector<EnemyWeaponBulletType> RandomBulletTypeLibrary{EnemyWeaponBulletType::Real};
    float SingleTimeAttackInterval = 2;
    int SingleTimeAttackMaxCount = 5;
    float SingleTimeAttackAngle = 10;
    float StockpileFireAttackInterval = 0.5f;
    int StockpileFireAttackMaxCount = 4;
    float StockpileFireAttackCycle = 2;
    float ContinuousFireInterval = 3;
    int SplitMaxCount = 5;
    float TrackProb = 0.5f;

    void Init(EnemyController& enemy, const std::string& weaponId, const EnemyStaticData& enemyStaticData);

    // The drawn behaviour, for tests and the bot.
    EnemyWeaponFindTargetType FindTargetType() const { return findTargetType; }
    EnemyWeaponAttackType AttackType() const { return attackType; }
    EnemyWeaponBulletType BulletType() const { return bulletType; }
    int SingleTimeAttackCount() const { return singleTimeAttackCount; }
    int StockpileFireAttackCount() const { return stockpileFireAttackCount; }
    double AttackDamage() const { return attack; }
    // Forces the drawn behaviour (tests and the difficulty tools pin one weapon down).
    void SetBehaviour(EnemyWeaponFindTargetType find, EnemyWeaponAttackType attackKind, EnemyWeaponBulletType bullet,
                      int count);
    // The turns of the bullets of one fan of n: symmetric about the aim, A degrees apart.
    static std::vector<float> FanAngles(int n, float spacing);

    void Update() override;
    // A beam rides on the muzzle: it goes back to the pool with the weapon.
    void OnDisable() override;

private:
    void Aim();
    void Fire(float angle);
    bool Frozen() const;
    void SpawnMuzzle();

    WeakRef<EnemyController> enemyController;
    EnemyWeaponData weaponData;
    double attack = 0;
    EnemyStaticData enemyStaticData;
    EnemyWeaponFindTargetType findTargetType = EnemyWeaponFindTargetType::None;
    EnemyWeaponAttackType attackType = EnemyWeaponAttackType::SingleTime;
    EnemyWeaponBulletType bulletType = EnemyWeaponBulletType::Real;
    WeakRef<tw::GameObject> muzzle;
    double lastAttackTime = 0;
    int singleTimeAttackCount = 1;
    int stockpileFireAttackCount = 1;
    int stockpileFireAttackCycleCount = 0;
    int splitCount = 2;
    bool isTrack = false;
    bool initOver = false;
};

class BulletEnemy : public Component {
public:
    float Speed = 6;
    double Attack = 0;
    std::string explosion;

    void Init(double attack, bool isBoss, bool isTrack);

    void Update() override;
    void OnTriggerEnter2D(tw::Collider2D& other) override;
    void OnTriggerExit2D(tw::Collider2D& other) override;

protected:
    void Burst();
    virtual void OnHitPlayer(PlayerPlane& plane);

    bool isDead = false;
    bool isBoss = false;
    bool isTrack = false;
};

class BulletSplitEnemy : public BulletEnemy {
public:
    std::string SplitBullet;

    void Init(double attack, bool isBoss, bool isTrack, int splitCount);

protected:
    void OnHitPlayer(PlayerPlane& plane) override;

private:
    int splitCount = 2;
};

class BulletEMPEnemy : public Component {
public:
    double Attack = 0;
    std::string explosion;
    tw::GameObject* Beam = nullptr;  // the part switched on and off
    float holdTime = 0.5f;
    float attackInterval = 0.5f;

    void Init(double attack, bool isBoss);
    bool IsHolding() const { return isHolding; }

    void Update() override;
    void OnTriggerEnter2D(tw::Collider2D& other) override;
    void OnTriggerExit2D(tw::Collider2D& other) override;

private:
    tw::Sequence Life();
    void HurtPlane(PlayerPlane& plane);

    bool isDead = false;
    bool isBoss = false;
    bool isHolding = false;
    double lastAttackTime = 0;
    std::vector<WeakRef<PlayerPlane>> planes;
};

}  // namespace game
