/*
 * Runs one enemy car from its spawn to its return to the pool. Init rebuilds the reused object:
 * hit points, a drawn look, a drawn weapon and the length of its fast entry, which Update later
 * ends by game time along with any freeze. Damage arrives through OnHurt and a ram of the player
 * through OnTriggerEnter2D; both lead to OnDead, which counts the kill and drops pickups. Leaving
 * by the bottom goes through OnForceDead instead, which gives neither. IsDead guards both endings,
 * so a car ends once until Init clears it.
 */
#include "game/fight/EnemyController.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/resources/Resources.h"
#include "game/data/EventNames.h"
#include "game/data/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/fight/DropPropHandler.h"
#include "game/fight/EnemyWeapon.h"
#include "game/fight/FightController.h"
#include "game/fight/FightLayers.h"
#include "game/fight/FightRandom.h"
#include "game/fight/GamePoolManager.h"
#include "game/fight/Mover.h"
#include "game/fight/PlayerController.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"

namespace game {

double EnemyController::HitPointsFor(const EnemyStaticData& data, bool distanceRace, int fightLevel,
                                     int spawnedCount) {
    const auto& byType = StaticDatas::EnemyDefaultHpByType;
    const int* base = byType.Find(data.Type);
    // A type without an entry in the table falls back to the record's own DefaultHp.
    const float b = float(base ? *base : data.DefaultHp);
    // Single precision, as the game was balanced.
    if (distanceRace) {
        // Integer division makes this grow in steps of ten spawns: counts 10 to 19 give the base,
        // 35 gives 35 / 10 - 1 = 2, so 1.44 times the base, and 0 to 9 give the base divided by
        // 1.2.
        return double(b * std::pow(1.2f, float(spawnedCount / 10 - 1)));
    }
    // Level 1 gives the plain base; level 3 gives 1.05 squared, about 1.10 times it.
    return double(b * std::pow(1.05f, float(fightLevel - 1)));
}

int EnemyController::DropCountFor(EnemyType type) {
    switch (type) {
        case EnemyType::NormalCar:
        case EnemyType::OffensiveCar:
        case EnemyType::CoinCar: return 5;
        case EnemyType::ExplodeCar:
        case EnemyType::DiamondCar:
        case EnemyType::NormalBoxCar:
        case EnemyType::GoldBoxCar: return 1;
        // A type not listed above, the boss included, drops nothing: the loop in OnDead then runs
        // zero times.
        default: return 0;
    }
}

void EnemyController::Awake() {
    mover = GetGameObject().GetComponent<Mover>();
}

void EnemyController::Init(const std::string& enemyId) {
    IsDead = false;
    IsFrozen = false;
    StaticData = StaticDatas::EnemyStaticDataDic.at(enemyId);
    FightController* fight = FightController::Instance;
    const bool boss = StaticData.Type == EnemyType::BossCar;
    hp = maxHp = HitPointsFor(StaticData, GameDataManager::IsInfinityFighting, UserData::CurrentFightLevel,
                              fight ? fight->EnemySpawnedCount : 0);
    if (boss && !GameDataManager::IsInfinityFighting) {
        Events::Send(Texts::EventOnBossSpawn, maxHp);
    }
    if (HpBar) {
        HpBar->GetGameObject().SetActive(!boss);
    }
    attack = StaticData.DefaultAttack;

    if (!StaticData.ResourceIds.empty()) {
        const std::string& look =
            StaticData.ResourceIds[std::size_t(FightRandom::RangeInt(0, int(StaticData.ResourceIds.size())))];
        // A look with no record of its own keeps the default values of EnemyResourceData.
        EnemyResourceData resource;
        if (const EnemyResourceData* found = StaticDatas::EnemyResourceDataDic.Find(look)) {
            resource = *found;
        }
        tw::SpriteRef sprite = tw::Resources::LoadSprite(std::string(Texts::FightCarSpriteRootPath) + look);
        const Vector3 scale{resource.LocalScale, resource.LocalScale, 1};
        // One sprite and scale serve all three renderers, so the shadow and the wreck match the
        // drawn car.
        for (tw::SpriteRenderer* renderer : {Icon, Shadow, Dead}) {
            if (renderer) {
                renderer->SetSprite(sprite);
                renderer->GetTransform().SetLocalScale(scale);
            }
        }
        if (OffsetParent) {
            OffsetParent->SetLocalPosition({0, resource.OffsetY, 0});
        }
        if (ShotParent) {
            ShotParent->SetLocalPosition({0, resource.ShotParentY, 0});
        }
        if (Collider) {
            Collider->SetSize({resource.ColliderSizeX, resource.ColliderSizeY});
            // The collider takes the same OffsetY as OffsetParent, so the hit area shifts together
            // with it.
            Collider->SetOffset({0, resource.OffsetY});
        }
    }
    if (DeadSprite) {
        DeadSprite->SetActive(false);
    }
    if (Icon) {
        Icon->GetGameObject().SetActive(true);
    }

    // A weapon left from an earlier life goes back first, and the two pointers into it are
    // cleared, so a car that draws no weapon keeps none of the old parts.
    DespawnWeapon();
    ShotAnimation = nullptr;
    ShotPos = nullptr;
    if (!StaticData.WeaponIds.empty() && ShotParent) {
        const std::string& id =
            StaticData.WeaponIds[std::size_t(FightRandom::RangeInt(0, int(StaticData.WeaponIds.size())))];
        tw::GameObject* go = GamePoolManager::Instance().Spawn(
            std::string(Texts::EnemyWeaponPrefabRootPath) + id, ShotParent->Position(), 0, ShotParent);
        if (go) {
            // The local transform is reset so that the weapon sits exactly on ShotParent, unturned
            // and at scale one.
            go->GetTransform().SetLocalPosition({});
            go->GetTransform().SetLocalRotationZ(0);
            go->GetTransform().SetLocalScale({1, 1, 1});
            auto* w = go->GetComponent<EnemyWeapon>();
            weapon = w;
            w->Init(*this, id, StaticData);
            ShotAnimation = w->ShotAnimation;
            ShotPos = w->ShotPos;
        }
    }
    ShowHp();

    spawnTime = tw::Time::GameTime();
    if (mover) {
        mover->Init();
        mover->RealSpeedY = mover->SpeedY * 2;
        mover->CalculateVelocity();
        // The entry is a distance turned into time at the speed of this moment. With SpawnDitance
        // 3 and SpeedY of size 3, v is 6: the entry lasts 0.5 s and the invulnerability 0.25 s.
        // Factors adding up to 1 double v and halve both. They are read once, so a later change of
        // speed does not alter the durations.
        float v = std::fabs(mover->RealSpeedY);
        if (mover->UseMoveFactor && fight) {
            v *= 1 + fight->SprintSpeedFactor + fight->TimeSpeedFactor;
        }
        // A car that stands still gets zero durations rather than a division by zero, and Update
        // ends both phases once game time has moved on.
        spawnDuration = v > 0 ? SpawnDitance / v : 0;
        spawnInvincibleDuration = v > 0 ? SpawnDitance * 0.5f / v : 0;
    }
    IsSpawning = isSpawnInvincible = true;
}

void EnemyController::ShowHp() {
    if (TextHP) {
        TextHP->Content = MathUtils::GetSpecialUnitNumber(hp);
    }
    if (ImgHP) {
        // The last hit can take hp below zero; the clamp keeps the fill from a negative scale,
        // which would mirror it.
        const float fill = maxHp > 0 ? float(std::max(0.0, hp) / maxHp) : 0.0f;
        ImgHP->SetLocalScale({fill, 1, 1});
    }
}

void EnemyController::Update() {
    const double now = tw::Time::GameTime();
    if (IsSpawning && now - spawnTime > double(spawnDuration)) {
        IsSpawning = false;
        if (mover) {
            // After the entry the boss stops coming down and moves sideways, turned round by the
            // side boundaries in OnTriggerEnter2D; other cars drop from double to normal speed.
            if (StaticData.Type == EnemyType::BossCar) {
                mover->RealSpeedY = 0;
                mover->RealSpeedX = 5;
            } else {
                mover->RealSpeedY = mover->SpeedY;
            }
            mover->CalculateVelocity();
        }
    }
    if (isSpawnInvincible && now - spawnTime > double(spawnInvincibleDuration)) {
        isSpawnInvincible = false;
    }
    if (IsFrozen && now - startFrozenTime >= double(frozenDuration)) {
        IsFrozen = false;
        if (frozenEffect) {
            GamePoolManager::Instance().Despawn(frozenEffect.Get());
        }
        // Cleared even if the effect was already gone, so the next EnterFrozen can spawn a new
        // one.
        frozenEffect.Reset();
    }
}

void EnemyController::OnTriggerEnter2D(tw::Collider2D& other) {
    tw::GameObject& go = other.GetGameObject();
    if (IsDead || go.CompareTag(Texts::TagEnemy)) {
        return;
    }
    if (go.CompareTag(Texts::TagBoundary)) {
        // Only the sides matter on entering; the top and bottom edges are handled on leaving.
        if (go.Name == "Left" || go.Name == "Right") {
            if (mover) {
                mover->InvertXDir();
            }
        }
        return;
    }
    if (go.CompareTag(Texts::TagPlayer)) {
        if (auto* plane = go.GetComponent<PlayerPlane>()) {
            plane->OnHurt(attack, PlayerDeadSource::ByEnemyCar);
        }
        // A ram skips OnHurt, so neither remaining hit points nor entry invulnerability saves the
        // car, and it counts as a kill with its pickups.
        OnDead();
    }
}

void EnemyController::OnTriggerExit2D(tw::Collider2D& other) {
    tw::GameObject& go = other.GetGameObject();
    if (!GetGameObject().ActiveInHierarchy() || !go.CompareTag(Texts::TagBoundary)) {
        return;
    }
    if (go.Name == "Top") {
        // Clearing the top edge ends the invulnerability even if its time has not run out.
        isSpawnInvincible = false;
    } else if (go.Name == "Bottom") {
        OnForceDead(false);
    }
}

void EnemyController::OnHurt(double damage) {
    // Damage during the invulnerable entry is dropped, not saved up.
    if (isSpawnInvincible || IsDead) {
        return;
    }
    hp -= damage;
    ShowHp();
    if (StaticData.Type == EnemyType::BossCar) {
        Events::Send(Texts::EventUpdateBossHp, hp);
    }
    if (hp <= 0) {
        OnDead();
    }
}

void EnemyController::EnterFrozen(float duration) {
    // A new freeze replaces the running one rather than adding to it: 1 s given 1.5 s into a 2 s
    // freeze ends it at 2.5 s. The effect already showing is kept, so they do not stack.
    frozenDuration = duration;
    startFrozenTime = tw::Time::GameTime();
    IsFrozen = true;
    if (!frozenEffect && !FrozenEffectTemplate.empty()) {
        tw::GameObject* effect = GamePoolManager::Instance().Spawn(FrozenEffectTemplate, GetTransform().Position(), 0,
                                                                   &GetTransform());
        if (effect) {
            effect->GetTransform().SetLocalPosition({});
            effect->GetTransform().SetLocalRotationZ(0);
            effect->GetTransform().SetLocalScale({1, 1, 1});
        }
        frozenEffect = effect;
    }
}

void EnemyController::OnDead() {
    if (IsDead) {
        return;
    }
    // Set before the blast below, because exploding cars call OnDead on each other; two within
    // reach would otherwise recurse without end.
    IsDead = true;
    GameDataManager::FightKillNumber += 1;
    FightController* fight = FightController::Instance;
    const Vector3 position = GetTransform().Position();
    const bool boss = StaticData.Type == EnemyType::BossCar;
    if (!explosion.empty()) {
        if (boss) {
            GamePoolManager& pool = GamePoolManager::Instance();
            pool.Despawn(pool.Spawn(explosion, position, GetTransform().RotationZ()), 2);
        } else if (fight) {
            fight->SpawnOtherObject(explosion, position, GetTransform().RotationZ(), 2);
        }
    }
    if (StaticData.Type == EnemyType::ExplodeCar) {
        // Cars within 5 units die outright, whatever their hit points, and bosses are spared.
        // Blasts chain: with exploding cars at 0, 4 and 8, the first sets off the second, which
        // reaches the third. A car found through two colliders is stopped by IsDead the second
        // time.
        for (tw::Collider2D* near : tw::Physics2D::OverlapCircleAll(position.XY(), 5, 1 << FightLayers::Enemy)) {
            if (!near->GetGameObject().CompareTag(Texts::TagEnemy)) {
                continue;
            }
            auto* enemy = near->GetGameObject().GetComponentInParent<EnemyController>();
            if (enemy && enemy != this && enemy->StaticData.Type != EnemyType::BossCar) {
                enemy->OnDead();
            }
        }
    }
    if (!DropProp.empty() && fight) {
        for (int i = 0; i < DropCountFor(StaticData.Type); ++i) {
            if (tw::GameObject* prop = fight->SpawnPropObject(DropProp, position, 0)) {
                prop->GetTransform().SetLocalScale({1, 1, 1});
                if (auto* handler = prop->GetComponent<DropPropHandler>()) {
                    handler->Init(StaticData);
                }
            }
        }
    }
    tw::Audio::PlaySound(Texts::SoundPath_EnemyCarDead);
    DespawnWeapon();
    if (boss) {
        // The boss stays for one more second as a standing wreck, while IsDead makes it ignore
        // further hits and contacts.
        if (mover) {
            mover->StopMove = true;
        }
        if (DeadSprite) {
            DeadSprite->SetActive(true);
        }
        if (Icon) {
            Icon->GetGameObject().SetActive(false);
        }
        if (fight) {
            fight->IsBossDead = true;
        }
        GamePoolManager::Instance().Despawn(&GetGameObject(), 1);
    } else {
        GamePoolManager::Instance().Despawn(&GetGameObject());
    }
}

// Removal without reward: no kill counted, no pickups, no blast on neighbours and no death sound.
// A boss goes at once too, with no wreck and without setting IsBossDead.
void EnemyController::OnForceDead(bool doExplosion) {
    if (IsDead) {
        return;
    }
    if (doExplosion && !explosion.empty() && FightController::Instance) {
        FightController::Instance->SpawnOtherObject(explosion, GetTransform().Position(), GetTransform().RotationZ(), 2);
    }
    IsDead = true;
    DespawnWeapon();
    GamePoolManager::Instance().Despawn(&GetGameObject());
}

void EnemyController::DespawnWeapon() {
    // The reference is weak, so a weapon that is already gone is skipped; after the reset a
    // repeated call, as from OnDead and then Init, does nothing.
    if (weapon) {
        GamePoolManager::Instance().Despawn(&weapon->GetGameObject());
    }
    weapon.Reset();
}

}  // namespace game
