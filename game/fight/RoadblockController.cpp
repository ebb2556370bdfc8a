/*
 * Runs the life of a pooled roadblock, from its set-up on spawn to one of its endings: rolling off
 * the road, being blown up, or being turned into coins. Two contact paths run side by side. The
 * pieces react to the player's car on their own and just break, while the sensor passes its
 * contacts to the controller, which deals the damage and watches for the bottom boundary. Each
 * ending raises isDead and Init() clears it, so Init() has to run on every reuse.
 */
#include "game/fight/RoadblockController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/data/EventNames.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/fight/CoinController.h"
#include "game/fight/FightController.h"
#include "game/fight/FightRandom.h"
#include "game/fight/GamePoolManager.h"
#include "game/fight/GuidedMissile.h"
#include "game/fight/Mover.h"
#include "game/fight/PlayerController.h"
#include "game/player/UserData.h"

namespace game {

// A piece that is already off returns at once, so one the car broke earlier does not explode a
// second time when ObjectsForceDead() goes through the whole list.
void RoadblockObject::Break() {
    if (!GetGameObject().ActiveSelf()) {
        return;
    }
    if (FightController::Instance && !Explosion.empty()) {
        if (tw::GameObject* effect =
                FightController::Instance->SpawnOtherObject(Explosion, GetTransform().Position(), 0, 2)) {
            // The wreck rolls with the road.
            if (auto* roll = effect->GetComponent<Mover>()) {
                roll->UseBGScrollSpeed = true;
                roll->Init();
            }
        }
    }
    // Switched off rather than destroyed, because Init() turns the same pieces on again. This
    // happens even when no effect could be spawned.
    GetGameObject().SetActive(false);
}

void RoadblockObject::OnTriggerEnter2D(tw::Collider2D& other) {
    if (other.GetGameObject().CompareTag(Texts::TagPlayer)) {
        Break();
    }
}

void RoadblockController::Awake() {
    mover = GetGameObject().GetComponent<Mover>();
    removeListener = Events::Listen(Texts::EventOnEnterRemoveRoadblock, [this] {
        // The subscription lasts from Awake() to OnDestroy(), so a roadblock that is inactive
        // between uses still hears the event and has to ignore it.
        if (GetGameObject().ActiveInHierarchy()) {
            OnEnterRemoveRoadblock();
        }
    });
}

void RoadblockController::OnDestroy() {
    removeListener = {};
}

void RoadblockController::Init(const std::string& enemyId) {
    isDead = false;
    staticData = StaticDatas::EnemyStaticDataDic.at(enemyId);
    // Worked out once per spawn from the fight level of that moment; later contacts reuse the
    // stored value.
    attack = GuidedMissileController::AttackAtLevel(staticData.DefaultAttack, UserData::CurrentFightLevel);
    for (RoadblockObject* piece : RoadblockObjects) {
        piece->GetGameObject().SetActive(true);
    }
    if (mover && !moverReady) {
        mover->Init();  // once: a recycled roadblock keeps its mover as it was
        moverReady = true;
    }
}

void RoadblockController::OnBlockEnter(tw::Collider2D& other) {
    if (isDead || !other.GetGameObject().CompareTag(Texts::TagPlayer)) {
        return;
    }
    if (auto* plane = other.GetGameObject().GetComponent<PlayerPlane>()) {
        plane->OnHurt(attack, PlayerDeadSource::ByRoadblock);
    }
}

void RoadblockController::OnBlockExit(tw::Collider2D& other) {
    tw::GameObject& go = other.GetGameObject();
    // Leaving the bottom boundary, not touching it, ends the roadblock, and it goes without
    // explosions or coins.
    if (!isDead && GetGameObject().ActiveInHierarchy() && go.CompareTag(Texts::TagBoundary) && go.Name == "Bottom") {
        OnForceDead();
    }
}

void RoadblockController::OnForceDead() {
    isDead = true;
    GamePoolManager::Instance().Despawn(&GetGameObject());
}

void RoadblockController::ObjectsForceDead() {
    if (isDead) {
        return;
    }
    // Raised before the pieces break and the object is despawned, so a contact reported meanwhile
    // stops at the isDead tests.
    isDead = true;
    for (RoadblockObject* piece : RoadblockObjects) {
        piece->Break();
    }
    if (FightController::Instance && !Explosion.empty()) {
        FightController::Instance->SpawnOtherObject(Explosion, GetTransform().Position(), 0, 2);
    }
    GamePoolManager::Instance().Despawn(&GetGameObject());
}

void RoadblockController::OnEnterRemoveRoadblock() {
    if (isDead) {
        return;
    }
    // Read before ObjectsForceDead() hands the object back to the pool; the coins appear where the
    // roadblock stood.
    const Vector3 at = GetTransform().Position();
    ObjectsForceDead();
    const auto* rows = StaticDatas::EnemyStaticDataDicByType.Find(EnemyType::CoinControler);
    FightController* fight = FightController::Instance;
    if (!fight || !rows || rows->empty()) {
        return;
    }
    // With three rows the call is RangeInt(0, 3), so the indexing relies on the upper bound being
    // exclusive. The empty case has already returned above.
    const EnemyStaticData& row = (*rows)[std::size_t(FightRandom::RangeInt(0, int(rows->size())))];
    if (tw::GameObject* go = GamePoolManager::Instance().Spawn(std::string(Texts::EnemyPrefabPath) + row.Id, at, 0,
                                                               fight->OthersParent)) {
        go->GetComponent<CoinController>()->Init(row.Id);
    }
}

void RoadblockSensor::OnTriggerEnter2D(tw::Collider2D& other) {
    if (Owner) {
        Owner->OnBlockEnter(other);
    }
}

void RoadblockSensor::OnTriggerExit2D(tw::Collider2D& other) {
    if (Owner) {
        Owner->OnBlockExit(other);
    }
}

}  // namespace game
