// Placeholder until the board is built.
#include "game/board/ParkingPlace.h"

namespace game {

bool ParkingPlace::IsEmpty() const {
    return false;
}
void ParkingPlace::CreatePlane(int, std::string_view, bool, std::string_view) {}
void ParkingPlace::BindPlane(Plane*) {}
void ParkingPlace::ClearPlane(bool) {}
void ParkingPlace::PlayMergeEffect() {}
void ParkingPlace::PlayGetEffect() {}
void ParkingPlace::PlayOpenBoxEffect() {}

}  // namespace game
