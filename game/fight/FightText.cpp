/*
 * Formats road units as kilometres without their sign, so -500 reads "0.50km".
 */
#include "game/fight/FightText.h"

#include <fmt/format.h>

#include <cmath>

namespace game::fight_text {

std::string DistanceKm(float roadUnits) {
    return fmt::format("{:.2f}km", std::fabs(roadUnits) / 1000.0f);
}

}  // namespace game::fight_text
