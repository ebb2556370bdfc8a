#pragma once
// Every sound the game plays, with its resource path and how it is made.

#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

enum class SoundKind {
    Effect,  // one shot
    Loop,    // a loop that must join seamlessly (music, hums)
};

struct SoundEntry {
    std::string Path;     // resource path, without extension
    std::string Purpose;  // one line for the manifest
    SoundKind Kind;
    float Peak;  // normalised peak level; frequent sounds sit lower
    Buffer (*Render)();
};

// Effects first, then music, in the order of the manifest.
std::vector<SoundEntry> Catalogue();

// The renderers (Effects.cpp, Music.cpp).
namespace effects {
Buffer ButtonClick();
Buffer LapGoal();
Buffer Merge();
Buffer MergeNew();
Buffer Swap();
Buffer OpenBox();
Buffer BoxDrop();
Buffer LevelUp();
Buffer Reward();
Buffer CoinCollect();
Buffer Denied();
Buffer WheelTick();
Buffer UfoHum();
Buffer Dead();
Buffer PlayerShot();
Buffer MissileWarning();
Buffer CoinPickup();
Buffer DiamondPickup();
Buffer PowerUp();
Buffer FightWin();
Buffer FightLose();
Buffer GatlingFire();
Buffer GatlingHit();
Buffer ShotgunFire();
Buffer ShotgunHit();
Buffer RocketFire();
Buffer RocketHit();
Buffer EmpFire();
Buffer EmpHit();
Buffer FlamethrowerFire();
Buffer FlamethrowerHit();
Buffer FrozenFire();
Buffer FrozenHit();
Buffer ThunderFire();
Buffer ThunderHit();
Buffer CannonFire();
Buffer CannonHit();
}  // namespace effects

namespace music {
Buffer MainTheme();
Buffer FatalityRacer();
Buffer LetsRock();
Buffer LetsRockFirstVersion();
Buffer Unbreakable();
}  // namespace music

}  // namespace soundgen
