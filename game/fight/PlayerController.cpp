/*
 * Turns finger drags into a steered car that shoots, takes damage and dies, with the fight's pace
 * tied to the finger. PlayerController::Init spawns one car from the pool and hands it to
 * PlayerPlane::Init, which loads stats, look, muzzle flash and drone. While a pointer is held in a
 * running fight the plane fires patterns of pooled Bullets, and these pass their attack on to
 * EnemyController. Damage comes in through OnHurt, and a death travels through OnDead to
 * OnPlaneDead, which ends the fight once no car is left. Cars and bullets are reused, so their
 * Init must run after each spawn to clear the last life's state.
 */
#include "game/fight/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/data/EventNames.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/fight/DroneController.h"
#include "game/fight/EnemyController.h"
#include "game/fight/FightEffects.h"
#include "game/fight/FightController.h"
#include "game/fight/FightLayers.h"
#include "game/fight/GamePoolManager.h"
#include "game/fight/Mover.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"
#include "game/services/Analytics.h"

namespace game {

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Interpolates angles in degrees the short way round.
float LerpAngle(float a, float b, float t) {
    // From 170 to -170 the raw difference is -340, which becomes +20, so the turn passes through
    // 180 instead of going back through 0. The result is not wrapped: t = 1 gives 190 here.
    float delta = std::fmod(b - a, 360.0f);
    if (delta > 180) {
        delta -= 360;
    } else if (delta < -180) {
        delta += 360;
    }
    return a + delta * std::clamp(t, 0.0f, 1.0f);
}

// The car steers between the kerbs, whole: the road art's asphalt is 800 of its 1080 px
// (stretched over the field's width) and a fight car's art is 1.2 units wide.
constexpr float AsphaltShareOfRoad = 800.0f / 1080.0f;
constexpr float CarHalfWidth = 0.6f;

// The largest distance of the car's centre from the road's middle. A field 10.8 wide has 8 units
// of asphalt, so the limit is 4 - 0.6 = 3.4. The field must be wider than 1.62 units for the limit
// to stay positive, as UpdatePos clamps between its negative and itself.
float SteeringLimitX() {
    return FightController::FieldWidth() * AsphaltShareOfRoad / 2 - CarHalfWidth;
}

// A true result also proves that FightController::Instance is set; PlayerPlane::OnHurt relies on
// this when it reads the fight right after the test.
bool Fighting() {
    return FightController::Instance && FightController::Instance->CurrentState == FightState::Fighting;
}

}  // namespace

std::string_view PlayerDeadSourceName(PlayerDeadSource source) {
    switch (source) {
        case PlayerDeadSource::ByEnemyCar: return "ByEnemyCar";
        case PlayerDeadSource::ByEnemyBullet: return "ByEnemyBullet";
        case PlayerDeadSource::ByBossBullet: return "ByBossBullet";
        case PlayerDeadSource::ByRoadblock: return "ByRoadblock";
        case PlayerDeadSource::ByGuidedMissile: return "ByGuidedMissile";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new source is added without a name.
    return "ByEnemyCar";
}

// ---------------------------------------------------------------- PlayerController

void PlayerController::Init() {
    planes.clear();
    Moving = false;
    targetCarAngle = 0;
    driveOffSpeed = 0;
    InitSinglePlayer();
    // The scale is applied here as well, because Update touches it only while the fight is in its
    // Fighting state.
    timeScale = 0.01f;
    tw::Time::SetTimeScale(timeScale);
}

void PlayerController::InitSinglePlayer() {
    tw::GameObject* car =
        GamePoolManager::Instance().Spawn(PlayerCarTemplate, GetTransform().Position(), 0, &GetTransform());
    if (!car) {
        return;
    }
    car->GetTransform().SetLocalPosition({});
    auto* plane = car->GetComponent<PlayerPlane>();
    plane->Init(*this, UserData::UnlockedPlaneLevel);
    planes.emplace_back(plane);
}

void PlayerController::OnFireDrag(Vector2 delta) {
    if (delta.x > 0) {
        // Each drag step moves the tilt 2% of the way to 20 degrees, leaning against the sign of
        // the drag, while FixedUpdate takes 10% off again. With one drag step per fixed step the
        // tilt settles near 3 degrees, so 20 is a direction to pull in rather than an angle that
        // is reached. A purely vertical step leaves the tilt alone.
        targetCarAngle = LerpAngle(targetCarAngle, -20, 0.02f);
    } else if (delta.x < 0) {
        targetCarAngle = LerpAngle(targetCarAngle, 20, 0.02f);
    }
    UpdatePos(delta);
}

void PlayerController::UpdatePos(Vector2 delta) {
    if (!Moving || !Fighting()) {
        return;
    }
    // A stored drag speed of zero or less counts as not set, and the default takes its place.
    const float speed =
        UserData::PlayerCtrlDragSpeed > 0 ? UserData::PlayerCtrlDragSpeed : StaticDatas::DefaultPlayerCtrlDragSpeed;
    // At speed 1 a drag of 50 reference units moves the car 0.5 world units.
    const Vector2 step = delta * 0.01f * speed;
    Vector3 position = GetTransform().Position();
    position.x += step.x;
    if (moveY) {
        position.y += step.y;
    }
    const float h = FightController::FieldHeight();
    position.x = std::clamp(position.x, -SteeringLimitX(), SteeringLimitX());
    // The height is clamped even when moveY is off, so a car placed outside this range is pulled
    // in by the first drag. A field 19.5 high allows -9 to 9.
    position.y = std::clamp(position.y, -(h - 1.5f) / 2, (h - 1.5f) / 2);
    GetTransform().SetPosition(position);
}

void PlayerController::OnPlaneDead(PlayerPlane& plane) {
    // References that have already expired are dropped along with the dead car, otherwise they
    // would keep the list from becoming empty and the fight from ending.
    std::erase_if(planes, [&plane](const WeakRef<PlayerPlane>& p) { return !p || p.Get() == &plane; });
    if (!planes.empty() || !FightController::Instance) {
        return;
    }
    FightController& fight = *FightController::Instance;
    // An infinity fight has no defeat: losing the last car runs the win sequence instead of the
    // game over.
    if (GameDataManager::IsInfinityFighting) {
        StartSequence(fight.DoWin(0));
    } else {
        fight.GameOver();
    }
}

void PlayerController::Update() {
    FightController* fight = FightController::Instance;
    if (fight && fight->MainCamera) {
        tw::Transform& camera = fight->MainCamera->GetTransform();
        if (fight->IsSprint) {
            // During a sprint the camera jumps straight to its start position and ignores the car.
            camera.SetPosition(fight->MainCameraStartPos);
        } else {
            const float w = FightController::FieldWidth();
            // The camera shifts by the car's share of the half width, at most about one unit: with
            // a field 10.8 wide and the car at 3.4 it aims 3.4 / 5.4 = 0.63 to the side. Each
            // frame closes a fifth of the remaining gap.
            const Vector3 target = fight->MainCameraStartPos + Vector3{GetTransform().Position().x / (w / 2), 0, 0};
            camera.SetPosition(Vector3::Lerp(camera.Position(), target, 0.2f));
        }
    }
    if (Fighting()) {
        if (Moving) {
            if (timeScale < 1) {
                // The ramp covers a tenth of the gap per frame, 0.01, 0.109, 0.198 and so on. It
                // does not use the delta time, so slow motion does not slow down its own end.
                timeScale = Lerp(timeScale, 1, 0.1f);
            }
            if (timeScale > 1) {
                timeScale = 1;
            }
        } else {
            if (timeScale > 0.01f) {
                timeScale = Lerp(timeScale, 0.01f, 0.1f);
            }
            if (timeScale < 0.01f) {
                timeScale = 0.01f;
            }
        }
        tw::Time::SetTimeScale(timeScale);
    }
    if (driveOffSpeed > 0) {
        GetTransform().Translate({0, driveOffSpeed * tw::Time::DeltaTime(), 0});
        // The speed grows by 1 per frame, not per second, and keeps growing until Init sets it
        // back to 0. A value of 0 means no drive-off, which is why StartDriveOff begins at 1.
        driveOffSpeed += 1;
    }
}

void PlayerController::FixedUpdate() {
    // Pulls the tilt back upright by a tenth per step; after ten steps without a drag about 35% of
    // it is left.
    targetCarAngle = LerpAngle(targetCarAngle, 0, 0.1f);
    for (const WeakRef<PlayerPlane>& plane : planes) {
        if (plane && plane->Car) {
            plane->Car->SetLocalRotationZ(targetCarAngle);
        }
    }
}

// ---------------------------------------------------------------- PlayerPlane

void PlayerPlane::Awake() {
    // The subscriptions last until OnDestroy, so a car waiting in the pool still receives events.
    // The handlers that start something therefore ask for a live car first, while the exit
    // handlers run regardless, so effects are given back even if the car died during the power-up.
    auto live = [this] { return GetGameObject().ActiveInHierarchy() && !IsDead; };
    listeners.push_back(Events::Listen(Texts::EventOnRecoverHp, [this, live] {
        if (live()) {
            RecoverHp();
        }
    }));
    listeners.push_back(Events::Listen(Texts::EventOnEnterMagnetism, [this, live] {
        if (live()) {
            OnEnterMagnetism();
        }
    }));
    listeners.push_back(Events::Listen(Texts::EventOnExitMagnetism, [this] { DespawnEffect(effectMagnetism); }));
    listeners.push_back(Events::Listen(Texts::EventOnEnterAttackUp, [this, live] {
        if (live()) {
            OnEnterAttackUp();
        }
    }));
    listeners.push_back(Events::Listen(Texts::EventOnExitAttackUp, [this] {
        DespawnEffect(effectAttackUp);
        DespawnEffect(effectAttackUp1);
    }));
    listeners.push_back(Events::Listen(Texts::EventOnEnterSprint, [this, live] {
        if (live()) {
            OnEnterSprint();
        }
    }));
    listeners.push_back(Events::Listen(Texts::EventOnExitSprint, [this] {
        for (auto* effect : {&effectSprint, &effectSprint1, &effectSprint2, &effectSprint3, &effectSprint4}) {
            DespawnEffect(*effect);
        }
    }));
}

void PlayerPlane::OnDestroy() {
    // The handlers hold a plain pointer to this object, so they must not outlive it.
    listeners.clear();
}

void PlayerPlane::Init(PlayerController& ctrl, int level) {
    IsDead = false;
    Controller = &ctrl;
    const auto& byLevel = StaticDatas::PlaneStaticDataDicByLevel;
    // An unknown level falls back to the first record of the table. With an empty table the data
    // from before stays in place.
    if (const PlaneStaticData* record = byLevel.Find(level)) {
        planeStaticData = *record;
    } else if (!byLevel.empty()) {
        planeStaticData = byLevel.begin()->second;
    }
    // The look may come from another car: the one the player chose to show.
    const PlaneStaticData* shown = byLevel.Find(UserData::ShowingCarLevel);
    const std::string look = shown ? shown->ResourcesId : planeStaticData.ResourcesId;
    if (const CarResourceData* resource = StaticDatas::CarResourcesDataDic.Find(look)) {
        carResourceData = *resource;
    }
    tw::SpriteRef sprite = tw::Resources::LoadSprite(std::string(Texts::FightCarSpriteRootPath) + look);
    if (Icon) {
        Icon->SetSprite(sprite);
    }
    if (Shadow) {
        Shadow->SetSprite(sprite);
    }
    currentHp = maxHp = planeStaticData.DefaultHp;
    fireRate = planeStaticData.FireRate;
    nextFire = 0;
    shotCount = 0;
    // This is the car's own copy: Fire rotates it, and the shared table must keep its order.
    // Copying again also restarts the cycle at the first pattern.
    bulletSpawnInfos = planeStaticData.BulletSpawnInfos;

    // Starting at 1 keeps `widest - 1` from wrapping below zero when there are no patterns. The
    // flash grows by half its size per extra bullet: a widest pattern of three gives a scale of 2.
    // A flash that is already held is kept as it is.
    std::size_t widest = 1;
    for (const BulletPattern& pattern : bulletSpawnInfos) {
        widest = std::max(widest, pattern.size());
    }
    if (!fireEffect && FireParent && tw::Templates::Has(Texts::DefaultCarFireEffectPath)) {
        if (tw::GameObject* flash =
                GamePoolManager::Instance().Spawn(Texts::DefaultCarFireEffectPath, FireParent->Position(), 0, FireParent)) {
            flash->GetTransform().SetLocalPosition({});
            flash->GetTransform().SetLocalRotationZ(0);
            const float scale = 1 + float(widest - 1) / 2;
            flash->GetTransform().SetLocalScale({scale, scale, 1});
            fireEffect = flash;
            if (!FireAnimation) {
                FireAnimation = flash->GetComponent<SpriteFade>();
            }
        }
    }
    InitDrone();
    Events::Send(Texts::EventUpdatePlayerHp, 1.0f);
    inited = true;
}

void PlayerPlane::InitDrone() {
    const std::string& droneId = UserData::CurrentDroneId;
    // An id that is missing from the drone table means no drone. A body made earlier is then
    // switched off rather than destroyed, and is switched on again by a later Init.
    const bool selected = StaticDatas::DroneStaticDataDic.Contains(droneId);
    if (selected && !DroneGo && DronePos) {
        tw::GameObject* drone = tw::Templates::Instantiate(Texts::DronePrefabPath, DronePos);
        drone->GetTransform().SetLocalPosition({});
        drone->GetTransform().SetLocalRotationZ(0);
        drone->GetTransform().SetLocalScale({1, 1, 1});
        DroneGo = drone;
    }
    if (DroneGo) {
        DroneGo->SetActive(selected);
    }
    // Drone() returns only an active body, so this has to follow SetActive.
    if (DroneController* drone = Drone(); drone && selected) {
        drone->Init(droneId);
    }
}

DroneController* PlayerPlane::Drone() const {
    return DroneGo && DroneGo->ActiveSelf() ? DroneGo->GetComponent<DroneController>() : nullptr;
}

void PlayerPlane::Update() {
    if (!inited || IsDead || !tw::Input::PointerHeld() || !Fighting()) {
        return;
    }
    const double now = tw::Time::GameTime();
    if (now > nextFire) {
        // `fireRate` is the wait between shots, not shots per second: 0.25 allows at most four a
        // second. The next time counts from now, so a long frame yields one shot and no burst to
        // catch up.
        nextFire = now + fireRate;
        Fire();
        tw::Audio::PlaySound(Texts::SoundPath_PlayerNormalFire);
    }
}

void PlayerPlane::Fire() {
    ++shotCount;
    if (FireAnimation) {
        FireAnimation->Play();
    }
    // The attack-up shot leaves the car's own patterns unrotated, so the cycle resumes where it
    // stopped.
    if (FightController::Instance && FightController::Instance->IsAttackUp) {
        FirePattern(StaticDatas::AttackUpBullet, Texts::DefaultCarHitEnemyEffectPath);
        return;
    }
    if (bulletSpawnInfos.empty()) {
        return;
    }
    // Moves the front pattern to the back and fires it from there. A, B, C becomes B, C, A and
    // fires A; the next shot fires B. The empty check above is needed because `begin() + 1` would
    // otherwise lie past the end.
    std::rotate(bulletSpawnInfos.begin(), bulletSpawnInfos.begin() + 1, bulletSpawnInfos.end());
    FirePattern(bulletSpawnInfos.back(), Texts::DefaultCarHitEnemyEffectPath);
}

void PlayerPlane::FirePattern(const BulletPattern& pattern, std::string_view hitPath) {
    const Vector3 muzzle = ShotPos ? ShotPos->Position() : GetTransform().Position();
    for (const BulletSpawnInfo& info : pattern) {
        // The offset is added in world axes, and the angle sets the flight direction, since Mover
        // moves an object along its own up axis.
        tw::GameObject* shot = GamePoolManager::Instance().Spawn(Shot, muzzle + info.Offset, info.Angle);
        if (shot) {
            shot->GetComponent<Bullet>()->Init(planeStaticData.DefaultAttack, {}, false, false, hitPath, 0);
        }
    }
}

void PlayerPlane::OnHurt(double damage, PlayerDeadSource deadSource) {
    FightController* fight = FightController::Instance;
    if (IsDead || !Fighting() || fight->IsSprint) {
        return;
    }
    currentHp -= damage;
    // A blow larger than what is left sends a negative share: 3 of 10 points minus 5 sends -0.2.
    Events::Send(Texts::EventUpdatePlayerHp, float(currentHp / maxHp));
    if (currentHp <= 0) {
        // Read before OnDead, because that call can end the fight and the report must tell whether
        // the boss was there at the moment of death.
        const bool bossing = fight->IsBossing;
        OnDead();
        std::string source(PlayerDeadSourceName(deadSource));
        if (bossing) {
            source += "_isBossing";
        }
        GameHelper::LogEvent(Texts::StatisticsEventDeadSource,
                             {"isBossing", bossing ? "True" : "False", "source", source});
    }
}

void PlayerPlane::OnDead() {
    if (IsDead) {
        return;
    }
    // Set before anything else happens, so further hits and events arriving during the despawn
    // find the car already dead.
    IsDead = true;
    GamePoolManager& pool = GamePoolManager::Instance();
    if (!playerExplosion.empty()) {
        pool.Despawn(pool.Spawn(playerExplosion, GetTransform().Position(), GetTransform().RotationZ()), 0.5f);
    }
    tw::Audio::PlaySound(Texts::SoundPath_PlayerCarDead);
    // The controller is fetched before the car goes back to the pool and told last, when the car
    // is already gone from the field.
    PlayerController* controller = Controller.Get();
    pool.Despawn(&GetGameObject());
    if (controller) {
        controller->OnPlaneDead(*this);
    }
}

void PlayerPlane::RecoverHp() {
    currentHp = maxHp;
    Events::Send(Texts::EventUpdatePlayerHp, 1.0f);
    WeakRef<tw::GameObject> effect = SpawnEffect("Effects/RawArts/effects_recover");
    GamePoolManager::Instance().Despawn(effect.Get(), 1.0f);
}

WeakRef<tw::GameObject> PlayerPlane::SpawnEffect(std::string_view path, Vector3 localPosition) {
    tw::GameObject* effect = GamePoolManager::Instance().Spawn(path, GetTransform().Position(), 0, &GetTransform());
    if (effect) {
        // The local transform is set in full so that nothing from an effect's earlier use carries
        // over.
        effect->GetTransform().SetLocalPosition(localPosition);
        effect->GetTransform().SetLocalRotationZ(0);
        effect->GetTransform().SetLocalScale({1, 1, 1});
    }
    return effect;
}

void PlayerPlane::DespawnEffect(WeakRef<tw::GameObject>& effect) {
    if (effect) {
        GamePoolManager::Instance().Despawn(effect.Get());
    }
    // A pooled object can live on after its despawn, so the reference would not expire by itself.
    // Left set, it would make the OnEnter methods believe the effect is still showing.
    effect.Reset();
}

void PlayerPlane::OnEnterMagnetism() {
    // A power-up entered again while its effect is showing keeps the one effect instead of
    // stacking a second.
    if (!effectMagnetism) {
        effectMagnetism = SpawnEffect("Effects/RawArts/effects_magnetic");
    }
}

void PlayerPlane::OnEnterAttackUp() {
    if (!effectAttackUp) {
        effectAttackUp = SpawnEffect("Effects/RawArts/effects_Attack");
    }
    if (!effectAttackUp1 && Drone() && DronePos) {
        effectAttackUp1 = SpawnEffect("Effects/RawArts/effects_Attack_Drone", DronePos->LocalPosition());
    }
}

void PlayerPlane::OnEnterSprint() {
    if (!effectSprint && FightController::Instance) {
        // This one is spawned through the fight and not under the car; the four below are attached
        // to the car.
        effectSprint = FightController::Instance->SpawnOtherObject("Effects/RawArts/effects_accelerate", {}, 0, 0);
    }
    const auto& offsets = carResourceData.SprintEffectsOffsetY;
    // A car with fewer offsets than effects gets 0 for the rest.
    auto offset = [&offsets](std::size_t i) { return i < offsets.size() ? offsets[i] : 0.0f; };
    if (!effectSprint1) {
        effectSprint1 = SpawnEffect("Effects/RawArts/effects_accelerate_01", {0, offset(0), 0});
    }
    if (!effectSprint2) {
        effectSprint2 = SpawnEffect("Effects/RawArts/effects_accelerate_02", {0, offset(1), 0});
    }
    if (!effectSprint3) {
        effectSprint3 = SpawnEffect("Effects/RawArts/effects_accelerate_03", {0, offset(2), 0});
    }
    if (!effectSprint4 && Drone()) {
        effectSprint4 = SpawnEffect("Effects/RawArts/effects_accelerate_04");
    }
}

// ---------------------------------------------------------------- Bullet

void Bullet::Init(double attack, std::string_view bulletPath, bool frozen, bool pierce, std::string_view hit,
                  float interval) {
    isDead = false;
    // IgnoreEnemy must be called after Init, which clears it here.
    ignored.Reset();
    currentAttack = attack;
    canFroze = frozen;
    dontDestroy = pierce;
    hitPath = std::string(hit);
    hurtInterval = interval;
    if (!bulletPath.empty()) {
        tw::SpriteRef sprite = tw::Resources::LoadSprite(bulletPath);
        if (Icon) {
            Icon->SetSprite(sprite);
        }
        if (Shadow) {
            Shadow->SetSprite(sprite);
        }
    }
    // The mover is looked up and started at the first Init only; a reused bullet keeps it.
    if (!mover) {
        mover = GetGameObject().GetComponent<Mover>();
        if (mover) {
            mover->Init();
        }
    }
}

void Bullet::OnTriggerEnter2D(tw::Collider2D& other) {
    if (isDead || !other.GetGameObject().CompareTag(Texts::TagEnemy) || Ignores(other)) {
        return;
    }
    Hit(other.GetGameObject());
    if (!dontDestroy) {
        // Marked dead before the despawn, so a second enemy touched in the same physics step is
        // not hit as well.
        isDead = true;
        GamePoolManager::Instance().Despawn(&GetGameObject());
    }
}

void Bullet::OnTriggerStay2D(tw::Collider2D& other) {
    if (!dontDestroy || isDead || !other.GetGameObject().CompareTag(Texts::TagEnemy) || Ignores(other)) {
        return;
    }
    // Only piercing bullets get this far. The time of the last hit is shared by all enemies, so
    // hitting one also delays the next hit on another. With an interval of 0.5, a hit at 2.0
    // allows the next from 2.5 on.
    if (tw::Time::GameTime() - lastHurtTime >= double(hurtInterval)) {
        Hit(other.GetGameObject());
    }
}

bool Bullet::Ignores(const tw::Collider2D& other) const {
    // Compares the collider's own object, not its parents, so IgnoreEnemy has to be given the
    // object that carries the collider.
    return ignored && ignored.Get() == &other.GetGameObject();
}

void Bullet::Hit(tw::GameObject& target) {
    lastHurtTime = tw::Time::GameTime();
    // Shown before the damage, since OnHurt may remove the enemy whose position and collider the
    // effect needs.
    ShowHitEffect(target);
    if (auto* enemy = target.GetComponentInParent<EnemyController>()) {
        enemy->OnHurt(currentAttack);
        if (canFroze) {
            enemy->EnterFrozen(1);
        }
    }
}

void Bullet::ShowHitEffect(tw::GameObject& enemy) {
    if (hitPath.empty() || !FightController::Instance) {
        return;
    }
    const Vector3 from = GetTransform().Position();
    const Vector2 to = (enemy.GetTransform().Position() - from).XY();
    Vector3 at = from;
    // Casts a ray towards the enemy's centre to put the effect on its edge. If both positions
    // coincide there is no direction to divide out, and the effect stays at the bullet, as it does
    // when the ray finds nothing within 10 units.
    if (to.SqrLength() > 0) {
        const tw::RaycastHit2D hit =
            tw::Physics2D::Raycast(from.XY(), to / to.Length(), 10, 1 << FightLayers::Enemy);
        if (hit.collider) {
            at = {hit.point.x, hit.point.y, 0};
        }
    }
    FightController::Instance->SpawnOtherObject(hitPath, at, 0, 0.5f);
}

void Bullet::OnTriggerExit2D(tw::Collider2D& other) {
    // Leaving the boundary ends the flight, piercing or not. The activity check skips exits raised
    // while the bullet is being switched off.
    if (isDead || !GetGameObject().ActiveInHierarchy() || !other.GetGameObject().CompareTag(Texts::TagBoundary)) {
        return;
    }
    isDead = true;
    GamePoolManager::Instance().Despawn(&GetGameObject());
}

}  // namespace game
