#pragma once
// The physics layers of the fight and which of them may touch. Bullets never meet
// bullets, enemy shots pass through enemies, the player's shots through hazards:
// leaving those pairs out of the trigger pass keeps a screen full of bullets cheap.

namespace game::FightLayers {

inline constexpr int Player = 8;
inline constexpr int Enemy = 9;  // enemy cars and the boss (the layer the hit ray looks for)
inline constexpr int PlayerBullet = 10;
inline constexpr int EnemyBullet = 11;
inline constexpr int Hazard = 12;  // guided missiles, roadblocks, coin rows
inline constexpr int Boundary = 13;
inline constexpr int Pickup = 14;

// Names the layers and fills the collision matrix of the running world.
void Apply();

}  // namespace game::FightLayers
