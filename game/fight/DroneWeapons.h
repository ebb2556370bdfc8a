#pragma once
// The drone shots that are more than a player bullet (DroneController fires them):
//   FlamethrowerBullet  a lasting flame on a muzzle: a pilot flame while nothing is in
//                       reach, else a jet grown to the aim point that burns whatever
//                       is inside it;
//   EMPBullet           a field that rises up the road, holds for a while and hurts
//                       the enemies inside it at a steady beat;
//   RocketMover         launches, slows, then accelerates and homes in on an enemy in
//                       its cone (its hit is the player bullet on the same object);
//   CannonBullet        a shell that bursts on its first enemy into fragments flying
//                       out all round.
// Every time here is game time: in slow motion the shots slow with everything else.

#include <string>
#include <vector>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/sequence/Sequence.h"
#include "game/data/Records.h"
#include "game/data/StaticDatas.h"

namespace tw {
class Animation;
}

namespace game {

class EnemyController;
class Mover;

// Enemies inside a lasting shot, as they enter and leave; dead or recycled ones are
// skipped and dropped.
class EnemiesInside {
public:
    void Enter(tw::Collider2D& other);
    void Exit(tw::Collider2D& other);
    void Clear() { enemies.clear(); }
    // The live ones, in the order they entered.
    std::vector<EnemyController*> Live();

private:
    std::vector<WeakRef<EnemyController>> enemies;
};

class FlamethrowerBullet : public Component {
public:
    static constexpr float GrowSeconds = 0.2f;  // from nothing to the aim point

    // Parts of the template.
    tw::GameObject* FireEffect = nullptr;    // the pilot flame
    tw::GameObject* FiringEffect = nullptr;  // the jet, one unit long at scale one; it takes the scale
    std::string FireDeadEffectTemplate;      // a fading copy of the jet

    void Init(const DroneLevelData& data, std::string_view hitPath);
    void FoundTarget(bool found, Vector3 position, bool change);

    bool IsBurning() const { return lastIsFound; }
    Vector3 FlameScale() const;
    Vector3 AimPoint() const { return lastPos; }

    void Update() override;
    void OnTriggerEnter2D(tw::Collider2D& other) override;
    void OnTriggerExit2D(tw::Collider2D& other) override;

private:
    void PutOut();  // pilot flame only
    void LeaveFadingCopy();

    std::string hitPath;
    DroneLevelData droneLevelData;
    float attackInterval = StaticDatas::DroneHitBeatSeconds;
    double lastAttackTime = 0;
    bool lastIsFound = false;
    Vector3 lastScale;
    float lastRotation = 0;
    Vector3 lastPos;
    Vector3 localScale{1, 1, 1};
    double startFoundTime = 0;
    EnemiesInside enemys;
};

class EMPBullet : public Component {
public:
    static constexpr float ChargeSeconds = 0.2f;  // from the shot to the hold
    static constexpr float FadeSeconds = 0.3f;    // from the end of the hold to the recycling

    void Init(const DroneLevelData& data, std::string_view hitPath);
    bool IsHolding() const { return isHolding; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(tw::Collider2D& other) override;
    void OnTriggerExit2D(tw::Collider2D& other) override;

private:
    tw::Sequence Life();

    tw::Animation* animation = nullptr;
    Mover* mover = nullptr;
    DroneLevelData droneLevelData;
    std::string hitPath;
    float holdTime = 0.5f;
    float attackInterval = StaticDatas::DroneHitBeatSeconds;
    double lastAttackTime = 0;
    bool isHolding = false;
    EnemiesInside enemys;
    Vector3 scaleTemp{1, 1, 1};
};

class RocketMover : public Component {
public:
    // The speed is counted per frame of this many seconds, so a rocket flies the same
    // path at any frame rate and in slow motion.
    static constexpr float ReferenceFrame = 1.0f / 60.0f;

    // Template settings: the launch lasts `Delay` seconds, starting at `SpeedY`.
    float Delay = 0.3f;
    float SpeedY = 6;

    void Init(const DroneLevelData& data);

    EnemyController* Target() const { return target.Get(); }
    Vector3 Velocity() const { return velocity; }

    void Update() override;

private:
    void Track(double now, float deltaTime);
    bool StillInReach(const EnemyController* enemy) const;

    float speed = 0;
    float acceleratedSpeed = 1000;
    float trackRate = 0.01f;
    float trackRadius = 8;
    float trackAngle = 60;
    float trackAngleSpeed = 1;
    Vector3 velocity;
    double startTime = 0;
    double lastTrackTime = 0;
    WeakRef<EnemyController> target;
};

class CannonBullet : public Component {
public:
    // Parts of the template.
    std::string SplitBullet;  // a fragment, a player bullet
    std::string SplitEffect;

    void Init(double attack, int splitCount);

    void OnTriggerEnter2D(tw::Collider2D& other) override;
    void OnTriggerExit2D(tw::Collider2D& other) override;

private:
    void Split(EnemyController& hit);

    double currentAttack = 0;
    int currentSplitCount = 0;
    Mover* mover = nullptr;
    bool isDead = false;
};

}  // namespace game
