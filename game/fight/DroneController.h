#pragma once
// The drone escort of the player's car: two drone bodies, one on each side, that fire
// on their own while the fight is on, whether or not a finger is down. The player car
// creates it once ("FightAssets/DronePrefab/Drone", under its DronePos) and calls Init
// with the selected drone at each of its own Inits; the drone's record decides the
// weapon (its DroneType) and the level record its strength. Images are tinted by
// level with a hue turn, as in the hangar.
//
// Weapons: Gatling and Shotgun fire player bullets; Rocket a homing rocket; EMP a
// rising field; Flamethrower two lasting flames that aim at the nearest enemy in their
// cone; Frozen freezing shots from bodies that sweep to and fro; Thunder piercing
// bolts; Cannon shells that burst into fragments (DroneWeapons.h).

#include <string>
#include <vector>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/Records.h"

namespace tw {
class Animation;
class SpriteRenderer;
}  // namespace tw

namespace game {

class FlamethrowerBullet;
class SpriteFade;

class DroneController : public Component {
public:
    static constexpr float FlamethrowerChangePosInterval = 0.3f;  // seconds between two aim points
    static constexpr float FlamethrowerAimSpread = 0.5f;          // radius of the aim points round an enemy

    // Parts of the template.
    tw::Transform* Left = nullptr;  // the two bodies; they turn
    tw::Transform* Right = nullptr;
    tw::Animation* LeftAnimation = nullptr;
    tw::Animation* RightAnimation = nullptr;
    tw::SpriteRenderer* DroneLeft = nullptr;
    tw::SpriteRenderer* DroneRight = nullptr;
    tw::SpriteRenderer* ShadowLeft = nullptr;  // their shadows on the road
    tw::SpriteRenderer* ShadowRight = nullptr;
    tw::Transform* ShotPosLeft = nullptr;  // the muzzles
    tw::Transform* ShotPosRight = nullptr;
    tw::Transform* FireLeftParent = nullptr;  // holders of the muzzle effects
    tw::Transform* FireRightParent = nullptr;
    SpriteFade* FireLeftAnimation = nullptr;  // the muzzle flashes, found on the spawned effects
    SpriteFade* FireRightAnimation = nullptr;

    void Init(const std::string& realDroneId);

    bool Inited() const { return inited; }
    const DroneStaticData& StaticData() const { return cacheDroneData; }
    const DroneLevelData& LevelData() const { return levelData; }
    int Level() const { return level; }
    // The patterns in the order they will fire next.
    const std::vector<BulletPattern>& Patterns() const { return bulletSpawnInfos; }
    // The damage of a shot: the level's, else the drone's own.
    double Damage() const;
    FlamethrowerBullet* FlameLeft() const;
    FlamethrowerBullet* FlameRight() const;

    void Update() override;

private:
    void ShowLook();
    void LoadFireMuzzles();
    void StartWeapon();
    void Fire();
    void PlayMuzzleFlashes();
    void FireShot(tw::Transform& body, tw::Transform& muzzle, const BulletSpawnInfo& info, double damage,
                  WeakRef<FlamethrowerBullet>& flameSlot);
    void UpdateFlamethrower(double now);
    void UpdateEffects(double now);
    void DespawnFlames();
    void ResetBodies();

    DroneStaticData cacheDroneData;
    DroneLevelData levelData;
    int level = 0;
    std::string Shot;  // the shot template
    double lastAttackTime = 0;
    std::vector<BulletPattern> bulletSpawnInfos;
    bool inited = false;
    std::vector<double> lastEffectTimes;
    std::vector<bool> effectShowings;
    bool GatlingFireOpened = false;
    bool FireMuzzleLoaded = false;
    std::string loadedMuzzlePath;
    WeakRef<tw::GameObject> fireLeft, fireRight;  // the spawned muzzle effects
    WeakRef<FlamethrowerBullet> flamethrowerBulletLeft, flamethrowerBulletRight;
    double flamethrowerlastChangePosTime = -1e9;
    Vector3 flamethrowerRandomPos;
};

}  // namespace game
