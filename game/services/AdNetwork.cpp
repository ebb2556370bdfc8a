/*
 * Keeps one process-wide pointer to the network in use, without owning it; unregistering an
 * already replaced network changes nothing.
 */
#include "game/services/AdNetwork.h"

namespace game {
namespace {
AdNetwork* current = nullptr;
}  // namespace

AdNetwork* AdNetwork::Current() {
    return current;
}

void AdNetwork::Register(AdNetwork* network) {
    current = network;
}

void AdNetwork::Unregister(AdNetwork* network) {
    if (current == network) {
        current = nullptr;
    }
}

}  // namespace game
