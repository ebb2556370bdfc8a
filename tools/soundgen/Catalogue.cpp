/*
 * Builds the table that pairs a resource path with the function that renders the sound, plus a
 * manifest line, a kind and a peak level. Nothing is synthesised while the table is built: the
 * rows store plain function pointers, so samples exist only once someone calls Render on a row.
 * The renderers take no arguments and so cannot see Peak or Kind; the level has to be applied to
 * the buffer they return, and a renderer listed as a loop must join its own ends.
 */
#include "Catalogue.h"

namespace soundgen {

// Returns a new vector by value, so a caller may sort, filter or change its copy without touching
// what a later call gives. The rows pass through an initializer list and are copied into the
// vector, strings included, so keep the result instead of calling this inside a loop.
std::vector<SoundEntry> Catalogue() {
    using K = SoundKind;
    using namespace effects;
    using namespace music;
    // The braces fill SoundEntry by position: Path, Purpose, Kind, Peak, Render. Path and Purpose
    // are both strings, so swapping them still compiles. A new sound needs a declaration in
    // Catalogue.h, a definition without parameters and a row here; a name present in both effects
    // and music would be ambiguous under the two using-directives. Peaks run from 0.25 to 0.85.
    // For example, the Gatling shot at 0.3 sits about 9 dB below the win fanfare at 0.85, which
    // lets it repeat quickly without covering the rest.
    return {
        // Board and menus.
        {"Audio/BtnClick", "every button", K::Effect, 0.6f, ButtonClick},
        {"Audio/Goal", "a car finished a lap and paid (very frequent: soft)", K::Effect, 0.4f, LapGoal},
        {"Audio/Merge", "two cars merged", K::Effect, 0.8f, Merge},
        {"Audio/Merge_New", "merged into a level never reached before", K::Effect, 0.85f, MergeNew},
        {"Audio/Swap", "two cars swapped places", K::Effect, 0.6f, Swap},
        {"Audio/OpenBox", "a gift box opened", K::Effect, 0.8f, OpenBox},
        {"Audio/BoxDrop", "a boxed car dropped onto the board", K::Effect, 0.75f, BoxDrop},
        {"Audio/LevelUp", "fanfare: new car level unlocked, VIP level up", K::Effect, 0.85f, LevelUp},
        {"Audio/Reward", "a reward is shown (message box, quest, wheel prize)", K::Effect, 0.8f, Reward},
        {"Audio/CoinCollect", "coins or diamonds fly into the counter", K::Effect, 0.6f, CoinCollect},
        {"Audio/Denied", "not enough coins / diamonds, no free place", K::Effect, 0.55f, Denied},
        {"Audio/WheelTick", "the lucky wheel passes a slice", K::Effect, 0.5f, WheelTick},
        {"Audio/UFOHum", "the UFO flying over the board (2 s, loops)", K::Loop, 0.45f, UfoHum},
        // Fight.
        {"FightAssets/Audio/Dead", "a car blows up (enemy or player)", K::Effect, 0.8f, Dead},
        {"FightAssets/Audio/weapon_player", "the player's gun (several a second: soft)", K::Effect, 0.35f,
         PlayerShot},
        {"FightAssets/Audio/GuidedMissileWarning", "missile warning beep (played three times)", K::Effect,
         0.6f, MissileWarning},
        {"FightAssets/Audio/CoinPickup", "coin or gold bar picked up", K::Effect, 0.45f, CoinPickup},
        {"FightAssets/Audio/DiamondPickup", "diamond picked up", K::Effect, 0.6f, DiamondPickup},
        {"FightAssets/Audio/PowerUp", "power-up picked up (magnet, sprint, attack up ...)", K::Effect, 0.65f,
         PowerUp},
        {"FightAssets/Audio/Win", "level won", K::Effect, 0.85f, FightWin},
        {"FightAssets/Audio/GameOver", "the player's car is destroyed: game over", K::Effect, 0.7f,
         FightLose},
        {"FightAssets/Audio/DroneGatlingFire", "Gatling drone fires (very frequent: soft)", K::Effect, 0.3f,
         GatlingFire},
        {"FightAssets/Audio/DroneGatlingHit", "Gatling shot hits", K::Effect, 0.25f, GatlingHit},
        {"FightAssets/Audio/DroneShotgunFire", "Shotgun drone fires", K::Effect, 0.55f, ShotgunFire},
        {"FightAssets/Audio/DroneShotgunHit", "Shotgun pellet hits", K::Effect, 0.35f, ShotgunHit},
        {"FightAssets/Audio/DroneRocketFire", "Rocket drone launches", K::Effect, 0.55f, RocketFire},
        {"FightAssets/Audio/DroneRocketHit", "rocket explodes", K::Effect, 0.6f, RocketHit},
        {"FightAssets/Audio/DroneEMPFire", "EMP drone fires its field", K::Effect, 0.55f, EmpFire},
        {"FightAssets/Audio/DroneEMPHit", "EMP field zaps an enemy", K::Effect, 0.35f, EmpHit},
        {"FightAssets/Audio/DroneFlamethrowerFire", "flamethrower roars", K::Effect, 0.5f, FlamethrowerFire},
        {"FightAssets/Audio/DroneFlamethrowerHit", "flame burns an enemy", K::Effect, 0.3f, FlamethrowerHit},
        {"FightAssets/Audio/DroneFrozenFire", "Frozen drone fires an ice shard", K::Effect, 0.5f, FrozenFire},
        {"FightAssets/Audio/DroneFrozenHit", "ice shard freezes an enemy", K::Effect, 0.45f, FrozenHit},
        {"FightAssets/Audio/DroneThunderFire", "Thunder drone fires a bolt", K::Effect, 0.55f, ThunderFire},
        {"FightAssets/Audio/DroneThunderHit", "bolt strikes an enemy", K::Effect, 0.4f, ThunderHit},
        {"FightAssets/Audio/DroneCannonFire", "Cannon drone fires", K::Effect, 0.65f, CannonFire},
        {"FightAssets/Audio/DroneCannonHit", "cannon shell bursts", K::Effect, 0.6f, CannonHit},
        // Music.
        {"Audio/BGM", "main scene music: cheerful, relaxed (loops)", K::Loop, 0.7f, MainTheme},
        {"FightAssets/Audio/BGM/Fatality Racer", "fight music (loops)", K::Loop, 0.72f, FatalityRacer},
        {"FightAssets/Audio/BGM/Lets Rock", "fight music (loops)", K::Loop, 0.72f, LetsRock},
        {"FightAssets/Audio/BGM/Lets Rock (First Version)", "fight music (loops)", K::Loop, 0.72f,
         LetsRockFirstVersion},
        {"FightAssets/Audio/BGM/Unbreakable", "fight music (loops)", K::Loop, 0.72f, Unbreakable},
    };
}

}  // namespace soundgen
