#pragma once
// The payload of "EventSpawnUIDiamonds": a burst of coin or diamond icons flying from
// where a reward was shown to its counter. Positions are scene coordinates.

#include "engine/core/Math.h"

namespace game {

enum class DiamondSpawnerType {
    Diamond = 0,
    Coin = 1,
};

struct EasyDiamondParameter {
    tw::Vector3 SpawnPosition;
    tw::Vector3 TargetPosition;
    DiamondSpawnerType Type = DiamondSpawnerType::Diamond;
};

}  // namespace game
