/*
 * Builds the persistent ads object, adding the simulated network, then the event hub, then the
 * bridge, and returns plain pointers to them.
 */
#include "game/services/AdServices.h"

namespace game {

AdServices AdServices::Create(SimulatedAdNetwork::Settings settings) {
    AdServices services;
    services.Object = tw::GameObject::Create(ObjectName);
    services.Object->DontDestroyOnLoad();
    services.Network = services.Object->AddComponent<SimulatedAdNetwork>(settings);
    services.Events = services.Object->AddComponent<AdMediationEvents>();
    services.Bridge = services.Object->AddComponent<TavrinAD>();
    return services;
}

}  // namespace game
