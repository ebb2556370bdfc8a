/*
 * Aims and fires the weapon of an enemy car and runs the shots it sends out. EnemyWeapon::Init
 * draws the aiming, attack and bullet kinds, Update waits out the interval of the attack kind, and
 * Fire spawns the bullet and starts it with the matching Init. Plain and splitting bullets fly by
 * themselves until they hit the player or leave the field, while a beam rides on the muzzle and
 * follows a fixed timeline. Weapons, muzzle effects and bullets are all pooled, so each Init has
 * to reset what the last use left behind.
 */
#include "game/fight/EnemyWeapon.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Animation.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/fight/EnemyController.h"
#include "game/fight/FightController.h"
#include "game/fight/FightRandom.h"
#include "game/fight/GamePoolManager.h"
#include "game/fight/PlayerController.h"
#include "game/player/UserData.h"

namespace game {

namespace {

// Entries are equally likely, so a value listed twice in a library of three comes up two times in
// three.
template <class T>
T Draw(const std::vector<T>& library, T fallback) {
    return library.empty() ? fallback : library[std::size_t(FightRandom::RangeInt(0, int(library.size())))];
}

// The rotation whose up axis is `up`.
float RotationOf(Vector2 up) {
    // Angles run counterclockwise from straight up: (0, 1) gives 0, (-1, 0) gives 90 and (1, 0)
    // gives -90.
    return std::atan2(-up.x, up.y) * tw::Rad2Deg;
}

bool Fighting() {
    return FightController::Instance && FightController::Instance->CurrentState == FightState::Fighting;
}

// Where the player's car is, if there is one.
bool PlayerPosition(Vector3& position) {
    FightController* fight = FightController::Instance;
    PlayerController* player = fight ? fight->PlayerController.Get() : nullptr;
    if (!player) {
        return false;
    }
    position = player->GetTransform().Position();
    return true;
}

// Turns `transform`'s up axis `t` of the way toward the unit direction `d`.
void TurnToward(tw::Transform& transform, Vector2 d, float t) {
    const Vector2 up = transform.Up().XY();
    // The share t is applied per call, not per second, so the turn rate follows the frame rate.
    // For a target 90 degrees away, t = 0.05 turns by about 3 degrees.
    const Vector2 blended = Vector2::Lerp(up, d, t);
    // Opposite directions can cancel out to nearly nothing, which has no angle; the rotation is
    // then left as it was.
    if (blended.SqrLength() > 1e-12f) {
        transform.SetRotationZ(RotationOf(blended));
    }
}

}  // namespace

// ---------------------------------------------------------------- EnemyWeapon

std::vector<float> EnemyWeapon::FanAngles(int n, float spacing) {
    std::vector<float> angles;
    for (int i = 1; i <= n; ++i) {
        // Centres the fan on 0. With a spacing of 10, three shots get -10, 0 and 10, two get -5
        // and 5, and a count of 0 gives no shots.
        angles.push_back(float(i - 1) * spacing - float(n - 1) * spacing / 2);
    }
    return angles;
}

void EnemyWeapon::Init(EnemyController& enemy, const std::string& weaponId, const EnemyStaticData& data) {
    // Update does nothing until this is true again at the end, so a half prepared weapon does not
    // fire.
    initOver = false;
    enemyController = &enemy;
    enemyStaticData = data;
    weaponData = StaticDatas::EnemyWeaponDataDic.at(weaponId);
    // Shots use the weapon's own attack value; the car's attack applies to ramming.
    attack = weaponData.Attack;
    findTargetType = Draw(RandomFindTargetTypeLibrary, EnemyWeaponFindTargetType::None);
    attackType = Draw(RandomAttackTypeLibrary, EnemyWeaponAttackType::SingleTime);
    bulletType = Draw(RandomBulletTypeLibrary, EnemyWeaponBulletType::Real);
    // Continuous fire works only with the beam, so it overrides the drawn bullet kind. This has to
    // come before SpawnMuzzle, which picks its effect by bulletType.
    if (attackType == EnemyWeaponAttackType::ContinuousFire) {
        bulletType = EnemyWeaponBulletType::Pulse;
    }
    SpawnMuzzle();
    // The + 1 makes the maximum itself possible, as the upper bound is exclusive: a maximum of 3
    // gives 1 to 3. A split starts at 2 fragments.
    singleTimeAttackCount = FightRandom::RangeInt(1, SingleTimeAttackMaxCount + 1);
    stockpileFireAttackCount = FightRandom::RangeInt(1, StockpileFireAttackMaxCount + 1);
    splitCount = FightRandom::RangeInt(2, SplitMaxCount + 1);
    isTrack = FightRandom::Value() < TrackProb;
    stockpileFireAttackCycleCount = 0;
    // Counting from now makes the first attack wait its full interval.
    lastAttackTime = tw::Time::GameTime();
    GetTransform().SetLocalRotationZ(0);
    initOver = true;
}

void EnemyWeapon::SetBehaviour(EnemyWeaponFindTargetType find, EnemyWeaponAttackType attackKind,
                               EnemyWeaponBulletType bullet, int count) {
    // Replaces the draws of Init with fixed choices, so it has to be called after Init to last.
    // The one count serves both volleys and bursts, while tracking and the split count stay as
    // drawn.
    findTargetType = find;
    attackType = attackKind;
    bulletType = attackKind == EnemyWeaponAttackType::ContinuousFire ? EnemyWeaponBulletType::Pulse : bullet;
    singleTimeAttackCount = count;
    stockpileFireAttackCount = count;
    stockpileFireAttackCycleCount = 0;
    SpawnMuzzle();
}

void EnemyWeapon::SpawnMuzzle() {
    GamePoolManager& pool = GamePoolManager::Instance();
    // Also called when the bullet kind changes, so the previous effect goes back first. An empty
    // path means this kind has no muzzle effect.
    if (muzzle) {
        pool.Despawn(muzzle.Get());
    }
    muzzle.Reset();
    const std::string& path = Muzzles[int(bulletType)];
    if (!path.empty() && MuzzleParent) {
        if (tw::GameObject* go = pool.Spawn(path, MuzzleParent->Position(), 0, MuzzleParent)) {
            go->GetTransform().SetLocalPosition({});
            go->GetTransform().SetLocalRotationZ(0);
            go->GetTransform().SetLocalScale({1, 1, 1});
            muzzle = go;
        }
    }
}

bool EnemyWeapon::Frozen() const {
    const EnemyController* enemy = enemyController.Get();
    return enemy && enemy->IsFrozen;
}

void EnemyWeapon::Update() {
    if (!initOver) {
        return;
    }
    // Aiming comes before the checks below, so a weapon already follows the player while its car
    // is still entering the field.
    if (findTargetType == EnemyWeaponFindTargetType::AUTO) {
        Aim();
    }
    const EnemyController* enemy = enemyController.Get();
    Vector3 player;
    // No shots outside the fighting state, without a player car, or while the own car is entering
    // or dead.
    if (!Fighting() || !PlayerPosition(player) || !enemy || enemy->IsSpawning || enemy->IsDead) {
        return;
    }
    const double now = tw::Time::GameTime();
    // A freeze doubles every wait instead of stopping the weapon: an interval of 2 seconds becomes
    // 4.
    const float slow = Frozen() ? 2.0f : 1.0f;
    switch (attackType) {
        case EnemyWeaponAttackType::SingleTime:
            if (now - lastAttackTime >= double(SingleTimeAttackInterval * slow)) {
                for (float angle : FanAngles(singleTimeAttackCount, SingleTimeAttackAngle)) {
                    Fire(angle);
                }
                lastAttackTime = now;
            }
            break;
        case EnemyWeaponAttackType::StockpileFire: {
            // The long wait comes before the first shot of a burst, the short one between its
            // shots.
            const float wait = stockpileFireAttackCycleCount == 0 ? StockpileFireAttackCycle : StockpileFireAttackInterval;
            if (now - lastAttackTime >= double(wait * slow)) {
                ++stockpileFireAttackCycleCount;
                Fire(0);
                // The burst ends once the counter exceeds the count, so a count of 2 fires three
                // shots before the long wait returns.
                if (stockpileFireAttackCount < stockpileFireAttackCycleCount) {
                    stockpileFireAttackCycleCount = 0;
                }
                lastAttackTime = now;
            }
            break;
        }
        case EnemyWeaponAttackType::ContinuousFire:
            if (now - lastAttackTime >= double(ContinuousFireInterval * slow)) {
                Fire(0);
                lastAttackTime = now;
            }
            break;
    }
}

void EnemyWeapon::OnDisable() {
    if (!ShotPos) {
        return;
    }
    // Beams are parented to ShotPos, so they must go back to the pool before the weapon is used
    // again. The loop runs over a copy, since despawning can change the child list.
    std::vector<tw::Transform*> riding = ShotPos->Children();
    for (tw::Transform* child : riding) {
        if (child->GetGameObject().GetComponent<BulletEMPEnemy>()) {
            GamePoolManager::Instance().Despawn(child);
        }
    }
}

void EnemyWeapon::Aim() {
    const EnemyController* enemy = enemyController.Get();
    Vector3 player;
    // Up to and including DisableBossAimLevel weapons do not aim at all.
    if (!enemy || !PlayerPosition(player) || UserData::CurrentFightLevel <= StaticDatas::DisableBossAimLevel) {
        return;
    }
    const Vector2 to = (player - enemy->GetTransform().Position()).XY();
    if (to.SqrLength() <= 0) {
        return;
    }
    const Vector2 d = to / to.Length();
    const Vector2 down = (-enemy->GetTransform().Up()).XY();
    // Rounding can push the dot product slightly past 1, for which acos gives no number, hence the
    // clamp.
    const float angle = std::acos(std::clamp(Vector2::Dot(d, down), -1.0f, 1.0f)) * tw::Rad2Deg;
    // The weapon follows the player only within 45 degrees of the car's downward direction.
    // Outside that cone it keeps its last rotation.
    if (angle < 45) {
        TurnToward(GetTransform(), d, 0.05f);
    }
}

void EnemyWeapon::Fire(float angle) {
    if (ShotAnimation) {
        // Stopped first so that each shot plays the animation from its start.
        ShotAnimation->Stop();
        ShotAnimation->Play();
    }
    FightController* fight = FightController::Instance;
    const std::string& path = Bullets[int(bulletType)];
    if (!fight || path.empty()) {
        return;
    }
    tw::Transform& from = ShotPos ? *ShotPos : GetTransform();
    tw::GameObject* bullet =
        GamePoolManager::Instance().Spawn(path, from.Position(), from.RotationZ() + angle, fight->OthersParent);
    if (!bullet) {
        return;
    }
    const bool boss = enemyStaticData.Type == EnemyType::BossCar;
    if (attackType == EnemyWeaponAttackType::ContinuousFire) {
        // The beam hangs on the muzzle so that it moves and turns with the weapon. Its local
        // values are then reset, as Spawn placed it in world terms.
        bullet->GetTransform().SetParent(&from, false);
        bullet->GetTransform().SetLocalPosition({});
        bullet->GetTransform().SetLocalRotationZ(0);
        bullet->GetTransform().SetLocalScale({1, 1, 1});
        if (auto* beam = bullet->GetComponent<BulletEMPEnemy>()) {
            beam->Init(attack, boss);
        }
    } else if (bulletType == EnemyWeaponBulletType::ClusterBombs) {
        if (auto* bomb = bullet->GetComponent<BulletSplitEnemy>()) {
            bomb->Init(attack, boss, isTrack, splitCount);
        }
    } else if (auto* shot = bullet->GetComponent<BulletEnemy>()) {
        shot->Init(attack, boss, isTrack);
    }
}

// ---------------------------------------------------------------- BulletEnemy

void BulletEnemy::Init(double damage, bool boss, bool track) {
    // The trigger handlers ignore a bullet whose isDead is set, so a reused one must have it
    // cleared here.
    Attack = damage;
    isBoss = boss;
    isTrack = track;
    isDead = false;
}

void BulletEnemy::Update() {
    tw::Transform& transform = GetTransform();
    Vector3 player;
    if (isTrack && PlayerPosition(player)) {
        const Vector2 to = (player - transform.Position()).XY();
        if (to.SqrLength() > 0) {
            // A gentle pull, about 1.2 degrees a frame for a target 90 degrees away, so a tracking
            // shot can still be dodged.
            TurnToward(transform, to / to.Length(), 0.02f);
        }
    }
    // Moves along its own up axis after the turn. With Speed 8 and a speed factor of 0.5 it covers
    // 12 units a second.
    transform.Translate(transform.Up() * (tw::Time::DeltaTime() * Speed * (1 + FightController::CurrentSpeedFactor())));
    // Shots still in the air when the fight is won burst, so they can no longer hurt the player.
    if (!isDead && FightController::Instance && FightController::Instance->CurrentState == FightState::Win) {
        Burst();
    }
}

void BulletEnemy::Burst() {
    isDead = true;
    if (FightController::Instance && !explosion.empty()) {
        FightController::Instance->SpawnOtherObject(explosion, GetTransform().Position(), 0, 2);
    }
    GamePoolManager::Instance().Despawn(&GetGameObject());
}

void BulletEnemy::OnTriggerEnter2D(tw::Collider2D& other) {
    if (isDead || !other.GetGameObject().CompareTag(Texts::TagPlayer)) {
        return;
    }
    if (auto* plane = other.GetGameObject().GetComponent<PlayerPlane>()) {
        // Marked before the hit is dealt, so another contact in the meantime does not count as a
        // second hit.
        isDead = true;
        OnHitPlayer(*plane);
        Burst();
    }
}

void BulletEnemy::OnHitPlayer(PlayerPlane& plane) {
    plane.OnHurt(Attack, isBoss ? PlayerDeadSource::ByBossBullet : PlayerDeadSource::ByEnemyBullet);
}

void BulletEnemy::OnTriggerExit2D(tw::Collider2D& other) {
    if (isDead || !GetGameObject().ActiveInHierarchy() || !other.GetGameObject().CompareTag(Texts::TagBoundary)) {
        return;
    }
    // Leaving any of the four walls ends the bullet without an explosion.
    isDead = true;
    GamePoolManager::Instance().Despawn(&GetGameObject());
}

// ---------------------------------------------------------------- BulletSplitEnemy

void BulletSplitEnemy::Init(double damage, bool boss, bool track, int count) {
    BulletEnemy::Init(damage, boss, track);
    splitCount = count;
}

void BulletSplitEnemy::OnHitPlayer(PlayerPlane& plane) {
    BulletEnemy::OnHitPlayer(plane);
    if (SplitBullet.empty()) {
        return;
    }
    const Vector3 at = GetTransform().Position();
    // Spreads the fragments evenly over a full circle: four fly at 0, 90, 180 and 270 degrees.
    // Each carries the full attack of the bomb and its tracking. The base class bursts the bomb
    // itself afterwards.
    for (int i = 0; i < splitCount; ++i) {
        tw::GameObject* fragment =
            GamePoolManager::Instance().Spawn(SplitBullet, at, 360.0f / float(splitCount) * float(i));
        if (auto* shot = fragment ? fragment->GetComponent<BulletEnemy>() : nullptr) {
            shot->Init(Attack, isBoss, isTrack);
        }
    }
}

// ---------------------------------------------------------------- BulletEMPEnemy

void BulletEMPEnemy::Init(double damage, bool boss) {
    isDead = false;
    Attack = damage;
    isBoss = boss;
    isHolding = false;
    // Planes recorded in an earlier use must not be hurt by this beam.
    planes.clear();
    GetTransform().SetLocalScale({1, 1, 1});
    if (Beam) {
        Beam->SetActive(false);
    }
    // A timeline left over from the last use would otherwise despawn this beam too early.
    StopAllSequences();
    StartSequence(Life());
}

tw::Sequence BulletEMPEnemy::Life() {
    // The timeline is 0.5 seconds of warning, 0.2 of opening, holdTime of steady beam and 0.3 of
    // fading. A holdTime of 2 makes 3 seconds in all.
    co_await tw::WaitSeconds(0.5f);
    if (Beam) {
        Beam->SetActive(true);
    }
    co_await tw::WaitSeconds(0.2f);
    isHolding = true;
    // The first repeated hit therefore comes one attackInterval after the hold begins.
    lastAttackTime = tw::Time::GameTime();
    auto* animation = GetGameObject().GetComponent<tw::Animation>();
    if (animation) {
        animation->Play("effects_104_02_idle");
    }
    co_await tw::WaitSeconds(holdTime);
    isHolding = false;
    if (animation) {
        animation->Play("effects_104_02_dead");
    }
    co_await tw::WaitSeconds(0.3f);
    isDead = true;
    GamePoolManager::Instance().Despawn(&GetGameObject());
}

void BulletEMPEnemy::Update() {
    if (!isHolding) {
        return;
    }
    const double now = tw::Time::GameTime();
    if (now - lastAttackTime >= double(attackInterval)) {
        lastAttackTime = now;
        // Works on a copy, because hurting a plane can lead to a trigger exit that changes the
        // list. The weak references cover planes destroyed meanwhile.
        std::vector<WeakRef<PlayerPlane>> inside = planes;
        for (const WeakRef<PlayerPlane>& plane : inside) {
            if (plane) {
                HurtPlane(*plane);
            }
        }
    }
}

void BulletEMPEnemy::OnTriggerEnter2D(tw::Collider2D& other) {
    if (isDead || !other.GetGameObject().CompareTag(Texts::TagPlayer)) {
        return;
    }
    if (auto* plane = other.GetGameObject().GetComponent<PlayerPlane>()) {
        planes.emplace_back(plane);
        // Contact hurts at once; Update adds the repeated hits while the beam holds.
        HurtPlane(*plane);
    }
}

void BulletEMPEnemy::OnTriggerExit2D(tw::Collider2D& other) {
    if (auto* plane = other.GetGameObject().GetComponent<PlayerPlane>()) {
        // Drops expired references along with the plane that left. There is no isDead check, so
        // the list stays right while the beam ends.
        std::erase_if(planes, [plane](const WeakRef<PlayerPlane>& p) { return !p || p.Get() == plane; });
    }
}

void BulletEMPEnemy::HurtPlane(PlayerPlane& plane) {
    if (plane.IsDead) {
        return;
    }
    if (FightController::Instance && !explosion.empty()) {
        FightController::Instance->SpawnOtherObject(explosion, plane.GetTransform().Position(), 0, 0.2f);
    }
    plane.OnHurt(Attack, isBoss ? PlayerDeadSource::ByBossBullet : PlayerDeadSource::ByEnemyBullet);
}

}  // namespace game
