#pragma once
// The persistent object of the first scene that carries the ads: the simulated ad
// network, the event hub and the bridge. It must exist before the launcher's first
// frame, which subscribes the interstitial handlers and preloads the videos.
//
//   AdServices::Create();                                // the game: settings from the environment
//   auto ads = AdServices::Create({.LoadDelay = 0.2f});  // a test

#include "engine/core/GameObject.h"
#include "game/services/AdMediationEvents.h"
#include "game/services/SimulatedAdNetwork.h"
#include "game/services/TavrinAD.h"

namespace game {

struct AdServices {
    tw::GameObject* Object = nullptr;
    SimulatedAdNetwork* Network = nullptr;
    AdMediationEvents* Events = nullptr;
    TavrinAD* Bridge = nullptr;

    static constexpr const char* ObjectName = "AdServices";

    // Builds "AdServices" (kept across scene loads) with the network, hub and bridge.
    static AdServices Create(
        SimulatedAdNetwork::Settings settings = SimulatedAdNetwork::Settings{}.WithEnvironment());
};

}  // namespace game
