/*
 * Runs a missile in two stages, each on its own pooled object. The manager shows the marker, may
 * slide sideways after the player, spawns the missile once at its own position and despawns itself
 * a second later. The missile takes over the marker and ends by hitting a car, leaving at the
 * bottom, a won fight or a forced death. Both stages hold the marker weakly, and whichever owns it
 * must despawn it.
 */
#include "game/fight/GuidedMissile.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/fight/FightController.h"
#include "game/fight/GamePoolManager.h"
#include "game/fight/Mover.h"
#include "game/fight/PlayerController.h"
#include "game/player/UserData.h"

namespace game {

// ---------------------------------------------------------------- manager

void GuidedMissileManager::Init(bool trace, const std::string& enemyId) {
    isTrace = trace;
    spawned = false;
    startTime = tw::Time::GameTime();
    enemyStaticDataId = enemyId;
    GamePoolManager& pool = GamePoolManager::Instance();
    if (!WarningTemplate.empty()) {
        const Vector3 at{GetTransform().Position().x, 0, 0};
        warning = pool.Spawn(WarningTemplate, at, 0, &GetTransform());
    }
    FightController* fight = FightController::Instance;
    // The time of the last sound lives on the fight controller, so several managers started
    // together share one limit and sound only once.
    if (fight && startTime - fight->LastGuidedMissileSoundTime >= 2) {
        fight->LastGuidedMissileSoundTime = startTime;
        tw::Audio::PlaySound(Texts::SoundPathGuidedMissileWarning, 1.0f, 3);
    }
}

void GuidedMissileManager::Update() {
    const double elapsed = tw::Time::GameTime() - startTime;
    FightController* fight = FightController::Instance;
    PlayerController* player = fight ? fight->PlayerController.Get() : nullptr;
    if (isTrace && elapsed < double(TraceTime) && player) {
        Vector3 position = GetTransform().Position();
        // Closes 5 % of the remaining gap at each update: a gap of 2 moves the lane by 0.1 and
        // leaves 1.9. The marker is a child, so it slides along.
        position.x += (player->GetTransform().Position().x - position.x) * 0.05f;
        GetTransform().SetPosition(position);
    }
    if (elapsed >= double(Delay) && !spawned) {
        spawned = true;
        if (fight && !GuidedMissileTemplate.empty()) {
            if (tw::GameObject* missile =
                    fight->SpawnOtherObject(GuidedMissileTemplate, GetTransform().Position(), 0, 0)) {
                // The missile owns the marker from now on; it must not leave with this manager.
                if (warning) {
                    warning->GetTransform().SetParent(fight->OthersParent, true);
                }
                missile->GetComponent<GuidedMissileController>()->Init(enemyStaticDataId, warning);
            }
        }
    }
    // The manager outlives the release by one second. Resetting only drops its reference; the
    // marker itself stays with the missile.
    if (elapsed >= double(Delay) + 1) {
        warning.Reset();
        GamePoolManager::Instance().Despawn(&GetGameObject());
    }
}

void GuidedMissileManager::OnForceDead() {
    GamePoolManager& pool = GamePoolManager::Instance();
    if (warning) {
        pool.Despawn(warning.Get());
    }
    warning.Reset();
    pool.Despawn(&GetGameObject());
}

// ---------------------------------------------------------------- missile

double GuidedMissileController::AttackAtLevel(int defaultAttack, int level) {
    // The first division is between integers, so growth comes in steps: level 19 adds nothing,
    // while level 45 gives 45 / 20 = 2 and adds 2 x 45 = 90 times the factor, cut to a whole
    // number.
    return double(defaultAttack) + double(int(float(level / 20) * float(level) * StaticDatas::EnemyBossGrowFactor));
}

void GuidedMissileController::Init(const std::string& enemyId, WeakRef<tw::GameObject> marker) {
    isDead = false;
    staticData = StaticDatas::EnemyStaticDataDic.at(enemyId);
    attack = AttackAtLevel(staticData.DefaultAttack, UserData::CurrentFightLevel);
    warning = marker;
    if (!mover) {
        mover = GetGameObject().GetComponent<Mover>();
        if (mover) {
            mover->Init();
        }
    }
}

void GuidedMissileController::Update() {
    // A win blows up missiles still in flight, so none can go on down the lane during the
    // drive-off.
    if (!isDead && FightController::Instance && FightController::Instance->CurrentState == FightState::Win) {
        Die(true);
    }
}

void GuidedMissileController::Die(bool explode) {
    // Set before the despawn, so that trigger callbacks arriving later find the missile spent.
    isDead = true;
    if (explode && !Explosion.empty() && FightController::Instance) {
        FightController::Instance->SpawnOtherObject(Explosion, GetTransform().Position(), 0, 2);
    }
    GamePoolManager& pool = GamePoolManager::Instance();
    if (warning) {
        pool.Despawn(warning.Get());
    }
    warning.Reset();
    pool.Despawn(&GetGameObject());
}

void GuidedMissileController::OnTriggerEnter2D(tw::Collider2D& other) {
    if (isDead || !other.GetGameObject().CompareTag(Texts::TagPlayer)) {
        return;
    }
    if (auto* plane = other.GetGameObject().GetComponent<PlayerPlane>()) {
        // OnHurt ignores the damage during a sprint, but the missile explodes on contact all the
        // same.
        plane->OnHurt(attack, PlayerDeadSource::ByGuidedMissile);
        Die(true);
    }
}

void GuidedMissileController::OnTriggerExit2D(tw::Collider2D& other) {
    tw::GameObject& go = other.GetGameObject();
    if (isDead || !GetGameObject().ActiveInHierarchy() || !go.CompareTag(Texts::TagBoundary)) {
        return;
    }
    // The edges differ by object name: past the top the marker has done its work and goes alone,
    // past the bottom the missile goes too, without an explosion.
    if (go.Name == "Top") {
        if (warning) {
            GamePoolManager::Instance().Despawn(warning.Get());
        }
        warning.Reset();
    } else if (go.Name == "Bottom") {
        OnForceDead(false);
    }
}

void GuidedMissileController::OnForceDead(bool explode) {
    if (!isDead) {
        Die(explode);
    }
}

}  // namespace game
