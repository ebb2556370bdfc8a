#pragma once
// The host of the currency fly-in bursts: on "EventSpawnUIDiamonds" a burst of 8 to 11
// icons pops out of the reward and flies into its counter. Purely visual; the caller
// pays the currency itself. Bursts may overlap; each icon removes itself on arrival.

#include <functional>

#include "engine/core/Component.h"
#include "engine/events/EventBus.h"
#include "engine/sequence/Sequence.h"

namespace tw {
class Transform;
}

namespace game {

struct EasyDiamondParameter;
class DiamondSpawner;

class EasyDiamondMove : public tw::Component {
public:
    static constexpr int BurstMin = 8;
    static constexpr int BurstMax = 11;
    static constexpr float SpawnInterval = 0.02f;

    // Set by the scene: builds one icon under the given parent.
    std::function<DiamondSpawner*(tw::Transform& parent)> IconTemplate;

    void Play(const EasyDiamondParameter& parameter);

    void Start() override;

private:
    tw::Sequence Burst(EasyDiamondParameter parameter);

    tw::Subscription spawnListener;
};

}  // namespace game
