#pragma once
// The host of the currency fly-in bursts: on "EventSpawnUIDiamonds" a burst of 8 to 11
// icons pops out of the reward and flies into its counter. Purely visual; the caller
// pays the currency itself.

#include "engine/core/Component.h"

namespace game {

struct EasyDiamondParameter;

class EasyDiamondMove : public tw::Component {
public:
    void Play(const EasyDiamondParameter& parameter);
};

}  // namespace game
