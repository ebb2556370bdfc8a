#pragma once
// What the fight's template files share: the sorting orders of the world sprites, the
// shadow look, small builders of template trees and the fading-sprite effects. The
// templates themselves live in FightSceneTemplates.cpp and DroneTemplates.cpp.

#include <string>
#include <string_view>

#include "game/Base.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
class SpriteFade;
}

namespace game::FightScene {

// Sorting orders of the fight's world sprites, back to front.
namespace Order {
constexpr int Road = -100;
constexpr int OnRoad = -50;  // finish line, warning lanes
constexpr int Hazard = -20;  // roadblocks, coin rows
constexpr int Shadow = -10;
constexpr int Enemy = 0;
constexpr int PlayerBullet = 5;
constexpr int Player = 10;
constexpr int Missile = 15;
constexpr int EnemyBullet = 20;
constexpr int Effect = 30;
constexpr int Warning = 40;
constexpr int Screen = 50;
}  // namespace Order

inline constexpr tw::Color ShadowTint{0.05f, 0.07f, 0.15f, 0.35f};
inline constexpr Vector3 ShadowOffset{0.14f, -0.16f, 0};

tw::GameObject* Node(tw::Transform* parent, std::string name, Vector3 local = {});
// A sprite child; an empty path leaves the look to be chosen at Init.
tw::SpriteRenderer* Sprite(tw::Transform* parent, std::string name, std::string_view path, int order,
                           Vector3 local = {}, tw::Color color = tw::Color::White());
// Every object of a fight object's tree on one physics layer.
void SetLayer(tw::GameObject& go, int layer);

struct FadeLook {
    float duration = 0.3f;
    float startScale = 1, endScale = 1;
    float startAlpha = 1, endAlpha = 0;
    bool loop = false;
    bool unscaled = false;
    float spin = 0;
    bool additive = false;
    float spriteScale = 1;    // the picture's size under a root whose scale the spawner sets
    bool playOnSpawn = true;  // else it waits, invisible, for its owner to play it
};

struct TrailLook {
    float tailY = 0;  // where the exhaust leaves the body, along its up axis
    float lifetime = 0.2f;
    float minVertexDistance = 0.12f;
    float startWidth = 0.2f, endWidth = 0.05f;
    tw::Color startColor = tw::Color::White();
    int order = 0;
};

// An exhaust trail behind a pooled flying object, fading from warm to clear, started
// afresh wherever the object reappears.
void AddExhaustTrail(tw::GameObject& root, const TrailLook& look);

// A fade on `holder` drawing `picture` the way `look` says.
SpriteFade* AddSpriteFade(tw::GameObject& holder, tw::SpriteRenderer* picture, const FadeLook& look);

// A template of one sprite that grows, fades or pulses over its life.
void RegisterSpriteEffect(std::string path, std::string sprite, int order, FadeLook look);

// The drone body ("FightAssets/DronePrefab/Drone") and the fixed parts of drone shots.
void RegisterDroneTemplates();
// The shot, muzzle, hit and timed-effect templates the loaded drone records name, by
// each drone's weapon type.
void RegisterDroneDataTemplates();

}  // namespace game::FightScene
