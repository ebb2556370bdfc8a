#pragma once
// The merge board: builds the places from the saved records, orders them on screen and
// answers the board queries (first empty place, random empty place, empty count, the
// place under a dropped car).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ParkingPlace;

class ParkingManager : public tw::Component {
public:
    void Init();
    ParkingPlace* GetEmptyPlace() const;
    ParkingPlace* GetRandomEmptyPlace();
    ParkingPlace* GetNearestPlace(tw::Vector3 position) const;
    int GetEmptyPlaceCount() const;
    const std::vector<ParkingPlace*>& Places() const;
};

}  // namespace game
