/*
 * Chooses what a killed enemy drops, moves the pickup and pays its reward. Init settles the kind
 * and the launch speed, Update flies the pickup and pulls it to the player, and the triggers
 * handle the side walls, the bottom edge and contact with the car. Update and the player trigger
 * can both reach Collect, so the collected flag is what keeps one pickup from paying twice. Init
 * clears that flag, because pickups come from a pool and are used again.
 */
#include "game/fight/DropPropHandler.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/EventNames.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/fight/CoinController.h"
#include "game/fight/FightController.h"
#include "game/fight/FightRandom.h"
#include "game/fight/GamePoolManager.h"
#include "game/fight/PlayerController.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"

namespace game {

namespace {

constexpr std::string_view CoinPickupSound = "FightAssets/Audio/CoinPickup";
constexpr std::string_view DiamondPickupSound = "FightAssets/Audio/DiamondPickup";
constexpr std::string_view PowerUpSound = "FightAssets/Audio/PowerUp";

// The whole-number growth of a gold bar: the coin growth truncated up to level 100.
double GoldBarGrowth(int level) {
    // The floor makes this lag behind FightCoinGrowth. At level 5, 2^(4/3) is about 2.52, which
    // counts as 2 here and as 2.52 for a plain coin.
    if (level <= 100) {
        return std::floor(std::pow(2.0, double(level - 1) / 3.0));
    }
    return std::pow(2.0, 33.0) * std::floor(std::pow(1.005, double(level - 101)));
}

// A result that is not null also proves that FightController::Instance is set, and Update relies
// on this.
PlayerController* Player() {
    return FightController::Instance ? FightController::Instance->PlayerController.Get() : nullptr;
}

}  // namespace

DropPropType DropPropHandler::GetDropPropType(EnemyType enemyType, float powerUpDraw, int fightLevel) {
    switch (enemyType) {
        case EnemyType::CoinCar: return DropPropType::GoldBar;
        case EnemyType::DiamondCar: return DropPropType::Diamond;
        case EnemyType::NormalBoxCar: return DropPropType::NormalBox;
        case EnemyType::GoldBoxCar: return DropPropType::GoldBox;
        // The exploding car leaves the switch for the weighted draw below; the other types have a
        // fixed drop.
        case EnemyType::ExplodeCar: break;
        default: return DropPropType::Coin;
    }
    // Boxes are barred on level 1. The same test guards the sum and the walk, so the weight of the
    // boxes is shared out among the other kinds.
    auto allowed = [fightLevel](DropPropType kind) {
        return fightLevel != 1 || (kind != DropPropType::NormalBox && kind != DropPropType::GoldBox);
    };
    float sum = 0;
    for (const auto& [kind, weight] : StaticDatas::DropPropProb) {
        sum += allowed(kind) ? weight : 0.0f;
    }
    // With weights 1, 2 and 1 the sum is 4, and a draw of 0.5 gives r = 2. The running totals are
    // 1 and then 3, so the second kind is returned.
    const float r = powerUpDraw * sum;
    float total = 0;
    DropPropType last = DropPropType::Magnetism;
    for (const auto& [kind, weight] : StaticDatas::DropPropProb) {
        if (!allowed(kind)) {
            continue;
        }
        total += weight;
        last = kind;
        if (total >= r) {
            return kind;
        }
    }
    // Reached when no running total got up to r. With an empty table this is still Magnetism.
    return last;
}

void DropPropHandler::DoReward(DropPropType kind, const EnemyStaticData& enemyData, int fightLevel) {
    if (FightController::Instance) {
        FightController::Instance->EatPropCount += 1;
    }
    const double c = enemyData.DefaultCoin;
    switch (kind) {
        case DropPropType::Coin:
            // Cars that drop coins or gold bars drop five at a time, so each pickup pays a fifth.
            // With DefaultCoin 10 on level 4 the growth is 2, so one coin pays 4 and all five pay
            // 20.
            GameDataManager::AddFightCoin(double(float(c) * FightCoinGrowth(fightLevel)) * 0.2);
            tw::Audio::PlaySound(CoinPickupSound);
            return;
        case DropPropType::GoldBar:
            GameDataManager::AddFightCoin(c * GoldBarGrowth(fightLevel) * 0.2);
            tw::Audio::PlaySound(CoinPickupSound);
            return;
        case DropPropType::Diamond:
            GameDataManager::AddFightDiamond(1);
            tw::Audio::PlaySound(DiamondPickupSound);
            return;
        case DropPropType::NormalBox:
            // The counter changes before the event goes out, so a listener that reads it sees the
            // new count.
            GameDataManager::FightNormalBoxCount += 1;
            Events::Send(Texts::EventUpdateNormalBoxCount);
            tw::Audio::PlaySound(PowerUpSound);
            return;
        case DropPropType::GoldBox:
            GameDataManager::FightGoldBoxCount += 1;
            Events::Send(Texts::EventUpdateGoldBoxCount);
            tw::Audio::PlaySound(PowerUpSound);
            return;
        // The timed power-ups and the hit points only raise an event here. They break instead of
        // returning so that they share the sound after the switch.
        case DropPropType::Magnetism: Events::Send(Texts::EventOnEnterMagnetism); break;
        case DropPropType::Hp: Events::Send(Texts::EventOnRecoverHp); break;
        case DropPropType::Sprint: Events::Send(Texts::EventOnEnterSprint); break;
        case DropPropType::AttackUp: Events::Send(Texts::EventOnEnterAttackUp); break;
        case DropPropType::RemoveRoadblock: Events::Send(Texts::EventOnEnterRemoveRoadblock); break;
        case DropPropType::EnemyDisarm: Events::Send(Texts::EventOnEnterEnemyDisarm); break;
    }
    tw::Audio::PlaySound(PowerUpSound);
}

void DropPropHandler::Init(const EnemyStaticData& enemyData) {
    collected = false;
    // Starts upward at 8 to 12 units a second. At 10, the pull of -25 stops the climb after 0.4
    // seconds, about 2 units up.
    currentSpeed = speedY + FightRandom::Range(-2, 2);
    velocity = {FightRandom::Range(-speedX, speedX), 0, 0};
    enemyStaticData = enemyData;
    propType = GetDropPropType(enemyData.Type, FightRandom::Value(), UserData::CurrentFightLevel);
    // The kind's enum value is also its index in IconSprites, so the two orders must stay in step.
    // The gold bar is the exception, with two pictures drawn at even odds.
    int look = int(propType);
    if (propType == DropPropType::GoldBar) {
        look = FightRandom::Value() < 0.5f ? 10 : 11;
    }
    for (tw::SpriteRenderer* renderer : {Icon, Shadow}) {
        if (renderer && look < int(IconSprites.size())) {
            renderer->SetSprite(IconSprites[std::size_t(look)]);
        }
    }
    // Boxes are shown at half size. The scale is set for every kind because a reused pickup may
    // have been a box before.
    const bool box = propType == DropPropType::NormalBox || propType == DropPropType::GoldBox;
    const float size = box ? 0.5f : 1.0f;
    GetTransform().SetLocalScale({size, size, 1});
}

void DropPropHandler::Update() {
    if (collected) {
        return;
    }
    const float dt = tw::Time::DeltaTime();
    PlayerController* player = Player();
    const Vector3 position = GetTransform().Position();
    if (player) {
        const Vector3 to = player->GetTransform().Position() - position;
        const float distance = to.XY().Length();
        // Collects by distance as well as by trigger, so a pickup does not depend on the physics
        // contact alone.
        if (distance <= 0.5f) {
            Collect();
            return;
        }
        currentSpeed += dt * acceleratedSpeed;
        velocity.y = currentSpeed;
        // The pull replaces the whole velocity with 40 units a second toward the car. At 60 frames
        // a second that is about 0.67 units a step, less than the 1 unit width of the collecting
        // circle.
        const Vector3 toward = distance > 0 ? to / distance * 40.0f : Vector3{};
        if (FightController::Instance->IsMagnetism && position.y < 0) {
            velocity = toward;
        }
        if (distance <= 3) {
            velocity = toward;
        }
    } else {
        // Without a player car the pickup just keeps falling.
        currentSpeed += dt * acceleratedSpeed;
        velocity.y = currentSpeed;
    }
    GetTransform().Translate(velocity * dt);
}

void DropPropHandler::OnTriggerEnter2D(tw::Collider2D& other) {
    tw::GameObject& go = other.GetGameObject();
    if (collected) {
        return;
    }
    if (go.CompareTag(Texts::TagBoundary) && (go.Name == "Left" || go.Name == "Right")) {
        velocity.x = -velocity.x;
    } else if (go.CompareTag(Texts::TagPlayer)) {
        Collect();
    }
}

void DropPropHandler::OnTriggerExit2D(tw::Collider2D& other) {
    tw::GameObject& go = other.GetGameObject();
    // The pickup is dropped when it has left the bottom wall, not when it first touches it. Exits
    // reported while the object is inactive are ignored.
    if (!collected && GetGameObject().ActiveInHierarchy() && go.CompareTag(Texts::TagBoundary) &&
        go.Name == "Bottom") {
        collected = true;  // lost, without reward
        GamePoolManager::Instance().Despawn(&GetGameObject());
    }
}

void DropPropHandler::Collect() {
    // Set before the reward, so that nothing called from here can collect the pickup a second
    // time.
    collected = true;
    DoReward(propType, enemyStaticData, UserData::CurrentFightLevel);
    if (FightController::Instance && !explosion.empty()) {
        FightController::Instance->SpawnOtherObject(explosion, GetTransform().Position(), 0, 2);
    }
    GamePoolManager::Instance().Despawn(&GetGameObject());
}

}  // namespace game
