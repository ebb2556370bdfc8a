/*
 * Sets up a pair of drone bodies from static records and then drives them by game time. Init
 * copies the records, dresses the bodies, prepares patterns and muzzle effects and resets the
 * timers; until it succeeds, Update does nothing. When a shot is due, Fire takes the next pattern
 * and passes its entries to FireShot once per body, which spawns from the pool and sets up the
 * component the weapon needs. The flamethrower is the exception: it fires once during Init, and
 * Update then aims the flames it holds instead of firing again.
 */
#include "game/fight/DroneController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Animation.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/fight/DroneWeapons.h"
#include "game/fight/EnemyController.h"
#include "game/fight/FightController.h"
#include "game/fight/FightEffects.h"
#include "game/fight/FightRandom.h"
#include "game/fight/GamePoolManager.h"
#include "game/fight/PlayerController.h"
#include "game/player/UserData.h"

namespace game {

namespace {

bool Fighting() {
    return FightController::Instance && FightController::Instance->CurrentState == FightState::Fighting;
}

// A template the data names but the game does not have: one line, and the part is left out.
bool TemplateExists(const std::string& path, std::string_view what) {
    // An empty path means that the record names no such part, so it is refused without a log line.
    if (path.empty()) {
        return false;
    }
    if (tw::Templates::Has(path)) {
        return true;
    }
    tw::Log::WarnOnce("drone template " + path, "drone " + std::string(what) + " \"" + path +
                                                    "\" is not a template of the game; left out");
    return false;
}

// Turns a body so that its up axis points at `target` (straight up when it is on it).
void Aim(tw::Transform& body, Vector3 target) {
    const Vector2 to = (target - body.Position()).XY();
    // Rotation counts counter-clockwise from the up axis, hence atan2(-x, y): a target straight
    // above gives 0 degrees, one to the right, at (1, 0), gives -90.
    body.SetRotationZ(to.SqrLength() > 0 ? std::atan2(-to.x, to.y) * tw::Rad2Deg : 0.0f);
}

// A point drawn uniformly inside a circle round the origin.
Vector3 RandomInsideCircle(float radius) {
    // The square root evens out the area. Half the radius encloses a quarter of the disc, and a
    // draw of 0.25 gives exactly half the radius; without the root the points would crowd round
    // the centre.
    const float r = radius * std::sqrt(FightRandom::Value());
    const float angle = FightRandom::Range(0, 2 * tw::Pi);
    return {r * std::cos(angle), r * std::sin(angle), 0};
}

}  // namespace

double DroneController::Damage() const {
    return levelData.Attack > 0 ? levelData.Attack : cacheDroneData.Attack;
}

FlamethrowerBullet* DroneController::FlameLeft() const {
    return flamethrowerBulletLeft.Get();
}

FlamethrowerBullet* DroneController::FlameRight() const {
    return flamethrowerBulletRight.Get();
}

// ---------------------------------------------------------------- set-up

void DroneController::Init(const std::string& droneId) {
    // Cleared first, so that a failed lookup leaves Update idle even if another drone was flying
    // before.
    inited = false;
    const DroneStaticData* data = StaticDatas::DroneStaticDataDic.Find(droneId);
    const std::vector<DroneLevelData>* levels = StaticDatas::DroneLevelDatasDic.Find(droneId);
    if (!data || !levels || levels->empty()) {
        tw::Log::WarnOnce("drone " + droneId,
                          "drone \"" + droneId + "\" has no record or no levels; it stays home");
        GetGameObject().SetActive(false);
        return;
    }
    // level keeps the value as returned, while the record is picked with a clamped index. With 10
    // records and a level of 12, the hue follows 12 and the strength comes from record 9.
    level = UserData::GetDroneLevel(droneId);
    cacheDroneData = *data;
    // A save from a longer level list flies the top level there is.
    levelData = (*levels)[std::size_t(std::clamp(level, 0, int(levels->size()) - 1))];

    ShowLook();
    // The level's patterns replace the drone's own as a whole; the two are not merged. Fire
    // rotates this copy in place, so each Init starts again from the order in the record.
    bulletSpawnInfos =
        levelData.BulletSpawnInfos.empty() ? cacheDroneData.BulletSpawnInfos : levelData.BulletSpawnInfos;
    LoadFireMuzzles();
    // An empty Shot marks a template that cannot be used; Fire tests for it and then does nothing.
    Shot = TemplateExists(cacheDroneData.BulletPath, "shot") ? cacheDroneData.BulletPath : std::string();

    const double now = tw::Time::GameTime();
    // The timers start at the present moment, so the first timed shot comes a full FireRate after
    // Init. The two effect lists get one entry for each effect of the level, because UpdateEffects
    // indexes them without a check of its own.
    lastAttackTime = now;
    lastEffectTimes.assign(levelData.Effects.size(), now);
    effectShowings.assign(levelData.Effects.size(), false);
    // Far enough in the past that the first frame with an enemy draws an aim point at once.
    flamethrowerlastChangePosTime = -1e9;

    // Has to follow the patterns, Shot and the muzzles, since the flamethrower already fires from
    // here.
    StartWeapon();
    inited = true;
}

// The drone's image on both bodies and their shadows, tinted by level, and the muzzles
// at the drone's height.
void DroneController::ShowLook() {
    const tw::SpriteRef look =
        tw::Resources::LoadSprite(std::string(Texts::DroneSpritePath) + cacheDroneData.Id);
    const float hue = StaticDatas::DroneHue(level);
    for (tw::SpriteRenderer* body : {DroneLeft, DroneRight}) {
        if (body) {
            body->SetSprite(look);
            body->Effects.HueShift = hue;
        }
    }
    for (tw::SpriteRenderer* shadow : {ShadowLeft, ShadowRight}) {
        if (shadow) {
            shadow->SetSprite(look);
        }
    }
    for (tw::Transform* muzzle : {ShotPosLeft, ShotPosRight}) {
        if (muzzle) {
            muzzle->SetLocalPosition({0, cacheDroneData.ShotPosYOffset, 0});
        }
    }
}

// What a weapon needs before its first shot: the flamethrower lights its two lasting
// flames, the frozen bodies start their sweep; every other body faces straight ahead.
void DroneController::StartWeapon() {
    // Undoes what the previous weapon left: a sweep still playing or a body still turned towards
    // an enemy would carry over to the new drone.
    ResetBodies();
    DespawnFlames();
    if (cacheDroneData.DroneType == DroneType::Flamethrower) {
        // This happens whatever the state of the fight. The flames stay under the muzzles until
        // DespawnFlames returns them.
        Fire();
    } else if (cacheDroneData.DroneType == DroneType::Frozen) {
        if (LeftAnimation) {
            LeftAnimation->Play("FrozenDroneRotateLeft");
        }
        if (RightAnimation) {
            RightAnimation->Play("FrozenDroneRotateRight");
        }
    }
}

// Keeps the spawned effects while the path is unchanged, so a repeated Init with the same drone
// spawns nothing and a running Gatling flash runs on. On a change the old pair is returned to the
// pool first, and the flash pointers are cleared because they point into those objects.
void DroneController::LoadFireMuzzles() {
    const std::string& path = cacheDroneData.FireMuzzlePath;
    if (FireMuzzleLoaded && path == loadedMuzzlePath) {
        return;
    }
    GamePoolManager& pool = GamePoolManager::Instance();
    pool.Despawn(fireLeft.Get());
    pool.Despawn(fireRight.Get());
    fireLeft.Reset();
    fireRight.Reset();
    FireLeftAnimation = FireRightAnimation = nullptr;
    GatlingFireOpened = false;
    // Recorded before the template check, so that a path without a template also counts as handled
    // and is not tried again at the next Init.
    FireMuzzleLoaded = true;
    loadedMuzzlePath = path;
    if (!TemplateExists(path, "muzzle")) {
        return;
    }
    // Spawns one effect under its holder. The slot is filled even when the effect has no
    // SpriteFade, since PlayMuzzleFlashes reaches the Gatling's flash through the slot and not
    // through the returned pointer.
    auto spawn = [&pool, &path](tw::Transform* parent, WeakRef<tw::GameObject>& slot) -> SpriteFade* {
        if (!parent) {
            return nullptr;
        }
        tw::GameObject* flash = pool.Spawn(path, parent->Position(), 0, parent);
        if (!flash) {
            return nullptr;
        }
        flash->GetTransform().SetLocalPosition({});
        flash->GetTransform().SetLocalRotationZ(0);
        flash->GetTransform().SetLocalScale({1, 1, 1});
        slot = flash;
        return flash->GetComponent<SpriteFade>();
    };
    FireLeftAnimation = spawn(FireLeftParent, fireLeft);
    FireRightAnimation = spawn(FireRightParent, fireRight);
}

void DroneController::ResetBodies() {
    // The clips stop before the rotation is set, or a running sweep could turn the bodies away
    // again.
    for (tw::Animation* animation : {LeftAnimation, RightAnimation}) {
        if (animation) {
            animation->Stop();
        }
    }
    for (tw::Transform* body : {Left, Right}) {
        if (body) {
            body->SetLocalRotationZ(0);
        }
    }
}

void DroneController::DespawnFlames() {
    for (WeakRef<FlamethrowerBullet>* flame : {&flamethrowerBulletLeft, &flamethrowerBulletRight}) {
        if (*flame) {
            GamePoolManager::Instance().Despawn(&(*flame)->GetGameObject());
        }
        // A pooled object lives on after its despawn, so the weak reference would not empty by
        // itself and Update would go on steering a returned flame.
        flame->Reset();
    }
}

// ---------------------------------------------------------------- each frame

void DroneController::Update() {
    if (!inited) {
        return;
    }
    const double now = tw::Time::GameTime();
    if (cacheDroneData.DroneType == DroneType::Flamethrower) {
        UpdateFlamethrower(now);
    } else if (Fighting() && now - lastAttackTime >= double(levelData.FireRate)) {
        // The timer restarts from now, not from the moment the shot was due, so a long frame gives
        // one volley and no burst to catch up. FireRate is the shortest gap in seconds: at 0.25
        // with frames of 0.1, a volley leaves every 0.3.
        lastAttackTime = now;
        Fire();
    }
    UpdateEffects(now);
}

void DroneController::UpdateFlamethrower(double now) {
    FightController* fight = FightController::Instance;
    if (!fight || !Left || !Right) {
        return;
    }
    // One search from the drone's centre serves both bodies, so the two flames share an enemy and
    // an aim point. It is repeated every frame, and the target can therefore change from one frame
    // to the next.
    EnemyController* enemy = fight->FindEnemyWithRadiusAndUpAngle(
        GetTransform().Position(), levelData.FlamethrowerRadius, levelData.FlamethrowerAngle);
    FlamethrowerBullet* flames[2] = {flamethrowerBulletLeft.Get(), flamethrowerBulletRight.Get()};
    if (!enemy) {
        Left->SetRotationZ(0);
        Right->SetRotationZ(0);
        for (FlamethrowerBullet* flame : flames) {
            if (flame) {
                flame->FoundTarget(false, {}, false);
            }
        }
        return;
    }
    // The random point is an offset from the enemy, so between two draws the aim still follows its
    // movement. change is true only in the frame of a draw and makes each flame leave a fading
    // copy.
    bool change = false;
    if (now - flamethrowerlastChangePosTime >= double(FlamethrowerChangePosInterval)) {
        flamethrowerlastChangePosTime = now;
        flamethrowerRandomPos = RandomInsideCircle(FlamethrowerAimSpread);
        change = true;
    }
    const Vector3 target = enemy->GetTransform().Position() + flamethrowerRandomPos;
    // The bodies turn before FoundTarget is called, because it notes the flame's rotation as it
    // stands at that moment.
    Aim(*Left, target);
    Aim(*Right, target);
    for (FlamethrowerBullet* flame : flames) {
        if (flame) {
            flame->FoundTarget(true, target, change);
        }
    }
}

// Each effect repeats every Interval seconds, Delay seconds into each period, at both muzzles.
void DroneController::UpdateEffects(double now) {
    GamePoolManager& pool = GamePoolManager::Instance();
    for (std::size_t i = 0; i < levelData.Effects.size(); ++i) {
        const EffectInfo& effect = levelData.Effects[i];
        // With a Delay of 1 and an Interval of 5 the effect shows at 1, the period restarts at 5,
        // and it shows again at 6. Delay must not exceed Interval, or the period restarts before
        // the effect is due.
        const double since = now - lastEffectTimes[i];
        if (since >= double(effect.Delay) && !effectShowings[i]) {
            // The flag holds for the rest of the period, so the effect is spawned once and not in
            // every frame after its delay.
            effectShowings[i] = true;
            if (TemplateExists(effect.Path, "effect")) {
                for (tw::Transform* muzzle : {ShotPosLeft, ShotPosRight}) {
                    if (tw::GameObject* shown =
                            muzzle ? pool.Spawn(effect.Path, muzzle->Position(), 0, muzzle) : nullptr) {
                        shown->GetTransform().SetLocalPosition({});
                        pool.Despawn(shown, effect.Life);
                    }
                }
            }
        }
        if (effect.Interval > 0 && since >= double(effect.Interval)) {  // else shown once
            lastEffectTimes[i] = now;
            effectShowings[i] = false;
        }
    }
}

// ---------------------------------------------------------------- firing

void DroneController::Fire() {
    // A part missing on one side silences both. The test for an empty list also protects the
    // rotation below, which needs at least one element.
    if (bulletSpawnInfos.empty() || Shot.empty() || !Left || !Right || !ShotPosLeft || !ShotPosRight) {
        return;
    }
    // The list is its own counter: the front pattern moves to the back and is fired from there. A,
    // B, C becomes B, C, A and A is fired, which leaves the next pattern in front.
    std::rotate(bulletSpawnInfos.begin(), bulletSpawnInfos.begin() + 1, bulletSpawnInfos.end());
    const BulletPattern& pattern = bulletSpawnInfos.back();
    PlayMuzzleFlashes();
    if (!cacheDroneData.FireSoundPath.empty()) {
        tw::Audio::PlaySound(cacheDroneData.FireSoundPath);
    }
    const double damage = Damage();
    // Each entry leaves from both bodies with the full damage, so a pattern of three entries makes
    // six shots.
    for (const BulletSpawnInfo& info : pattern) {
        FireShot(*Left, *ShotPosLeft, info, damage, flamethrowerBulletLeft);
        FireShot(*Right, *ShotPosRight, info, damage, flamethrowerBulletRight);
    }
}

void DroneController::PlayMuzzleFlashes() {
    if (cacheDroneData.DroneType == DroneType::Gatling) {
        // The Gatling's flash runs on from its first shot.
        if (!GatlingFireOpened) {
            // The effect's first child is switched on once. LoadFireMuzzles clears the flag when
            // it replaces the effects, so a new pair is lit at its own first shot.
            GatlingFireOpened = true;
            for (const WeakRef<tw::GameObject>& muzzle : {fireLeft, fireRight}) {
                if (muzzle && muzzle->GetTransform().ChildCount() > 0) {
                    muzzle->GetTransform().GetChild(0)->GetGameObject().SetActive(true);
                }
            }
        }
        return;
    }
    for (SpriteFade* flash : {FireLeftAnimation, FireRightAnimation}) {
        if (flash) {
            flash->Play();
        }
    }
}

void DroneController::FireShot(tw::Transform& body, tw::Transform& muzzle, const BulletSpawnInfo& info,
                               double damage, WeakRef<FlamethrowerBullet>& flameSlot) {
    GamePoolManager& pool = GamePoolManager::Instance();
    const DroneType type = cacheDroneData.DroneType;
    // The level's record with the damage the shot does, for the shots that read it there.
    DroneLevelData shotData = levelData;
    // With a level attack of 0 and a drone attack of 40, the copy carries 40 while levelData still
    // says 0.
    shotData.Attack = damage;
    if (type == DroneType::Flamethrower) {
        // The flame is spawned as a child of the muzzle and moves with it. The other shots get no
        // parent, so they keep their own course once fired.
        tw::GameObject* flame = pool.Spawn(Shot, muzzle.Position(), 0, &muzzle);
        if (!flame) {
            return;
        }
        flame->GetTransform().SetLocalPosition(info.Offset);
        flame->GetTransform().SetLocalRotationZ(0);
        if (auto* bullet = flame->GetComponent<FlamethrowerBullet>()) {
            bullet->Init(shotData, cacheDroneData.HitPath);
            flameSlot = bullet;
        }
        return;
    }
    // Drawn anew for each shot, as a sideways shift along the world's x axis: a FireOffset of 0.1
    // puts the shot up to 0.1 to either side of its place in the pattern.
    const float spread = FightRandom::Range(-levelData.FireOffset, levelData.FireOffset);
    const Vector3 at = muzzle.Position() + info.Offset + Vector3{-1, 0, 0} * spread;
    tw::GameObject* shot = pool.Spawn(Shot, at, info.Angle);
    if (!shot) {
        return;
    }
    auto* bullet = shot->GetComponent<Bullet>();
    const std::string& hit = cacheDroneData.HitPath;
    switch (type) {
        case DroneType::Rocket:
            // Two components share the work: RocketMover steers and needs just the homing
            // settings, while Bullet carries the damage.
            if (auto* rocket = shot->GetComponent<RocketMover>()) {
                rocket->Init(levelData);
            }
            if (bullet) {
                bullet->Init(damage, {}, false, false, hit, 0);
            }
            break;
        case DroneType::EMP:
            if (auto* field = shot->GetComponent<EMPBullet>()) {
                field->Init(shotData, hit);
            }
            break;
        case DroneType::Frozen:
            // Replaces the angle of the pattern, so the shot leaves in the direction the sweeping
            // body faces at this moment.
            shot->GetTransform().SetRotationZ(body.RotationZ());
            if (bullet) {
                bullet->Init(damage, {}, true, false, hit, 0);
            }
            break;
        case DroneType::Thunder:
            if (bullet) {
                bullet->Init(damage, {}, false, true, hit, levelData.HurtInterval);
            }
            // The scale is set on every bolt, as a pooled instance may still have that of another
            // level.
            shot->GetTransform().SetLocalScale({levelData.ThunderScale, levelData.ThunderScale, 1});
            break;
        case DroneType::Cannon:
            if (auto* shell = shot->GetComponent<CannonBullet>()) {
                shell->Init(damage, levelData.SplitCount);
            }
            break;
        default:  // Gatling, Shotgun
            if (bullet) {
                bullet->Init(damage, {}, false, false, hit, 0);
            }
            break;
    }
}

}  // namespace game
