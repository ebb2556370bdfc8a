#pragma once
// The player's car in the fight, in three parts:
//   PlayerController  what the fight controller spawns: it moves with the drag, tilts
//                     the car, makes the camera follow, sets the time scale (0.01 while
//                     no finger is down, 1 while one is) and reports the last car's death;
//   PlayerPlane       one car under it: hit points, gun, power-up effects, its drone;
//   Bullet            one of its shots.

#include <string>
#include <vector>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/EventBus.h"
#include "game/data/Records.h"

namespace tw {
class SpriteRenderer;
}  // namespace tw

namespace game {

class PlayerPlane;
class DroneController;
class Mover;
class SpriteFade;

enum class PlayerDeadSource { ByEnemyCar = 0, ByEnemyBullet = 1, ByBossBullet = 2, ByRoadblock = 3, ByGuidedMissile = 4 };
std::string_view PlayerDeadSourceName(PlayerDeadSource source);

class PlayerController : public Component {
public:
    std::string PlayerCarTemplate;  // set in the template
    bool Moving = false;            // a finger is down on the touch area
    std::vector<WeakRef<PlayerPlane>> planes;
    bool moveY = false;  // nothing sets it: dragging moves the car sideways only

    void Init();
    void OnFireDown() { Moving = true; }
    void OnFireUp() { Moving = false; }
    // A drag step in reference units (the touch area converts screen pixels).
    void OnFireDrag(Vector2 delta);
    void OnPlaneDead(PlayerPlane& plane);
    // The upward speed of the drive-off after a won level (0 until the finish line stops).
    void StartDriveOff() { driveOffSpeed = 1; }

    float TimeScaleNow() const { return timeScale; }
    float CarAngle() const { return targetCarAngle; }

    void Update() override;
    void FixedUpdate() override;

private:
    void InitSinglePlayer();
    void UpdatePos(Vector2 delta);

    float targetCarAngle = 0;
    float timeScale = 0.01f;
    float driveOffSpeed = 0;
};

class PlayerPlane : public Component {
public:
    // Parts of the template.
    tw::Transform* Car = nullptr;  // the tilted body
    tw::SpriteRenderer* Icon = nullptr;
    tw::SpriteRenderer* Shadow = nullptr;
    std::string Shot;  // bullet template
    tw::Transform* ShotPos = nullptr;
    tw::Transform* FireParent = nullptr;
    SpriteFade* FireAnimation = nullptr;  // the muzzle flash
    std::string playerExplosion;
    tw::Transform* DronePos = nullptr;

    WeakRef<PlayerController> Controller;
    WeakRef<tw::GameObject> DroneGo;  // the drone body, created at the first Init with a drone
    bool IsDead = false;

    void Init(PlayerController& ctrl, int level);
    void OnHurt(double damage, PlayerDeadSource deadSource);
    void RecoverHp();

    double MaxHp() const { return maxHp; }
    double CurrentHp() const { return currentHp; }
    const PlaneStaticData& StaticData() const { return planeStaticData; }
    // The escorting drone, null when none is selected.
    DroneController* Drone() const;
    // Shots fired so far (each shot is one pattern, or the attack-up fan).
    int ShotCount() const { return shotCount; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitDrone();
    void Fire();
    void FirePattern(const BulletPattern& pattern, std::string_view hitPath);
    void OnDead();
    void OnEnterMagnetism();
    void OnEnterAttackUp();
    void OnEnterSprint();
    void DespawnEffect(WeakRef<tw::GameObject>& effect);
    WeakRef<tw::GameObject> SpawnEffect(std::string_view path, Vector3 localPosition = {});

    PlaneStaticData planeStaticData;
    CarResourceData carResourceData;
    double maxHp = 0;
    double currentHp = 0;
    float fireRate = 0.25f;
    double nextFire = 0;
    std::vector<BulletPattern> bulletSpawnInfos;
    WeakRef<tw::GameObject> fireEffect;
    WeakRef<tw::GameObject> effectMagnetism, effectAttackUp, effectAttackUp1;
    WeakRef<tw::GameObject> effectSprint, effectSprint1, effectSprint2, effectSprint3, effectSprint4;
    bool inited = false;
    int shotCount = 0;
    std::vector<tw::Subscription> listeners;
};

class Bullet : public Component {
public:
    tw::SpriteRenderer* Icon = nullptr;
    tw::SpriteRenderer* Shadow = nullptr;

    void Init(double attack, std::string_view bulletPath, bool frozen, bool dontDestroy, std::string_view hitPath,
              float hurtInterval);
    // Passes through this enemy (a shell's fragments and the car it burst on); Init forgets it.
    void IgnoreEnemy(tw::GameObject* enemy) { ignored = enemy; }
    double Attack() const { return currentAttack; }

    void OnTriggerEnter2D(tw::Collider2D& other) override;
    void OnTriggerStay2D(tw::Collider2D& other) override;
    void OnTriggerExit2D(tw::Collider2D& other) override;

private:
    bool Ignores(const tw::Collider2D& other) const;
    void Hit(tw::GameObject& enemy);
    void ShowHitEffect(tw::GameObject& enemy);

    double currentAttack = 0;
    bool canFroze = false;
    bool dontDestroy = false;
    std::string hitPath;
    bool isDead = false;
    Mover* mover = nullptr;
    double lastHurtTime = 0;
    float hurtInterval = 0;
    WeakRef<tw::GameObject> ignored;
};

}  // namespace game
