// Placeholder until the board is built.
#include "game/board/ParkingManager.h"

namespace game {

void ParkingManager::Init() {}
ParkingPlace* ParkingManager::GetEmptyPlace() const {
    return nullptr;
}
ParkingPlace* ParkingManager::GetRandomEmptyPlace() {
    return nullptr;
}
ParkingPlace* ParkingManager::GetNearestPlace(tw::Vector3) const {
    return nullptr;
}
int ParkingManager::GetEmptyPlaceCount() const {
    return 0;
}
const std::vector<ParkingPlace*>& ParkingManager::Places() const {
    static const std::vector<ParkingPlace*> none;
    return none;
}

}  // namespace game
