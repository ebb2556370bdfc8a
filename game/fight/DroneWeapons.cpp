/*
 * Drives the drone shots that need more than a plain bullet. The flame and the EMP field keep the
 * enemies touching them in an EnemiesInside, fed by the trigger callbacks, and their Update hurts
 * the live ones at a fixed beat. The rocket only steers; the cannon shell hurts the first enemy it
 * meets and bursts into bullets. The objects are pooled, so Init has to clear the state of the
 * previous use before a shot can work again.
 */
#include "game/fight/DroneWeapons.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Animation.h"
#include "game/data/Texts.h"
#include "game/fight/EnemyController.h"
#include "game/fight/FightController.h"
#include "game/fight/GamePoolManager.h"
#include "game/fight/Mover.h"
#include "game/fight/PlayerController.h"

namespace game {

namespace {

// An enemy returned to the pool is still a valid object, so an inactive one has to count as gone
// too.
bool IsLive(const EnemyController* enemy) {
    return enemy && !enemy->IsDead && enemy->GetGameObject().ActiveInHierarchy();
}

EnemyController* EnemyOf(tw::Collider2D& other) {
    tw::GameObject& go = other.GetGameObject();
    // The tag is tested on the collider's own object, while the controller may sit on a parent of
    // it.
    return go.CompareTag(Texts::TagEnemy) ? go.GetComponentInParent<EnemyController>() : nullptr;
}

// The z rotation that turns an object's up axis onto `direction`.
float RotationTowards(Vector2 direction) {
    return std::atan2(-direction.x, direction.y) * tw::Rad2Deg;
}

void ShowHit(std::string_view hitPath, Vector3 at, float life) {
    if (!hitPath.empty() && FightController::Instance) {
        FightController::Instance->SpawnOtherObject(hitPath, at, 0, life);
    }
}

}  // namespace

// ---------------------------------------------------------------- EnemiesInside

void EnemiesInside::Enter(tw::Collider2D& other) {
    EnemyController* enemy = EnemyOf(other);
    if (!enemy) {
        return;
    }
    // Several colliders of one enemy lead to the same controller. A single entry keeps that enemy
    // from being hurt twice in one beat.
    const bool known = std::any_of(enemies.begin(), enemies.end(),
                                   [enemy](const WeakRef<EnemyController>& e) { return e.Get() == enemy; });
    if (!known) {
        enemies.emplace_back(enemy);
    }
}

void EnemiesInside::Exit(tw::Collider2D& other) {
    EnemyController* enemy = EnemyOf(other);
    // For something that is not an enemy the pointer is null, and the call then merely drops
    // entries whose enemy has been destroyed.
    std::erase_if(enemies, [enemy](const WeakRef<EnemyController>& e) { return !e || e.Get() == enemy; });
}

// Removes dead and inactive enemies for good; they return only through a new Enter. The result is
// a separate list, so the set may change while the caller hurts its members. The plain pointers
// are for immediate use and should not be kept.
std::vector<EnemyController*> EnemiesInside::Live() {
    std::erase_if(enemies, [](const WeakRef<EnemyController>& e) { return !IsLive(e.Get()); });
    std::vector<EnemyController*> live;
    live.reserve(enemies.size());
    for (const WeakRef<EnemyController>& enemy : enemies) {
        live.push_back(enemy.Get());
    }
    return live;
}

// ---------------------------------------------------------------- FlamethrowerBullet

void FlamethrowerBullet::Init(const DroneLevelData& data, std::string_view hit) {
    droneLevelData = data;
    hitPath = std::string(hit);
    localScale = {data.FlamethrowerWidth, 1, 1};
    lastAttackTime = tw::Time::GameTime();
    enemys.Clear();
    // Without this a reused flame would leave a fading copy at its first frame without a target.
    lastIsFound = false;
    PutOut();
}

// The burning flame and the waiting one take turns: FoundTarget switches them the other way round.
void FlamethrowerBullet::PutOut() {
    if (FiringEffect) {
        FiringEffect->GetTransform().SetLocalScale({0, 0, 1});
        FiringEffect->SetActive(false);
    }
    if (FireEffect) {
        FireEffect->SetActive(true);
    }
}

Vector3 FlamethrowerBullet::FlameScale() const {
    return FiringEffect ? FiringEffect->GetTransform().LocalScale() : Vector3{};
}

void FlamethrowerBullet::FoundTarget(bool found, Vector3 position, bool change) {
    if (!found) {
        // Only the frame that loses the target leaves a copy, with the size and angle noted in the
        // last burning frame.
        if (lastIsFound) {
            LeaveFadingCopy();
        }
        lastIsFound = false;
        PutOut();
        return;
    }
    const double now = tw::Time::GameTime();
    if (!lastIsFound) {
        // Set only on the change from no target to a target, so a switch to another enemy does not
        // make the flame grow from nothing again.
        startFoundTime = now;
    }
    lastIsFound = true;
    lastPos = position;
    const float distance = (position - GetTransform().Position()).XY().Length();
    // Init sets the base length to 1, so the y scale equals the distance: for a target 4 units
    // away, 1 + (4 - 1) = 4. Halfway through GrowSeconds both width and length are at half, here a
    // length of 2.
    const Vector3 full{localScale.x, localScale.y + (distance - 1), 1};
    const float grown = std::clamp(float(now - startFoundTime) / GrowSeconds, 0.0f, 1.0f);
    lastScale = {full.x * grown, full.y * grown, 1};
    lastRotation = GetTransform().RotationZ();
    if (FiringEffect) {
        FiringEffect->GetTransform().SetLocalScale(lastScale);
        FiringEffect->SetActive(true);
    }
    if (FireEffect) {
        FireEffect->SetActive(false);
    }
    if (change) {
        LeaveFadingCopy();
    }
}

void FlamethrowerBullet::LeaveFadingCopy() {
    if (FireDeadEffectTemplate.empty() || !FightController::Instance) {
        return;
    }
    if (tw::GameObject* copy = FightController::Instance->SpawnOtherObject(
            FireDeadEffectTemplate, GetTransform().Position(), lastRotation, 1)) {
        copy->GetTransform().SetLocalScale(lastScale);
    }
}

void FlamethrowerBullet::Update() {
    const double now = tw::Time::GameTime();
    if (now - lastAttackTime < double(attackInterval)) {
        return;
    }
    // The beat runs on with nobody inside, so an enemy that enters waits for the next beat, at
    // most about one attackInterval.
    lastAttackTime = now;
    for (EnemyController* enemy : enemys.Live()) {
        // The hit appears at the point the flame aims at, not at the enemy hurt, and lasts one
        // beat.
        ShowHit(hitPath, lastPos, attackInterval);
        enemy->OnHurt(droneLevelData.Attack);
    }
}

void FlamethrowerBullet::OnTriggerEnter2D(tw::Collider2D& other) {
    enemys.Enter(other);
}

void FlamethrowerBullet::OnTriggerExit2D(tw::Collider2D& other) {
    enemys.Exit(other);
}

// ---------------------------------------------------------------- EMPBullet

void EMPBullet::Awake() {
    animation = GetGameObject().GetComponent<tw::Animation>();
    mover = GetGameObject().GetComponent<Mover>();
}

void EMPBullet::Init(const DroneLevelData& data, std::string_view hit) {
    droneLevelData = data;
    hitPath = std::string(hit);
    scaleTemp = {data.EMPScalX, 1, 1};
    GetTransform().SetLocalScale(scaleTemp);
    holdTime = data.EMPHoldTime;
    isHolding = false;
    enemys.Clear();
    if (mover) {
        mover->Init();
    }
    if (animation) {
        animation->Play("effects_104_02_start");
    }
    // A Life still running from an earlier use would despawn the reused field too soon.
    StopAllSequences();
    StartSequence(Life());
}

tw::Sequence EMPBullet::Life() {
    co_await tw::WaitSeconds(ChargeSeconds);
    // Enemies are collected during the charge as well, so those already inside are hurt by the
    // first beat. Outside the holding phase Update does no damage.
    isHolding = true;
    lastAttackTime = tw::Time::GameTime() - double(attackInterval);  // the first beat at once
    if (animation) {
        animation->Play("effects_104_02_idle");
    }
    co_await tw::WaitSeconds(holdTime);
    isHolding = false;
    if (animation) {
        animation->Play("effects_104_02_dead");
    }
    co_await tw::WaitSeconds(FadeSeconds);
    GamePoolManager::Instance().Despawn(&GetGameObject());
}

void EMPBullet::Update() {
    if (!isHolding) {
        return;
    }
    const double now = tw::Time::GameTime();
    if (now - lastAttackTime < double(attackInterval)) {
        return;
    }
    lastAttackTime = now;
    for (EnemyController* enemy : enemys.Live()) {
        ShowHit(hitPath, enemy->GetTransform().Position(), 0.2f);
        enemy->OnHurt(droneLevelData.Attack);
    }
}

void EMPBullet::OnTriggerEnter2D(tw::Collider2D& other) {
    enemys.Enter(other);
}

void EMPBullet::OnTriggerExit2D(tw::Collider2D& other) {
    enemys.Exit(other);
}

// ---------------------------------------------------------------- RocketMover

void RocketMover::Init(const DroneLevelData& data) {
    // A record without homing settings keeps the rocket's own.
    auto set = [](float& setting, float value) {
        if (value > 0) {
            setting = value;
        }
    };
    set(trackRate, data.TrackRate);
    set(trackRadius, data.TrackRadius);
    set(trackAngle, data.TrackAngle);
    set(trackAngleSpeed, data.TrackAngleSpeed);
    // Reads the rotation given at the spawn, so Init must come after the shot has been placed.
    velocity = GetTransform().Up() * SpeedY;
    // The first search for a target therefore waits at least trackRate seconds.
    startTime = lastTrackTime = tw::Time::GameTime();
    target.Reset();
    speed = 0;
}

void RocketMover::Update() {
    const double now = tw::Time::GameTime();
    const float deltaTime = tw::Time::DeltaTime();
    if (now - startTime < double(Delay)) {
        // Before the homing starts the rocket loses 20 units per second of upward speed and stops
        // at 0: launched straight up at 10, it stands still after half a second. Its sideways
        // speed is kept.
        velocity.y = std::max(0.0f, velocity.y - 20 * deltaTime);
    } else {
        Track(now, deltaTime);
        // Moves at the frame's mean speed, so the path does not depend on the frame rate.
        const float before = speed;
        speed += deltaTime * acceleratedSpeed;
        // If the speed goes from 4 to 6 in this frame, the step uses 5. Track has run before, so
        // the step already follows the new heading.
        velocity = GetTransform().Up() * ((before + speed) / 2 * ReferenceFrame);
    }
    GetTransform().Translate(velocity * deltaTime);
}

void RocketMover::Track(double now, float deltaTime) {
    FightController* fight = FightController::Instance;
    tw::Transform& transform = GetTransform();
    // A search needs a fight, trackRate seconds since the last one and no live target within
    // trackRadius.
    if (fight && now - lastTrackTime >= double(trackRate) && !StillInReach(target.Get())) {
        lastTrackTime = now;
        target = fight->FindEnemyWithRadiusAndAngle(transform.Position(), transform.RotationZ(), trackRadius,
                                                    trackAngle);
    }
    // A target that dies between two searches is dropped at once, and the rocket flies straight on
    // until the next search.
    if (!IsLive(target.Get())) {
        target.Reset();
        return;
    }
    const Vector2 to = (target->GetTransform().Position() - transform.Position()).XY();
    if (to.SqrLength() <= 0) {
        return;
    }
    // trackAngleSpeed of the way per reference frame.
    const float keep = 1 - std::min(trackAngleSpeed, 1.0f);
    // The power makes the turn independent of the frame rate. At a trackAngleSpeed of 0.5 one
    // reference frame covers half the way, and a frame twice as long covers 1 - 0.25 = 0.75, as
    // two halvings would.
    const float turn = 1 - std::pow(keep, deltaTime / ReferenceFrame);
    const Vector2 up = transform.Up().XY();
    const Vector2 aim = up + (to / to.Length() - up) * turn;
    // With the target straight behind and a turn of 0.5 the two directions cancel out; the rocket
    // then keeps its heading for this frame.
    if (aim.SqrLength() > 0) {
        transform.SetRotationZ(RotationTowards(aim));
    }
}

// The cone only picks a target: a rocket that swings past the one it holds (a fast car
// closing on it) keeps it and turns back, rather than dropping it and flying off the road.
bool RocketMover::StillInReach(const EnemyController* enemy) const {
    if (!IsLive(enemy)) {
        return false;
    }
    const Vector2 to = (enemy->GetTransform().Position() - GetTransform().Position()).XY();
    return to.SqrLength() <= trackRadius * trackRadius;
}

// ---------------------------------------------------------------- CannonBullet

void CannonBullet::Init(double attack, int splitCount) {
    isDead = false;
    currentAttack = attack;
    currentSplitCount = splitCount;
    if (!mover) {
        mover = GetGameObject().GetComponent<Mover>();
        if (mover) {
            mover->Init();
        }
    }
}

void CannonBullet::OnTriggerEnter2D(tw::Collider2D& other) {
    EnemyController* enemy = isDead ? nullptr : EnemyOf(other);
    if (!enemy) {
        return;
    }
    // Marked before anything else, so that a second contact or an exit reported before the shell
    // is reused neither hurts another enemy nor returns it to the pool twice.
    isDead = true;
    enemy->OnHurt(currentAttack);
    Split(*enemy);
    if (FightController::Instance && !SplitEffect.empty()) {
        FightController::Instance->SpawnOtherObject(SplitEffect, GetTransform().Position(), 0, 2);
    }
    GamePoolManager::Instance().Despawn(&GetGameObject());
}

void CannonBullet::Split(EnemyController& hit) {
    if (SplitBullet.empty() || currentSplitCount <= 0) {
        return;
    }
    GamePoolManager& pool = GamePoolManager::Instance();
    const Vector3 at = GetTransform().Position();
    for (int i = 0; i < currentSplitCount; ++i) {
        // Spreads the fragments evenly over the full circle: a count of 4 gives 0, 90, 180 and 270
        // degrees.
        tw::GameObject* fragment = pool.Spawn(SplitBullet, at, 360.0f / float(currentSplitCount) * float(i));
        if (auto* bullet = fragment ? fragment->GetComponent<Bullet>() : nullptr) {
            // Each fragment carries the shell's full attack, not a share of it.
            bullet->Init(currentAttack, {}, false, false, {}, 0);
            // Born inside the car the shell burst on: the fragments fly on to the others.
            bullet->IgnoreEnemy(&hit.GetGameObject());
        }
    }
}

void CannonBullet::OnTriggerExit2D(tw::Collider2D& other) {
    // Leaving a boundary wall's collider ends a shell that has hit nothing, so it does not fly on
    // for ever.
    if (isDead || !GetGameObject().ActiveInHierarchy() ||
        !other.GetGameObject().CompareTag(Texts::TagBoundary)) {
        return;
    }
    isDead = true;
    GamePoolManager::Instance().Despawn(&GetGameObject());
}

}  // namespace game
