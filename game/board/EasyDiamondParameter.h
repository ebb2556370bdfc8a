#pragma once
// The payload of "EventSpawnUIDiamonds": a burst of coin or diamond icons flying from
// where a reward was shown to its counter. Purely visual; the sender pays the reward.

#include "game/Base.h"

namespace game {

enum class DiamondSpawnerType {
    Diamond = 0,
    Coin = 1,
};

struct EasyDiamondParameter {
    Vector3 SpawnPosition;   // scene coordinates
    Vector3 TargetPosition;  // scene coordinates
    DiamondSpawnerType Type = DiamondSpawnerType::Diamond;

    EasyDiamondParameter(Vector3 spawnPosition, Vector3 targetPosition, DiamondSpawnerType type)
        : SpawnPosition(spawnPosition), TargetPosition(targetPosition), Type(type) {}
};

}  // namespace game
