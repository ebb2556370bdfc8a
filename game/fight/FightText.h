#pragma once
// Texts the fight shows in more than one place.

#include <string>

namespace game::fight_text {

// A distance race's road in kilometres with two decimals: 1250 units of road read "1.25km".
std::string DistanceKm(float roadUnits);

}  // namespace game::fight_text
