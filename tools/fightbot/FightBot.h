#pragma once
// A headless autopilot for the fight: it plays the real fight scene through the harness
// with a finger as a player's, held down (so time runs at full speed and the car
// fires) and dragged sideways to steer. Each frame it looks at what is on the road
// ahead of the car (enemy shots, cars, missiles and their warning lanes, roadblocks,
// beams), scores every lane position by the hits it would take over the next second,
// prefers standing under an enemy car it can shoot and in the way of falling pickups
// (power-ups most, and a heal most of all when hurt), and drags toward the best one.
// When the finger nears a screen edge it lets go and takes the screen again in the
// middle, as a player re-grips.
//
// Used by the fight scenario tests, the benchmarks and tools/fightbot/fight_table.cpp.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "game/data/EventNames.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/fight/DropPropHandler.h"
#include "game/fight/EnemyController.h"
#include "game/fight/EnemyWeapon.h"
#include "game/fight/FightController.h"
#include "game/fight/FightLayers.h"
#include "game/fight/GuidedMissile.h"
#include "game/fight/Mover.h"
#include "game/fight/PlayerController.h"
#include "game/fight/RoadblockController.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"

namespace fightbot {

struct Outcome {
    bool Finished = false;  // the fight ended within the time given
    bool Won = false;       // a level won, or a distance race ended (which counts as won)
    double Seconds = 0;     // game time played
    int Score = 0;
    float Distance = 0;
    double HpLeft = 0;      // fraction of the car's hit points at the end
    int Pickups = 0;        // pickups collected
};

class FightBot {
public:
    explicit FightBot(tw::Harness& harness, float frameSeconds = 1.0f / 50.0f)
        : harness_(harness), frame_(frameSeconds) {
        onWin_ = game::Events::Listen(game::Texts::EventOnWin, [this] { won_ = true; });
        onLost_ = game::Events::Listen(game::Texts::EventOnGameOver, [this] { lost_ = true; });
    }

    bool Won() const { return won_; }
    bool Lost() const { return lost_; }

    // One frame of play.
    void Step() {
        game::FightController* fight = game::FightController::Instance;
        game::PlayerController* player = fight ? fight->PlayerController.Get() : nullptr;
        if (!fight || !player || fight->CurrentState != game::FightState::Fighting) {
            harness_.Step(1, frame_);
            return;
        }
        const tw::Vector2 screen = ScreenSize();
        if (!down_) {
            finger_ = {screen.x / 2, screen.y * 0.3f};
            tw::Input::Push({tw::PointerSample::Kind::Down, finger_});
            down_ = true;
            harness_.Step(1, frame_);
            return;
        }
        if (!player->Moving) {
            // A hint of the first level took the car: lift and tap again to close it.
            tw::Input::Push({tw::PointerSample::Kind::Up, finger_});
            down_ = false;
            harness_.Step(1, frame_);
            return;
        }
        const float carX = player->GetTransform().Position().x;
        const float target = ChooseTargetX(*fight, *player);
        // Screen pixels per unit of car travel: a drag moves the car 0.017 units per
        // reference pixel.
        const float speed = game::UserData::PlayerCtrlDragSpeed > 0 ? game::UserData::PlayerCtrlDragSpeed
                                                                      : game::StaticDatas::DefaultPlayerCtrlDragSpeed;
        const float pixelsPerUnit = CanvasScale() * 100.0f / speed;
        float dx = std::clamp(target - carX, -0.35f, 0.35f) * pixelsPerUnit;
        if (std::fabs(target - carX) < 0.05f) {
            dx = 0;
        }
        if (finger_.x + dx < screen.x * 0.05f || finger_.x + dx > screen.x * 0.95f) {
            tw::Input::Push({tw::PointerSample::Kind::Up, finger_});
            down_ = false;
            harness_.Step(1, frame_);
            return;
        }
        finger_.x += dx;
        tw::Input::Push({tw::PointerSample::Kind::Move, finger_});
        harness_.Step(1, frame_);
    }

    // Plays until the fight ends or `maxSeconds` of game time have passed.
    Outcome PlayToEnd(double maxSeconds) {
        const double start = tw::Time::GameTime();
        Outcome outcome;
        while (!won_ && !lost_ && tw::Time::GameTime() - start < maxSeconds) {
            Step();
            // The win clears the fight's score, so keep the last one seen.
            if (!won_) {
                outcome.Score = std::max(outcome.Score, game::UserData::FightScore + game::GameDataManager::FightScore);
            }
            if (game::FightController* fight = game::FightController::Instance) {
                outcome.Pickups = fight->EatPropCount;
                if (auto* player = fight->PlayerController.Get(); player && !player->planes.empty() &&
                                                                  player->planes.front()) {
                    const auto& plane = *player->planes.front();
                    outcome.HpLeft = plane.CurrentHp() / plane.MaxHp();
                }
            }
        }
        outcome.Finished = won_ || lost_;
        outcome.Won = won_;
        outcome.Seconds = tw::Time::GameTime() - start;
        if (lost_) {
            outcome.HpLeft = 0;
        }
        return outcome;
    }

    // The lane position the bot wants the car at now.
    static float ChooseTargetX(game::FightController& fight, game::PlayerController& player) {
        const tw::Vector3 car = player.GetTransform().Position();
        const float limit = (fight.BoundaryWidth() - 1.5f) / 2;
        std::vector<Threat> threats = Look(fight, car);
        float best = car.x;
        float bestCost = 1e30f;
        for (float x = -limit; x <= limit + 1e-3f; x += 0.25f) {
            float cost = 0.02f * std::fabs(x - car.x);
            for (const Threat& threat : threats) {
                cost += threat.CostAt(x, car.y);
            }
            if (cost < bestCost) {
                bestCost = cost;
                best = x;
            }
        }
        return best;
    }

private:
    struct Threat {
        tw::Vector2 position;
        tw::Vector2 velocity;
        tw::Vector2 halfSize;
        float weight = 1;      // > 0 avoid, < 0 seek
        bool lane = false;     // a whole lane is dangerous (missile warning, beam)
        float horizon = 1.2f;  // seconds of its path that count

        float CostAt(float x, float carY) const {
            constexpr tw::Vector2 car{0.5f, 0.95f};
            if (weight < 0) {  // a target: anywhere under its body, the middle best
                const float off = std::fabs(position.x - x);
                const float reach = std::max(0.4f, halfSize.x - 0.1f);
                return off < reach ? weight * (1 - 0.5f * off / reach) : 0.0f;
            }
            if (lane) {
                return std::fabs(position.x - x) < halfSize.x + car.x ? weight : 0.0f;
            }
            float cost = 0;
            for (float t = 0; t <= horizon; t += 0.1f) {
                const tw::Vector2 p = position + velocity * t;
                if (std::fabs(p.x - x) < halfSize.x + car.x && std::fabs(p.y - carY) < halfSize.y + car.y) {
                    cost += weight / (1 + 2 * t);
                }
            }
            return cost;
        }
    };

    static std::vector<Threat> Look(game::FightController& fight, tw::Vector3 car) {
        using namespace game;
        std::vector<Threat> threats;
        const float speedFactor = 1 + fight.SpeedFactor();
        const int mask = (1 << FightLayers::Enemy) | (1 << FightLayers::EnemyBullet) | (1 << FightLayers::Hazard);
        const float reach = fight.BoundaryHeight();
        for (tw::Collider2D* collider : tw::Physics2D::OverlapCircleAll(car.XY() + tw::Vector2{0, reach / 2}, reach, mask)) {
            tw::GameObject& go = collider->GetGameObject();
            const tw::Rect box = collider->Bounds();
            const tw::Vector2 half = box.Size() * 0.5f;
            const tw::Vector2 at = box.Center();
            if (auto* shot = go.GetComponent<BulletEnemy>()) {
                threats.push_back({at, (go.GetTransform().Up() * shot->Speed * speedFactor).XY(), half, 3});
            } else if (go.GetComponentInParent<BulletEMPEnemy>()) {
                threats.push_back({at, {}, half, 4, true});
            } else if (auto* enemy = go.GetComponentInParent<EnemyController>()) {
                if (enemy->IsDead) {
                    continue;
                }
                auto* mover = enemy->GetGameObject().GetComponent<Mover>();
                const tw::Vector2 v = mover ? mover->realVelocity.XY() : tw::Vector2{};
                threats.push_back({at, v, half + tw::Vector2{0.15f, 0}, 3, false, 2.5f});
                if (at.y > car.y + 1.5f) {
                    // The boss only falls to a car that stays under it.
                    const bool boss = enemy->StaticData.Type == EnemyType::BossCar;
                    threats.push_back({at, v, half, boss ? -4.0f : -1.0f});
                }
                // An emitter's beam reaches down its whole lane: keep out from under it
                // before it lights up.
                if (EnemyWeapon* weapon = enemy->Weapon();
                    weapon && weapon->AttackType() == EnemyWeaponAttackType::ContinuousFire && weapon->ShotPos) {
                    threats.push_back({weapon->ShotPos->Position().XY(), {}, {0.45f, 0}, 3, true});
                }
            } else if (auto* missile = go.GetComponentInParent<GuidedMissileController>()) {
                auto* mover = missile->GetGameObject().GetComponent<Mover>();
                threats.push_back({at, mover ? mover->realVelocity.XY() : tw::Vector2{}, half, 6});
            } else if (go.GetComponentInParent<RoadblockController>() || go.GetComponent<RoadblockSensor>()) {
                threats.push_back({at, {0, StaticDatas::DefaultBGScrollSpeed * speedFactor}, half, 4, false, 1.0f});
            }
        }
        SeekPickups(fight, car, threats);
        // Announced missiles: their lane, before the missile exists.
        for (tw::Transform* child : fight.OthersParent->Children()) {
            if (child->GetGameObject().GetComponent<GuidedMissileManager>()) {
                threats.push_back({child->Position().XY(), {}, {0.45f, 0}, 5, true});
            }
        }
        return threats;
    }

    // A pickup jumps to the car once within 3 units: the lane under one still above the
    // car is worth a detour, a power-up more than coins, a heal most when the car is hurt.
    static void SeekPickups(game::FightController& fight, tw::Vector3 car, std::vector<Threat>& threats) {
        using namespace game;
        if (!fight.PropParent) {
            return;
        }
        double hurt = 0;
        if (PlayerController* player = fight.PlayerController.Get(); player && !player->planes.empty() &&
                                                                      player->planes.front()) {
            hurt = 1 - player->planes.front()->CurrentHp() / player->planes.front()->MaxHp();
        }
        for (tw::Transform* child : fight.PropParent->Children()) {
            auto* pickup = child->GetGameObject().GetComponent<DropPropHandler>();
            if (!pickup || !child->GetGameObject().ActiveInHierarchy() || child->Position().y < car.y - 0.5f) {
                continue;
            }
            const DropPropType kind = pickup->PropType();
            float weight = 0.3f;
            if (kind == DropPropType::Hp) {
                weight = 0.5f + 5 * float(hurt);
            } else if (kind >= DropPropType::Magnetism && kind <= DropPropType::EnemyDisarm) {
                weight = 2;
            }
            threats.push_back({child->Position().XY(), {}, {2.6f, 0}, -weight});
        }
    }

    tw::Vector2 ScreenSize() const {
        return {float(harness_.FrontEnd().ScreenSize().x), float(harness_.FrontEnd().ScreenSize().y)};
    }
    float CanvasScale() const {
        for (tw::Canvas* canvas : tw::Canvas::AllSorted()) {
            if (canvas->IsRootCanvas()) {
                return canvas->ScaleFactor();
            }
        }
        return 1;
    }

    tw::Harness& harness_;
    float frame_;
    bool down_ = false;
    tw::Vector2 finger_;
    bool won_ = false;
    bool lost_ = false;
    tw::Subscription onWin_, onLost_;
};

}  // namespace fightbot
